      * Writes a file of header, detail and trailer records of
      * segments.cpy (and one of a type no view is for), each record
      * also as a variable record as long as its own type, and
      * DISPLAYs the fields of its type.
      * Usage: segments FIXED-FILE VARIABLE-FILE
       IDENTIFICATION DIVISION.
       PROGRAM-ID. SEGMENT-RECORDS.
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
       01  FIXED-RECORD        PIC X(46).
       FD  VAR-FILE
           RECORD VARYING IN SIZE FROM 6 TO 46 CHARACTERS
           DEPENDING ON W-REC-LEN.
       01  VAR-RECORD          PIC X(46).
       WORKING-STORAGE SECTION.
           COPY "support-ws.cpy".
           COPY "segments.cpy".
       PROCEDURE DIVISION.
       MAIN.
           ACCEPT W-FIXED-NAME FROM ARGUMENT-VALUE
           ACCEPT W-VAR-NAME FROM ARGUMENT-VALUE
           OPEN OUTPUT FIXED-FILE VAR-FILE
           PERFORM VARYING W-REC-NO FROM 1 BY 1 UNTIL W-REC-NO > 40
               PERFORM FILL-RECORD
               WRITE FIXED-RECORD FROM SEG-REC
               WRITE VAR-RECORD FROM SEG-REC
               PERFORM SHOW-RECORD
           END-PERFORM
           CLOSE FIXED-FILE VAR-FILE
           STOP RUN.

      * A header first and again after a trailer, a record of no
      * known type among the details. The body keeps the bytes of the
      * records before where the type is shorter.
       FILL-RECORD.
           MOVE W-REC-NO TO REC-SEQ
           EVALUATE W-REC-NO
             WHEN 1 WHEN 21
               MOVE "HD" TO REC-TYPE
               MOVE 46 TO W-REC-LEN
               COPY "filltext.cpy" REPLACING FLD-X BY FILE-NAME
                   POOL-X BY W-ALPHA-POOL.
               PERFORM NEXT-VALUE MOVE W-SRC TO FILE-DATE
               COPY "filltext.cpy" REPLACING FLD-X BY FILE-NOTE
                   POOL-X BY W-TEXT-POOL.
             WHEN 20 WHEN 40
               MOVE "TR" TO REC-TYPE
               MOVE 17 TO W-REC-LEN
               PERFORM NEXT-VALUE MOVE W-SRC TO RECORD-COUNT
               PERFORM NEXT-VALUE MOVE W-SRC TO TOTAL-AMOUNT
             WHEN 13
               MOVE "ZZ" TO REC-TYPE
               MOVE 6 TO W-REC-LEN
             WHEN OTHER
               MOVE "DT" TO REC-TYPE
               MOVE 32 TO W-REC-LEN
               COPY "filltext.cpy" REPLACING FLD-X BY ITEM-CODE
                   POOL-X BY W-TEXT-POOL.
               PERFORM NEXT-VALUE MOVE W-SRC TO QUANTITY
      * Not W-J2: the value generator uses it.
               PERFORM VARYING W-INDEX FROM 1 BY 1 UNTIL W-INDEX > 3
                   PERFORM NEXT-VALUE MOVE W-SRC TO PRICES(W-INDEX)
               END-PERFORM
               PERFORM NEXT-VALUE MOVE W-SRC TO DISCOUNT
           END-EVALUATE.

       SHOW-RECORD.
           PERFORM START-RECORD
           SET W-P0 TO ADDRESS OF SEG-REC
           DISPLAY "R " W-REC-NO " " W-REC-LEN
           COPY "showtext.cpy" REPLACING FLD-X BY REC-TYPE
               PATH-X BY "REC_TYPE".
           COPY "shownum.cpy" REPLACING FLD-X BY REC-SEQ
               PATH-X BY "REC_SEQ" KIND-X BY "Z" SCALE-X BY 0.
           EVALUATE REC-TYPE
             WHEN "HD"
               MOVE "HEADER_BODY." TO W-PREFIX
               COPY "showtext.cpy" REPLACING FLD-X BY FILE-NAME
                   PATH-X BY "FILE_NAME".
               COPY "shownum.cpy" REPLACING FLD-X BY FILE-DATE
                   PATH-X BY "FILE_DATE" KIND-X BY "Z" SCALE-X BY 0.
               COPY "showtext.cpy" REPLACING FLD-X BY FILE-NOTE
                   PATH-X BY "FILE_NOTE".
             WHEN "TR"
               MOVE "TRAILER_BODY." TO W-PREFIX
               COPY "shownum.cpy" REPLACING FLD-X BY RECORD-COUNT
                   PATH-X BY "RECORD_COUNT" KIND-X BY "B" SCALE-X BY 0.
               COPY "shownum.cpy" REPLACING FLD-X BY TOTAL-AMOUNT
                   PATH-X BY "TOTAL_AMOUNT" KIND-X BY "P" SCALE-X BY 2.
             WHEN "DT"
               MOVE "DETAIL_BODY." TO W-PREFIX
               COPY "showtext.cpy" REPLACING FLD-X BY ITEM-CODE
                   PATH-X BY "ITEM_CODE".
               COPY "shownum.cpy" REPLACING FLD-X BY QUANTITY
                   PATH-X BY "QUANTITY" KIND-X BY "P" SCALE-X BY 0.
               PERFORM VARYING W-INDEX2 FROM 1 BY 1
                       UNTIL W-INDEX2 > 3
                   MOVE SPACES TO W-SUFFIX
                   STRING "(" W-INDEX2 ")" DELIMITED BY SIZE
                       INTO W-SUFFIX
                   COPY "shownum.cpy" REPLACING
                       FLD-X BY PRICES(W-INDEX2)
                       PATH-X BY "PRICES" KIND-X BY "P" SCALE-X BY 2.
               END-PERFORM
               MOVE SPACES TO W-SUFFIX
               COPY "shownum.cpy" REPLACING FLD-X BY DISCOUNT
                   PATH-X BY "DISCOUNT" KIND-X BY "Z" SCALE-X BY 2.
           END-EVALUATE
           CONTINUE.

           COPY "support-proc.cpy".
