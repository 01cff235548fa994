               10  LINE-ITEM         PIC X(6).
               10  LINE-QTY          PIC S9(4) COMP.
               10  LINE-PRICE        PIC S9(7)V99 COMP-3.
