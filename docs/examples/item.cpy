      * ITEM: a code and a quantity, for the record header examples.
       01  ITEM.
           05  CODE            PIC X(3).
           05  QTY             PIC 9(4).
