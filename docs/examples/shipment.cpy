      * A shipment: the party billed and the party shipped to share
      * one member, copied twice with their own prefixes.
       01  SHIPMENT.
           05  SHIP-NO               PIC 9(6).
           COPY PARTY REPLACING ==:P:== BY ==BILL==.
           COPY PARTY REPLACING ==:P:== BY ==SHIP==.
           05  WEIGHT-KG             PIC S9(5)V99 COMP-3.
