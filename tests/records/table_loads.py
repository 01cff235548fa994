"""GnuCOBOL's records loaded into real databases through `tavrel-cli records --csv`, into tables
made by `--schema`: every value must come back equal to the value the program DISPLAYed, and
each number column's SUM equal to the exact sum of those values.

Usage: table_loads.py postgresql|sqlite TAVREL_CLI COPYBOOK_DIR CASE...
                      [--segments CASE SEGMENT_OPTION...]...
CASE is NAME:PROGRAM as for cobol_records.py (the program writes NAME.cpy's records and
DISPLAYs their fields). Besides those, a record built here holds what a CSV must carry through:
quotes, commas, a tab, backslashes, non-ASCII text, an empty text, 38-digit numbers.

A file of several record types (--segments, with the options that choose the views) gets a
table for each view from one `--schema` run, named after the view (loaded_HEADER_BODY); each
table is loaded with the CSV of `--only-segment VIEW` and compared with the records that
DISPLAYed that view's fields.

The comparison runs in SQL: the expected values go into a second table made by the same
`--schema` (--table expected), written by this script, and the two are joined by record number:
PostgreSQL compares NUMERIC, REAL and VARCHAR values with IS DISTINCT FROM; SQLite keeps exact
decimals as text, compared as text (the expected texts are the exact form the command writes),
summed with its decimal_sum. PostgreSQL runs as its own server: initdb in a temporary
directory, listening on a Unix socket there only, stopped and removed at the end whatever
happens.
"""

import glob
import os
import pwd
import shutil
import struct
import subprocess
import sys
import tempfile
from decimal import Decimal

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cobol_records  # noqa: E402  (the reference programs' output, read the same way)

SKIP = 77
ASCII = ["--encoding", "ascii", "--endian", "little", "--float", "ieee"]

# A hand-made record: every text a CSV can get wrong, and numbers of 38 digits.
HOSTILE_COPYBOOK = """\
       01 HOSTILE-REC.
          05 QUOTED      PIC X(12).
          05 BLANK-TEXT  PIC X(4).
          05 BIG         PIC S9(38).
          05 BIG-PACKED  PIC S9(37)V9 COMP-3.
          05 ORDER       PIC X(3).
          05 A-B         PIC X(2).
          05 A_B         PIC X(2).
"""


def hostile_records():
    """(bytes, {column: expected}) for each hand-made record, in latin-1 as --encoding ascii
    reads it."""
    def packed(digits, negative):
        nibbles = digits.rjust(39, "0") + ("D" if negative else "C")
        return bytes.fromhex(nibbles)

    def zoned(digits, negative):
        # GnuCOBOL's trailing embedded sign in ASCII: 0x70 + digit when negative.
        body = digits.rjust(38, "0")
        last = chr(0x70 + int(body[-1])) if negative else body[-1]
        return (body[:-1] + last).encode("latin-1")

    cases = [
        ('a"b,c\t\\d', "9" * 38, False, "9" * 38, True, "Zoé", "x", "y"),
        ("\\N", "1" + "0" * 37, True, "12345678901234567890123456789012345678", False, "¿?",
         "", "z"),
    ]
    records = []
    for text, big, big_negative, packed_digits, packed_negative, order, ab1, ab2 in cases:
        data = (text.encode("latin-1").ljust(12, b" ") + b"    " + zoned(big, big_negative) +
                packed(packed_digits, packed_negative) + order.encode("latin-1").ljust(3) +
                ab1.encode("latin-1").ljust(2) + ab2.encode("latin-1").ljust(2))
        big_value = Decimal(("-" if big_negative else "") + big)
        packed_value = Decimal(("-" if packed_negative else "") + packed_digits).scaleb(-1)
        records.append((data, {
            "QUOTED": text, "BLANK_TEXT": "", "BIG": big_value, "BIG_PACKED": packed_value,
            "ORDER": order, "A_B": ab1, "A_B_2": ab2,
        }))
    return records


def column_name(path):
    """A DISPLAYed path (LINES(2).CODE) as its CSV column (LINES_2_CODE)."""
    return path.replace("(", "_").replace(")", "").replace(".", "_")


def expected_values(shown, records):
    """Per record, {column: expected value}: Decimal, float, or str."""
    rows = []
    for record, (_, fields) in zip(records, shown):
        row = {}
        for field in fields:
            raw = record[field.offset : field.offset + field.length]
            if field.kind == "F4":
                row[column_name(field.path)] = Float4(struct.unpack("<f", raw)[0])
            elif field.kind == "F8":
                row[column_name(field.path)] = struct.unpack("<d", raw)[0]
            elif field.kind == "T":
                row[column_name(field.path)] = field.value.strip(b" \0").decode("latin-1")
            else:
                row[column_name(field.path)] = (Decimal(field.value.decode("ascii").strip()),
                                                field.scale)
        rows.append(row)
    return rows


