      * Written to be copied with REPLACING ==:DATA1:== BY ==...==.
       01  :DATA1:-REC.
           05  :DATA1:-KEY           PIC X(8).
           05  :DATA1:-ON-HAND       PIC S9(7) COMP-3.
