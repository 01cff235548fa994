      * Orders with the customers they bill and ship to.
       01  ORDER-REC.
           05  ORDER-NO              PIC 9(8).
           COPY CUSTOMER REPLACING ==:PFX:== BY ==BILL==.
           COPY CUSTOMER REPLACING ==:PFX:== BY ==SHIP==.
           05  ORDER-LINES OCCURS 3 TIMES.
               COPY ORDLINE IN SHOPLIB.
       01  ORDER-TRAILER.
           05  TRAIL-ID              PIC X(4).
           COPY AMOUNTS REPLACING LEADING ==AMT== BY ==TOTAL==
                                  TRAILING ==-X== BY ==-CENTS==.
