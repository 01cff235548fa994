      * A record with synchronized binaries and a longer redefinition.
       01  PAYMENT.
           05  KIND                 PIC X.
           05  COUNTER              PIC S9(4) COMP SYNC.
           05  NOTE                 PIC X(4).
           05  NOTE-LONG REDEFINES NOTE PIC X(7).
           05  AMOUNT               PIC S9(9) COMP SYNC.
           05  LINES OCCURS 2.
               10  CODE-X           PIC X.
               10  PRICE            PIC S9(5) COMP SYNC.
