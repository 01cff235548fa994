      * SIZED: records that carry their own length in bytes.
       01  SIZED.
           05  REC-LEN         PIC 9(4) COMP.
           05  CODE            PIC X(3).
