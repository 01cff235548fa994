               10  :ENT:-CODE         PIC X(3).
               10  :DATA1:-AMOUNT     PIC S9(5)V99 COMP-3.
