"""pandas reads the CSV with every decimal exact, as docs/records-to-tables.md shows: read as
text, the decimal columns turned into decimal.Decimal. Each value must equal the JSON Lines
value of the same record (read with Decimal), and the sums must be exact.

Usage: pandas_decimals.py TAVREL_CLI COPYBOOK DATA
"""

import decimal
import io
import json
import subprocess
import sys

SKIP = 77


def main():
    try:
        import pandas
    except ImportError:
        print("pandas is not installed (tools/deps.sh installs python3-pandas)")
        return SKIP
    cli, copybook, data = sys.argv[1:4]
    base = [cli, "records", "--copybook", copybook, "--flat", data]
    csv = subprocess.run([*base[:-2], "--csv", data], capture_output=True, text=True,
                         check=True).stdout
    lines = subprocess.run(base, capture_output=True, text=True, check=True).stdout.splitlines()
    records = [json.loads(line, parse_float=decimal.Decimal, parse_int=decimal.Decimal)
               for line in lines]
    decimals = [c for c, v in records[0].items() if isinstance(v, decimal.Decimal)
                and not c.startswith(("RATE", "RISK"))]  # the floats are no decimals
    frame = pandas.read_csv(io.StringIO(csv), dtype=str, keep_default_na=False)
    for column in decimals:
        frame[column] = frame[column].map(lambda t: decimal.Decimal(t) if t else None)
    compared = failures = 0
    for number, record in enumerate(records):
        for column in decimals:
            got = frame[column][number]
            want = record.get(column)
            compared += 1
            if got != want or (got is not None and str(got) != str(want)):
                failures += 1
                print(f"record {number + 1} {column}: pandas {got!r}, JSON Lines {want!r}")
    for column in decimals:
        exact = sum((r[column] for r in records if r.get(column) is not None), decimal.Decimal(0))
        got = sum((v for v in frame[column] if v is not None), decimal.Decimal(0))
        if got != exact:
            failures += 1
            print(f"{column}: pandas sum {got}, exactly {exact}")
    print(f"pandas: {len(records)} records, {compared} decimals compared, {len(decimals)} sums, "
          f"{failures} failures")
    return 1 if failures or compared == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
