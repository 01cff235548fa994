      * Three record types in one file, told apart by REC-TYPE: a
      * header, details and a trailer, each a view of one body.
       01  SEG-REC.
           05  REC-TYPE             PIC X(2).
           05  REC-SEQ              PIC 9(4).
           05  HEADER-BODY.
               10  FILE-NAME        PIC X(20).
               10  FILE-DATE        PIC 9(8).
               10  FILE-NOTE        PIC X(12).
           05  DETAIL-BODY REDEFINES HEADER-BODY.
               10  ITEM-CODE        PIC X(6).
               10  QUANTITY         PIC S9(5) COMP-3.
               10  PRICES           PIC S9(5)V99 COMP-3
                                    OCCURS 3 TIMES.
               10  DISCOUNT         PIC S9(3)V99.
           05  TRAILER-BODY REDEFINES HEADER-BODY.
               10  RECORD-COUNT     PIC 9(6) COMP.
               10  TOTAL-AMOUNT     PIC S9(11)V99 COMP-3.