class Float4:
    """A COMP-1 value: written as the shortest text that reads back to the same single."""

    def __init__(self, value):
        self.value = value


def cell(value):
    """A value as the command's CSV writes it."""
    if value is None:
        return ""
    if isinstance(value, Float4):
        return cobol_records.shortest_float32(value.value)
    if isinstance(value, tuple):
        return cobol_records.number_text(*value)
    if isinstance(value, Decimal):
        return cobol_records.number_text(value, max(-value.as_tuple().exponent, 0))
    if isinstance(value, float):
        return repr(value)
    return '"' + csv_text(value).replace('"', '""') + '"'


SHORT_ESCAPES = {"\b": "\\b", "\f": "\\f", "\n": "\\n", "\r": "\\r"}


def csv_text(text):
    """Control codes but the tab as their JSON escapes, as the command keeps a row one line
    (and PostgreSQL's text holds no NUL)."""
    out = []
    for c in text:
        code = ord(c)
        if c != "\t" and (code < 0x20 or 0x7F <= code <= 0x9F):
            out.append(SHORT_ESCAPES.get(c, f"\\u{code:04x}"))
        else:
            out.append(c)
    return "".join(out)


def number_of(value):
    return value[0] if isinstance(value, tuple) else value


def run(command, **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, check=False, **kwargs)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(command)}: exit {result.returncode}\n{result.stderr}")
    return result.stdout


class Table:
    """One table of a case: the command's CSV that fills it, and the expected rows."""

    def __init__(self, name, suffix, base, path, rows, work, options):
        self.name = name
        self.suffix = suffix  # after loaded and expected in the tables' names
        self.rows = rows
        self.csv = os.path.join(work, name + ".csv")
        with open(self.csv, "w", encoding="utf-8") as file:
            file.write(run([*base, *options, "--csv", path]))
        with open(self.csv, encoding="utf-8") as file:
            self.columns = file.readline().rstrip("\n").split(",")
        self.expected = os.path.join(work, name + ".expected.csv")
        with open(self.expected, "w", encoding="utf-8") as file:
            file.write(",".join(self.columns) + "\n")
            for row in rows:
                file.write(",".join(cell(row.get(c)) for c in self.columns) + "\n")
        missing = {c for row in rows for c in row} - set(self.columns)
        assert not missing, f"{name}: columns the records have but the CSV lacks: {missing}"

    def sums(self):
        """{column: exact sum} of every column whose values are decimal numbers."""
        sums = {}
        for column in self.columns:
            values = [r.get(column) for r in self.rows]
            if any(isinstance(v, (tuple, Decimal)) for v in values):
                sums[column] = sum((number_of(v) for v in values if v is not None), Decimal(0))
        return sums


def key(name):
    return name.replace("-", "_")


class Case:
    """One copybook's records and the command's schemas: one table, or one a view when the
    records are of several types (views: {view: rows}, with segment_options choosing them)."""

    def __init__(self, name, cli, copybook, data, rows, work, options, segment_options=(),
                 views=None):
        self.name = name
        path = os.path.join(work, name + ".data")
        with open(path, "wb") as file:
            file.write(data)
        base = [cli, "records", "--copybook", copybook, *options, *segment_options]
        if views is None:
            self.tables = [Table(name, "", base, path, rows, work, [])]
        else:
            self.tables = [Table(f"{name}.{view}", "_" + key(view), base, path, view_rows, work,
                                 ["--only-segment", view])
                           for view, view_rows in views.items()]
        self.schema = {}
        for dialect in ("postgresql", "sqlite"):
            self.schema[dialect] = (run([*base, "--schema", dialect, "--table", "loaded"]),
                                    run([*base, "--schema", dialect, "--table", "expected"]))


def quoted(name):
    return '"' + name.replace('"', '""') + '"'


def postgresql_bin():
    found = sorted(glob.glob("/usr/lib/postgresql/*/bin/pg_ctl"),
                   key=lambda p: int(p.split("/")[4]))
    return os.path.dirname(found[-1]) if found else None


