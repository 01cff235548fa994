"""Files of several record types through `tavrel-cli records --segment-field`: each record of a
GnuCOBOL program must come out with the fields outside the views and its own view's fields, and
nothing else, each the value the program DISPLAYed (cobol_records.py reads the program's lines).

Usage: cobol_segments.py TAVREL_CLI COPYBOOK_DIR NAME:PROGRAM:PROGRAM_EBCDIC_SIGN ONLY_VIEW
                         SEGMENT_OPTION...
The program writes the records of COPYBOOK_DIR/NAME.cpy; SEGMENT_OPTIONs (--segment-field,
--segment, --segment-default) choose the views. Each reading of the files is compared as JSON,
then with --only-segment ONLY_VIEW (only the records that DISPLAYed that view's fields), and its
CSV against the CSV of every view at once: one header of the views' columns, each row with its
own view's cells as they are there and the other views' cells empty.
"""

import csv
import io
import os
import subprocess
import sys
import tempfile

import cobol_records


def key(name):
    return name.replace("-", "_")


def view_of(fields, views):
    """The view whose fields a record DISPLAYed, or None."""
    for view in views:
        if any(f.path.startswith(key(view) + ".") for f in fields):
            return view
    return None


def csv_rows(cli, copybook, path, options):
    result = subprocess.run([cli, "records", "--copybook", copybook, "--csv", *options, path],
                            capture_output=True, check=False)
    return result.returncode, list(csv.reader(io.StringIO(result.stdout.decode("utf-8"))))


def check_csv(name, cli, copybook, path, options, segment_options, shown, views):
    """The CSV with segments against the CSV of every view; returns the failures."""
    status, every = csv_rows(cli, copybook, path, options)
    status_s, chosen = csv_rows(cli, copybook, path, [*options, *segment_options])
    failures = []
    if status != 0 or status_s != 0:
        failures.append(f"exit {status} without segments, {status_s} with")
    if len(chosen) != len(shown) + 1 or len(every) != len(shown) + 1:
        return failures + [f"{len(chosen)} and {len(every)} CSV lines for {len(shown)} records"]
    prefixes = tuple(key(v) + "_" for v in views)
    header = chosen[0]
    wanted = [c for c in every[0] if not c.startswith(prefixes) or
              any(c.startswith(key(v) + "_") for v in views)]
    if header != wanted:
        failures.append(f"CSV header {header}, not {wanted}")
        return failures
    columns = {c: i for i, c in enumerate(every[0])}
    for number, (row, row_all, (_, fields)) in enumerate(zip(chosen[1:], every[1:], shown), 1):
        own = view_of(fields, views)
        for at, column in enumerate(header):
            inside = [v for v in views if column.startswith(key(v) + "_")]
            expected = row_all[columns[column]] if not inside or inside[0] == own else ""
            if row[at] != expected:
                failures.append(f"record {number} ({own}): {column} is {row[at]!r}, not "
                                f"{expected!r}")
    print(f"{name} CSV: {len(chosen) - 1} rows of {len(header)} columns, "
          f"{len(failures)} failures")
    return failures


def main():
    cli, copybooks = os.path.abspath(sys.argv[1]), sys.argv[2]
    name, program, program_ebcdic = sys.argv[3].split(":")
    only = sys.argv[4]
    segment_options = sys.argv[5:]
    views = [segment_options[i + 1].split("=")[-1] for i, o in enumerate(segment_options)
             if o in ("--segment", "--segment-default")]
    copybook = os.path.join(copybooks, f"{name}.cpy")
    total = failed = 0
    with tempfile.TemporaryDirectory() as work:
        for run_name, data, records, shown, options, order, debug in cobol_records.case_runs(
                name, program, program_ebcdic, work):
            fields, failures = cobol_records.compare(
                run_name, copybook, data, records, shown, [*options, *segment_options], order,
                cli, work, debug)
            total += fields
            failed += failures
            kept = [i for i, (_, f) in enumerate(shown) if view_of(f, [only]) == only]
            fields, failures = cobol_records.compare(
                run_name + " only " + only, copybook, data, [records[i] for i in kept],
                [shown[i] for i in kept],
                [*options, *segment_options, "--only-segment", only], order, cli, work)
            total += fields
            failed += failures
            path = os.path.join(work, run_name.replace(" ", "-") + ".data")
            problems = check_csv(run_name, cli, copybook, path, options, segment_options, shown,
                                 views)
            for problem in problems[: cobol_records.SHOWN_FAILURES]:
                print(f"  {problem}")
            failed += len(problems)
    print(f"GnuCOBOL segment records: {total} fields compared, {failed} failures")
    return 1 if failed or total == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
