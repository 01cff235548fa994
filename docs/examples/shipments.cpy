000100* SHIPMENTS: batches of parcels, three record types told apart
000200* by REC-TYPE: a header per batch (HD), a detail per parcel (DT),
000300* a trailer with the batch's totals (TR). Each type is a view of
000400* the same 89 bytes after the batch number.
000500 01  SHIPMENT-REC.
000600     05  REC-TYPE               PIC X(2).
000700     05  BATCH-NO               PIC 9(6).
000800     05  HEADER-DATA.
000900         10  CARRIER            PIC X(20).
001000         10  SHIP-DATE          PIC 9(8).
001100         10  DEPOT              PIC X(12).
001200         10  FILLER             PIC X(49).
001300     05  DETAIL-DATA REDEFINES HEADER-DATA.
001400         10  PARCEL-NO          PIC 9(12).
001500         10  WEIGHT-KG          PIC S9(5)V999 COMP-3.
001600         10  CHARGE             PIC S9(7)V99 COMP-3.
001700         10  ZONE               PIC S9(4) COMP.
001800         10  DESTINATION        PIC X(24).
001900         10  SENDER             PIC X(24).
002000         10  DECLARED-VALUE     PIC S9(9)V99.
002100         10  INSURED-VALUE      PIC S9(9)V99 COMP-3.
002200     05  TRAILER-DATA REDEFINES HEADER-DATA.
002300         10  PARCEL-COUNT       PIC 9(7) COMP-3.
002400         10  TOTAL-CHARGE       PIC S9(11)V99 COMP-3.
002500         10  FILLER             PIC X(78).
