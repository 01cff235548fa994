       *  One party of a shipment; :P: is replaced by the COPY.
           05  :P:-PARTY.
               10  :P:-NAME          PIC X(12).
               10  :P:-ZIP           PIC 9(5).
