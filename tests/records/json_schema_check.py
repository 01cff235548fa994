"""The JSON Lines of `tavrel-cli records` against the JSON Schema `--schema json` writes for the
same options: every record of GnuCOBOL's files must be valid under it (every key it has named,
no other, each value of its type and length), and no object may hold one key twice.

Usage: json_schema_check.py TAVREL_CLI COPYBOOK_DIR CASE... [--segments CASE SEGMENT_OPTION...]...
as for table_loads.py. A file of several record types is checked a view at a time: the schema of
`--only-segment VIEW` against the records of that run. A copybook built here has siblings whose
names become one (A-B and A_B, names that differ in case only).
"""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cobol_records  # noqa: E402
import table_loads  # noqa: E402

SKIP = 77
SHAPES = ([], ["--flat"], ["--debug"], ["--json-strings"])

CLASH_COPYBOOK = """\
       01 CLASH-REC.
          05 HEAD.
             10 A-B       PIC X(2).
             10 A_B       PIC X(2).
             10 FILLER.
                15 a-b    PIC 9(2).
             10 Amount    PIC 9(3).
             10 AMOUNT    PIC S9(3) COMP-3.
          05 A-B          PIC 9(2).
          05 T OCCURS 2.
             10 C         PIC X.
             10 c         PIC X.
"""
CLASH_DATA = b"xyzw12345\x12\x3c34abcd" * 2


def unique_keys(pairs):
    keys = [k for k, _ in pairs]
    if len(set(keys)) != len(keys):
        raise ValueError(f"a key twice in one object: {keys}")
    return dict(pairs)


def check(name, cli, copybook, path, options, validator_of):
    """The failures of one reading: each line against the schema of the same options."""
    base = [cli, "records", "--copybook", copybook, *options]
    schema_run = subprocess.run([*base, "--schema", "json"], capture_output=True, text=True,
                                check=False)
    if schema_run.returncode != 0:
        return 0, [f"{name}: --schema json: exit {schema_run.returncode}: {schema_run.stderr}"]
    validator = validator_of(json.loads(schema_run.stdout))
    lines_run = subprocess.run([*base, path], capture_output=True, check=False)
    failures = []
    lines = lines_run.stdout.decode("utf-8").splitlines()
    if lines_run.returncode != 0 or not lines:
        failures.append(f"{name}: exit {lines_run.returncode}, {len(lines)} lines")
    for number, line in enumerate(lines, 1):
        try:
            record = json.loads(line, object_pairs_hook=unique_keys)
        except ValueError as error:
            failures.append(f"{name} record {number}: {error}")
            continue
        for error in validator.iter_errors(record):
            failures.append(f"{name} record {number}: {error.json_path}: {error.message}")
    return len(lines), failures


def main():
    try:
        import jsonschema  # noqa: PLC0415  (Debian's python3-jsonschema, which deps.sh installs)
    except ImportError:
        print("python3-jsonschema is not installed (tools/deps.sh installs it)")
        return SKIP

    def validator_of(schema):
        jsonschema.Draft202012Validator.check_schema(schema)
        return jsonschema.Draft202012Validator(schema)

    cli, copybooks = os.path.abspath(sys.argv[1]), sys.argv[2]
    plain, segmented = table_loads.arguments(sys.argv[3:])
    readings = []  # (name, copybook, data, options)
    with tempfile.TemporaryDirectory() as work:
        for spec in plain:
            name, program = spec.split(":")[:2]
            _, records, _ = cobol_records.run_program(program, work, name)
            readings.append((name, os.path.join(copybooks, f"{name}.cpy"), b"".join(records),
                             table_loads.ASCII))
        for spec, segment_options in segmented:
            name, program = spec.split(":")[:2]
            _, records, _ = cobol_records.run_program(program, work, name)
            views = [segment_options[i + 1].split("=")[-1]
                     for i, o in enumerate(segment_options)
                     if o in ("--segment", "--segment-default")]
            for view in views:
                readings.append((f"{name}.{view}", os.path.join(copybooks, f"{name}.cpy"),
                                 b"".join(records),
                                 [*table_loads.ASCII, *segment_options, "--only-segment", view]))
        clash = os.path.join(work, "clash.cpy")
        with open(clash, "w", encoding="ascii") as file:
            file.write(CLASH_COPYBOOK)
        readings.append(("clash", clash, CLASH_DATA, ["--encoding", "ascii"]))
        total = failed = 0
        for name, copybook, data, options in readings:
            path = os.path.join(work, name + ".data")
            with open(path, "wb") as file:
                file.write(data)
            for shape in SHAPES:
                shown = f"{name} {' '.join(shape)}".strip()
                records, failures = check(shown, cli, copybook, path, [*options, *shape],
                                          validator_of)
                for failure in failures[: cobol_records.SHOWN_FAILURES]:
                    print(f"  {failure}")
                print(f"  {shown}: {records} records, {len(failures)} failures")
                total += records
                failed += len(failures)
    print(f"JSON Lines against their schema: {total} records, {failed} failures")
    return 1 if failed or total == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
