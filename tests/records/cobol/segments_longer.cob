      * Writes company, employee and contact segments of
      * segments_longer.cpy, the employee longer than the company it
      * redefines, each also as a variable record as long as its own
      * segment, and DISPLAYs the fields of its segment.
      * Usage: segments_longer FIXED-FILE VARIABLE-FILE
       IDENTIFICATION DIVISION.
       PROGRAM-ID. SEGMENT-LONGER-RECORDS.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT FIXED-FILE ASSIGN USING W-FIXED-NAME
               ORGANIZATION IS SEQUENTIAL.
           SELECT VAR-FILE ASSIGN USING W-VAR-NAME
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  FIXED-FILE.
       01  FIXED-RECORD        PIC X(53).
       FD  VAR-FILE
           RECORD VARYING IN SIZE FROM 20 TO 53 CHARACTERS
           DEPENDING ON W-REC-LEN.
       01  VAR-RECORD          PIC X(53).
       WORKING-STORAGE SECTION.
           COPY "support-ws.cpy".
           COPY "segments_longer.cpy".
       PROCEDURE DIVISION.
       MAIN.
           ACCEPT W-FIXED-NAME FROM ARGUMENT-VALUE
           ACCEPT W-VAR-NAME FROM ARGUMENT-VALUE
           OPEN OUTPUT FIXED-FILE VAR-FILE
           PERFORM VARYING W-REC-NO FROM 1 BY 1 UNTIL W-REC-NO > 30
               PERFORM FILL-RECORD
               WRITE FIXED-RECORD FROM COMPANY-REC
               WRITE VAR-RECORD FROM COMPANY-REC
               PERFORM SHOW-RECORD
           END-PERFORM
           CLOSE FIXED-FILE VAR-FILE
           STOP RUN.

      * A company every tenth record, contacts (segments 3 and 4)
      * every fourth, employees between.
       FILL-RECORD.
           EVALUATE TRUE
             WHEN FUNCTION MOD(W-REC-NO, 10) = 1
               MOVE 1 TO SEGMENT-ID
               MOVE 28 TO W-REC-LEN
               COPY "filltext.cpy" REPLACING FLD-X BY COMPANY-NAME
                   POOL-X BY W-ALPHA-POOL.
               PERFORM NEXT-VALUE MOVE W-SRC TO COMPANY-REG
             WHEN FUNCTION MOD(W-REC-NO, 4) = 0
               COMPUTE SEGMENT-ID = 3 + FUNCTION MOD(W-REC-NO, 8) / 4
               MOVE 20 TO W-REC-LEN
               COPY "filltext.cpy" REPLACING FLD-X BY CONTACT-NAME
                   POOL-X BY W-ALPHA-POOL.
             WHEN OTHER
               MOVE 2 TO SEGMENT-ID
               MOVE 53 TO W-REC-LEN
               COPY "filltext.cpy" REPLACING FLD-X BY EMP-NAME
                   POOL-X BY W-ALPHA-POOL.
               PERFORM NEXT-VALUE MOVE W-SRC TO EMP-SALARY
               PERFORM VARYING W-INDEX FROM 1 BY 1 UNTIL W-INDEX > 2
                   COPY "filltext.cpy" REPLACING
                       FLD-X BY EMP-PHONES(W-INDEX)
                       POOL-X BY W-TEXT-POOL.
               END-PERFORM
           END-EVALUATE.

       SHOW-RECORD.
           PERFORM START-RECORD
           SET W-P0 TO ADDRESS OF COMPANY-REC
           DISPLAY "R " W-REC-NO " " W-REC-LEN
           COPY "shownum.cpy" REPLACING FLD-X BY SEGMENT-ID
               PATH-X BY "SEGMENT_ID" KIND-X BY "Z" SCALE-X BY 0.
           EVALUATE SEGMENT-ID
             WHEN 1
               MOVE "COMPANY." TO W-PREFIX
               COPY "showtext.cpy" REPLACING FLD-X BY COMPANY-NAME
                   PATH-X BY "COMPANY_NAME".
               COPY "shownum.cpy" REPLACING FLD-X BY COMPANY-REG
                   PATH-X BY "COMPANY_REG" KIND-X BY "B" SCALE-X BY 0.
             WHEN 2
               MOVE "EMPLOYEE." TO W-PREFIX
               COPY "showtext.cpy" REPLACING FLD-X BY EMP-NAME
                   PATH-X BY "EMP_NAME".
               COPY "shownum.cpy" REPLACING FLD-X BY EMP-SALARY
                   PATH-X BY "EMP_SALARY" KIND-X BY "P" SCALE-X BY 2.
               PERFORM VARYING W-INDEX2 FROM 1 BY 1
                       UNTIL W-INDEX2 > 2
                   MOVE SPACES TO W-SUFFIX
                   STRING "(" W-INDEX2 ")" DELIMITED BY SIZE
                       INTO W-SUFFIX
                   COPY "showtext.cpy" REPLACING
                       FLD-X BY EMP-PHONES(W-INDEX2)
                       PATH-X BY "EMP_PHONES".
               END-PERFORM
             WHEN OTHER
               MOVE "CONTACT." TO W-PREFIX
               COPY "showtext.cpy" REPLACING FLD-X BY CONTACT-NAME
                   PATH-X BY "CONTACT_NAME".
           END-EVALUATE
           CONTINUE.

           COPY "support-proc.cpy".
