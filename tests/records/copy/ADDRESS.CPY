               10  :PFX:-STREET      PIC X(30).
               10  :PFX:-ZIP         PIC 9(5).
