      * Written to be copied with REPLACING ==:DATA1:== BY ==...==.
       01  :DATA1:-REC.
           05  :DATA1:-KEY            PIC X(8).
           05  :DATA1:-COUNT          PIC 9(2).
           05  :DATA1:-ENTRY OCCURS 1 TO 5 TIMES
                   DEPENDING ON :DATA1:-COUNT.
               COPY ENTRY REPLACING ==:ENT:== BY ==ITEM==.
