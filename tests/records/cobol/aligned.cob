      * Writes records of aligned.cpy with known values and DISPLAYs
      * every field of both views of each redefined area.
      * Usage: aligned FIXED-FILE
       IDENTIFICATION DIVISION.
       PROGRAM-ID. ALIGNED-RECORDS.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT FIXED-FILE ASSIGN USING W-FIXED-NAME
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  FIXED-FILE.
       01  FIXED-RECORD        PIC X(67).
       WORKING-STORAGE SECTION.
           COPY "support-ws.cpy".
           COPY "aligned.cpy".
       PROCEDURE DIVISION.
       MAIN.
           ACCEPT W-FIXED-NAME FROM ARGUMENT-VALUE
           OPEN OUTPUT FIXED-FILE
           PERFORM VARYING W-REC-NO FROM 1 BY 1 UNTIL W-REC-NO > 200
               PERFORM FILL-RECORD
               WRITE FIXED-RECORD FROM ALIGNED-REC
               PERFORM SHOW-RECORD
           END-PERFORM
           CLOSE FIXED-FILE
           STOP RUN.

      * The longer view is filled first, then numbers over part of it,
      * so that every field of both views holds what its picture reads.
       FILL-RECORD.
           PERFORM NEXT-VALUE MOVE W-SRC TO KIND
           PERFORM NEXT-VALUE MOVE W-SRC TO SMALL
           COPY "filltext.cpy" REPLACING FLD-X BY NOTE-LONG
               POOL-X BY W-TEXT-POOL.
           PERFORM NEXT-VALUE MOVE W-SRC TO COUNTS
           COPY "filltext.cpy" REPLACING FLD-X BY FLAG
               POOL-X BY W-TEXT-POOL.
           PERFORM NEXT-VALUE MOVE W-SRC TO BIG
           PERFORM NEXT-VALUE MOVE W-SRC TO MARK
           PERFORM NEXT-VALUE MOVE W-SRC TO RATE
           COPY "filltext.cpy" REPLACING FLD-X BY WIDE-CODE
               POOL-X BY W-ALPHA-POOL.
           PERFORM NEXT-VALUE MOVE W-SRC TO PART-B
           PERFORM NEXT-VALUE MOVE W-SRC TO WIDE-NUM
           PERFORM NEXT-VALUE MOVE W-SRC TO RATIO
           PERFORM NEXT-VALUE MOVE W-SRC TO NATIVE-2
           PERFORM NEXT-VALUE MOVE W-SRC TO TAIL.

       SHOW-RECORD.
           PERFORM START-RECORD
           SET W-P0 TO ADDRESS OF ALIGNED-REC
           MOVE FUNCTION BYTE-LENGTH(ALIGNED-REC) TO W-REC-LEN
           DISPLAY "R " W-REC-NO " " W-REC-LEN
           COPY "shownum.cpy" REPLACING FLD-X BY KIND
               PATH-X BY "KIND" KIND-X BY "Z" SCALE-X BY 0.
           COPY "shownum.cpy" REPLACING FLD-X BY SMALL
               PATH-X BY "SMALL" KIND-X BY "B" SCALE-X BY 0.
           COPY "showtext.cpy" REPLACING FLD-X BY NOTE
               PATH-X BY "NOTE".
           COPY "showtext.cpy" REPLACING FLD-X BY NOTE-LONG
               PATH-X BY "NOTE_LONG".
           COPY "shownum.cpy" REPLACING FLD-X BY COUNTS
               PATH-X BY "COUNTS" KIND-X BY "B" SCALE-X BY 0.
           COPY "showtext.cpy" REPLACING FLD-X BY FLAG
               PATH-X BY "FLAG".
           COPY "shownum.cpy" REPLACING FLD-X BY BIG
               PATH-X BY "BIG" KIND-X BY "B" SCALE-X BY 0.
           COPY "shownum.cpy" REPLACING FLD-X BY MARK
               PATH-X BY "MARK" KIND-X BY "Z" SCALE-X BY 0.
           COPY "shownum.cpy" REPLACING FLD-X BY RATE
               PATH-X BY "RATE" KIND-X BY "F8" SCALE-X BY 0.
           MOVE "PARTS." TO W-PREFIX
           COPY "showtext.cpy" REPLACING FLD-X BY PART-A
               PATH-X BY "PART_A".
           COPY "shownum.cpy" REPLACING FLD-X BY PART-B
               PATH-X BY "PART_B" KIND-X BY "Z" SCALE-X BY 0.
           MOVE "PARTS_WIDE." TO W-PREFIX
           COPY "showtext.cpy" REPLACING FLD-X BY WIDE-CODE
               PATH-X BY "WIDE_CODE".
           COPY "shownum.cpy" REPLACING FLD-X BY WIDE-NUM
               PATH-X BY "WIDE_NUM" KIND-X BY "Z" SCALE-X BY 0.
           MOVE SPACES TO W-PREFIX
           COPY "shownum.cpy" REPLACING FLD-X BY RATIO
               PATH-X BY "RATIO" KIND-X BY "F4" SCALE-X BY 0.
           COPY "shownum.cpy" REPLACING FLD-X BY NATIVE-2
               PATH-X BY "NATIVE_2" KIND-X BY "C" SCALE-X BY 0.
           COPY "shownum.cpy" REPLACING FLD-X BY TAIL
               PATH-X BY "TAIL" KIND-X BY "Z" SCALE-X BY 0.
           CONTINUE.

           COPY "support-proc.cpy".
