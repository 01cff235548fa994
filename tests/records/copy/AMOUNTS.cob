           05  AMT-NET-X             PIC S9(9) COMP.
           05  AMT-TAX-X             PIC S9(9) COMP.
           05  NET-AMT               PIC X(2).
