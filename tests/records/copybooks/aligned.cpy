      * Slack bytes and a longer redefinition in one simple record:
      * synchronized binaries and floats after odd offsets, and views
      * of one area longer than the item they redefine, at two levels.
       01  ALIGNED-REC.
           05  KIND                 PIC 9.
           05  SMALL                PIC S9(4) COMP SYNC.
           05  NOTE                 PIC X(4).
           05  NOTE-LONG REDEFINES NOTE
                                    PIC X(7).
           05  COUNTS               PIC S9(9) COMP SYNC.
           05  FLAG                 PIC X(5).
           05  BIG                  PIC S9(18) COMP SYNC.
           05  MARK                 PIC 9.
           05  RATE                 COMP-2 SYNC.
           05  PARTS.
               10  PART-A           PIC X(3).
               10  PART-B           PIC 9(2).
           05  PARTS-WIDE REDEFINES PARTS.
               10  WIDE-CODE        PIC X(6).
               10  WIDE-NUM         PIC 9(3).
           05  RATIO                COMP-1 SYNC.
           05  NATIVE-2             PIC S9(4) COMP-5 SYNC.
           05  TAIL                 PIC 9.