class PostgreSql:
    """A server of our own in a temporary directory, on a Unix socket only."""

    def __init__(self, bindir, work):
        self.bindir = bindir
        self.root = os.path.join(work, "pg")
        os.mkdir(self.root)
        self.as_owner = []
        if os.geteuid() == 0:  # PostgreSQL refuses to run as root
            owner = pwd.getpwnam("postgres")
            os.chmod(work, 0o755)
            os.chown(self.root, owner.pw_uid, owner.pw_gid)
            self.as_owner = ["runuser", "-u", "postgres", "--"]
        self.data = os.path.join(self.root, "data")
        run([*self.as_owner, os.path.join(bindir, "initdb"), "-D", self.data, "-A", "trust",
             "-U", "postgres", "-E", "UTF8", "--locale=C", "--no-sync"])
        run([*self.as_owner, os.path.join(bindir, "pg_ctl"), "-D", self.data, "-w", "-l",
             os.path.join(self.root, "log"), "-o", f"-k {self.root} -c listen_addresses=''",
             "start"])

    def stop(self):
        subprocess.run([*self.as_owner, os.path.join(self.bindir, "pg_ctl"), "-D", self.data,
                        "-m", "immediate", "stop"], capture_output=True, check=False)

    def sql(self, text):
        return run([os.path.join(self.bindir, "psql"), "-h", self.root, "-U", "postgres",
                    "-d", "postgres", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1"],
                   input=text)


def check_tables(case, check_table):
    """(values compared, failures) over the case's tables."""
    total = failed = 0
    for table in case.tables:
        compared, failures = check_table(table)
        total += compared
        failed += failures
    return total, failed


def shape_failures(table, defined, rows):
    """The failures of a loaded table's columns (as defined, in order) and joined rows."""
    failures = 0
    if defined != table.columns:
        print(f"  {table.name}: the table's columns {defined}, the CSV's {table.columns}")
        failures += 1
    if rows != len(table.rows):
        print(f"  {table.name}: {rows} rows loaded and joined, {len(table.rows)} written")
        failures += 1
    return failures


def check_postgresql(db, case):
    loaded, expected = case.schema["postgresql"]
    db.sql("DROP SCHEMA public CASCADE; CREATE SCHEMA public;\n" + loaded + expected)
    return check_tables(case, lambda table: check_postgresql_table(db, table))


def check_postgresql_table(db, table):
    loaded, expected = quoted("loaded" + table.suffix), quoted("expected" + table.suffix)
    db.sql(f"\\copy {loaded} FROM '{table.csv}' (FORMAT csv, HEADER true)\n"
           f"\\copy {expected} FROM '{table.expected}' (FORMAT csv, HEADER true)\n"
           f"ALTER TABLE {loaded} ADD COLUMN record_no BIGSERIAL;\n"
           f"ALTER TABLE {expected} ADD COLUMN record_no BIGSERIAL;\n")
    joined = f"{loaded} l JOIN {expected} e USING (record_no)"
    # The definition's columns are the CSV's, in its order (COPY only counts them).
    defined = db.sql("SELECT column_name FROM information_schema.columns WHERE table_name = "
                     f"'loaded{table.suffix}' AND column_name <> 'record_no' "
                     "ORDER BY ordinal_position").split()
    rows = int(db.sql(f"SELECT count(*) FROM {joined}").strip())
    failures = shape_failures(table, defined, rows)
    compared = 0
    for column in table.columns:
        c = quoted(column)
        line = db.sql(f"SELECT count(*) FILTER (WHERE l.{c} IS DISTINCT FROM e.{c}), "
                      f"count(l.{c}) FROM {joined}").strip()
        differ, values = (int(x) for x in line.split("|"))
        compared += values
        if differ:
            failures += 1
            shown = db.sql(f"SELECT record_no, l.{c}, e.{c} FROM {joined} "
                           f"WHERE l.{c} IS DISTINCT FROM e.{c} LIMIT 3")
            print(f"  {table.name}.{column}: {differ} values differ (record|loaded|expected):\n"
                  f"{shown}")
    sums = table.sums()
    for column, total in sums.items():
        same = db.sql(f"SELECT sum({quoted(column)}) = {total}::numeric FROM {loaded}").strip()
        if same != "t":
            failures += 1
            got = db.sql(f"SELECT sum({quoted(column)}) FROM {loaded}").strip()
            print(f"  {table.name}.{column}: SUM {got}, exactly {total}")
    print(f"  postgresql {table.name}: {rows} rows, {compared} values compared, "
          f"{len(sums)} sums, {failures} failures")
    return compared, failures


def check_sqlite(work, case):
    db = os.path.join(work, case.name + ".sqlite")
    loaded, expected = case.schema["sqlite"]

    def sql(text):
        return run(["sqlite3", "-bail", "-batch", db], input=text)

    sql(loaded + expected)
    return check_tables(case, lambda table: check_sqlite_table(sql, table))


def check_sqlite_table(sql, table):
    loaded, expected = quoted("loaded" + table.suffix), quoted("expected" + table.suffix)
    sql(f".import --csv --skip 1 '{table.csv}' {loaded}\n"
        f".import --csv --skip 1 '{table.expected}' {expected}\n")
    joined = f"{loaded} l JOIN {expected} e ON l.rowid = e.rowid"
    # The definition's columns are the CSV's, in its order (.import into a table skips the
    # header without reading it).
    defined = sql(f"SELECT name FROM pragma_table_info('loaded{table.suffix}');").split()
    rows = int(sql(f"SELECT count(*) FROM {joined};").strip())
    failures = shape_failures(table, defined, rows)
    compared = 0
    for column in table.columns:
        c = quoted(column)
        # IS NOT compares the stored values: texts as texts, integers and reals as numbers.
        line = sql(f"SELECT sum(l.{c} IS NOT e.{c}), count(l.{c}), "
                   f"sum(typeof(l.{c}) IS NOT typeof(e.{c})) FROM {joined};").strip()
        differ, values, types = (int(x or 0) for x in line.split("|"))
        compared += values
        if differ or types:
            failures += 1
            shown = sql(f"SELECT l.rowid, quote(l.{c}), quote(e.{c}) FROM {joined} "
                        f"WHERE l.{c} IS NOT e.{c} LIMIT 3;")
            print(f"  {table.name}.{column}: {differ} values, {types} types differ:\n{shown}")
    sums = table.sums()
    for column, total in sums.items():
        got = sql(f"SELECT decimal_sum({quoted(column)}) FROM {loaded};").strip()
        if Decimal(got or "0") != total:
            failures += 1
            print(f"  {table.name}.{column}: decimal_sum {got}, exactly {total}")
    print(f"  sqlite {table.name}: {rows} rows, {compared} values compared, {len(sums)} sums, "
          f"{failures} failures")
    return compared, failures


def arguments(args):
    """The plain cases, and (case, segment options) of each --segments group."""
    plain, segmented = [], []
    for at, arg in enumerate(args):
        if arg == "--segments":
            end = args.index("--segments", at + 1) if "--segments" in args[at + 1:] else len(args)
            segmented.append((args[at + 1], args[at + 2 : end]))
        elif not segmented:
            plain.append(arg)
    return plain, segmented


def rows_by_view(shown, records, segment_options):
    """{view: expected rows}, in the options' order: each record goes to the view whose fields
    it DISPLAYed; a record of no view (a type no option names) goes to no table."""
    views = [segment_options[i + 1].split("=")[-1] for i, o in enumerate(segment_options)
             if o in ("--segment", "--segment-default")]
    rows = {view: [] for view in views}
    for (_, fields), row in zip(shown, expected_values(shown, records)):
        own = [v for v in views if any(f.path.startswith(key(v) + ".") for f in fields)]
        assert len(own) <= 1, f"a record of the views {own}"
        if own:
            rows[own[0]].append(row)
    return rows


def main():
    engine, cli, copybooks = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
    bindir = postgresql_bin()
    if engine == "postgresql" and bindir is None:
        print("PostgreSQL's server binaries are not installed (tools/deps.sh installs them)")
        return SKIP
    if engine == "sqlite" and shutil.which("sqlite3") is None:
        print("sqlite3 is not installed (tools/deps.sh installs it)")
        return SKIP
    total = failed = 0
    with tempfile.TemporaryDirectory() as work:
        cases = []
        plain, segmented = arguments(sys.argv[4:])
        for spec in plain:
            name, program = spec.split(":")[:2]
            shown, records, _ = cobol_records.run_program(program, work, name)
            cases.append(Case(name, cli, os.path.join(copybooks, f"{name}.cpy"),
                              b"".join(records), expected_values(shown, records), work, ASCII))
        for spec, segment_options in segmented:
            name, program = spec.split(":")[:2]
            shown, records, _ = cobol_records.run_program(program, work, name)
            cases.append(Case(name, cli, os.path.join(copybooks, f"{name}.cpy"),
                              b"".join(records), None, work, ASCII, segment_options,
                              rows_by_view(shown, records, segment_options)))
        hostile = os.path.join(work, "hostile.cpy")
        with open(hostile, "w", encoding="ascii") as file:
            file.write(HOSTILE_COPYBOOK)
        built = hostile_records()
        cases.append(Case("hostile", cli, hostile, b"".join(d for d, _ in built),
                          [r for _, r in built], work, ["--encoding", "ascii"]))
        db = PostgreSql(bindir, work) if engine == "postgresql" else None
        try:
            for case in cases:
                compared, failures = (check_postgresql(db, case) if db else
                                      check_sqlite(work, case))
                total += compared
                failed += failures
        finally:
            if db:
                db.stop()
    print(f"{engine}: {total} values compared, {failed} failures")
    return 1 if failed or total == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
