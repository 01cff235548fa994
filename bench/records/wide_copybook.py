"""Writes a copybook of 200 elementary fields: ten groups of the field kinds of
docs/examples/accounts.cpy and two more, each group's names told apart by its number, in
fixed format. What bench/records_setup.sh reads to measure the set-up before the first record.

Usage: wide_copybook.py OUTPUT
"""

import argparse

FIELDS = [
    ("ACCOUNT-NO", "PIC 9(10)."),
    ("BALANCE", "PIC S9(9)V99."),
    ("LAST-ADJUSTMENT", "PIC S9(5)V99 SIGN LEADING."),
    ("CREDIT-LINE", "PIC S9(7) SIGN LEADING SEPARATE."),
    ("INTEREST-DUE", "PIC S9(5)V9 SIGN TRAILING SEPARATE."),
    ("LEDGER-TOTAL", "PIC S9(13)V99 COMP-3."),
    ("TXN-COUNT", "PIC 9(7) PACKED-DECIMAL."),
    ("BRANCH", "PIC S9(4) COMP."),
    ("MONTHLY-FEE", "PIC S9(7)V99 BINARY."),
    ("CUSTOMER-ID", "PIC S9(18) COMP-4."),
    ("CARD-TOKEN", "PIC S9(38) COMP."),
    ("SESSION-ID", "PIC 9(9) COMP-5."),
    ("RATE", "COMP-1."),
    ("RISK-FACTOR", "COMP-2."),
    ("STATEMENT-AMOUNT", "PIC Z(7)9.99-."),
    ("CUSTOMER-NAME", "PIC X(30)."),
    ("CITY", "PIC X(20)."),
    ("MONTH-COUNT", "PIC 9."),
    ("OPENED-ON", "PIC 9(8)."),
    ("STATUS-CODE", "PIC XX."),
]
GROUPS = 10


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("output")
    args = parser.parse_args()
    lines = ["01  WIDE-REC."]
    for group in range(1, GROUPS + 1):
        lines.append(f"    05  PART-{group:02d}.")
        for name, clauses in FIELDS:
            lines.append(f"      10  {name}-{group:02d}".ljust(30) + clauses)
    with open(args.output, "w", encoding="ascii") as out:
        for number, line in enumerate(lines, 1):
            out.write(f"{number * 100:06d} {line}\n")


if __name__ == "__main__":
    main()
