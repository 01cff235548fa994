      * Segments told apart by a number, each a view that REDEFINES
      * the first one, which is not the longest; nothing follows them.
       01  COMPANY-REC.
           05  SEGMENT-ID           PIC 9(4).
           05  COMPANY.
               10  COMPANY-NAME     PIC X(20).
               10  COMPANY-REG      PIC 9(9) COMP.
           05  EMPLOYEE REDEFINES COMPANY.
               10  EMP-NAME         PIC X(24).
               10  EMP-SALARY       PIC S9(7)V99 COMP-3.
               10  EMP-PHONES       PIC X(10) OCCURS 2 TIMES.
           05  CONTACT REDEFINES COMPANY.
               10  CONTACT-NAME     PIC X(16).
