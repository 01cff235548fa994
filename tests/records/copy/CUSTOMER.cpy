           05  :PFX:-CUSTOMER.
               10  :PFX:-NAME        PIC X(20).
               COPY ADDRESS.
