"""GnuCOBOL's records through `tavrel-cli records`: every field of every record the reference
programs wrote must come out as the value the program DISPLAYed.

Usage: cobol_records.py TAVREL_CLI COPYBOOK_DIR CASE...
CASE is NAME:PROGRAM:PROGRAM_EBCDIC_SIGN: the copybook COPYBOOK_DIR/NAME.cpy and the program
that writes its records, built once with the default sign and once with -fsign=EBCDIC. Each
program is run as `PROGRAM FIXED_FILE VARIABLE_FILE` (the variable file only where the record
has OCCURS DEPENDING ON) and DISPLAYs, per record, "R NUMBER LENGTH", then per field
"F KIND OFFSET LENGTH SCALE PATH |VALUE|": the offset is GnuCOBOL's own (from the field's
address), the value the field MOVEd to PIC -9(20).9(18), or a text field's bytes. Kinds: Z zoned,
E edited (the value is its twin's, a number MOVEd the same value), P packed, B binary, C COMP-5,
F4/F8 COMP-1/COMP-2 (their value is read from the file's bytes: GnuCOBOL's own MOVE of a float
to an edited item is not exact), T text.

Each file is read as GnuCOBOL wrote it (ASCII, COMP-5 and floats little-endian), and the file of
the EBCDIC-sign build also as a z/OS program would have written it: every DISPLAY field through
`iconv -t IBM037`, COMP-5 and floats byte-swapped to big-endian. Variable files are read with
IBM record descriptor words (big-endian, with block descriptors, and little-endian), and as
GnuCOBOL itself writes them under each COB_VARSEQ_FORMAT (0 to 3), each read with the descriptor
word options that describe it.
"""

import json
import os
import re
import struct
import subprocess
import sys
import tempfile
from decimal import Decimal, getcontext

getcontext().prec = 80  # 28 digits by default: 38-digit fields would be rounded

DISPLAY_KINDS = ("Z", "E", "T")  # bytes that are characters: the ones iconv turns into EBCDIC
NATIVE_KINDS = ("C", "F4", "F8")  # bytes in the writing machine's order
NUMBER_KINDS = ("Z", "E", "P", "B", "C")
SHOWN_FAILURES = 20


class Number:
    """A JSON number as written, digit for digit."""

    def __init__(self, text):
        self.text = text

    def __repr__(self):
        return self.text


class Field:
    def __init__(self, kind, offset, length, scale, path, value):
        self.kind = kind
        self.offset = offset
        self.length = length
        self.scale = scale
        self.path = path
        self.value = value


def normal_path(path):
    return re.sub(r"\(0*(\d+)\)", r"(\1)", path)


def program_records(output):
    """The records a program DISPLAYed: a list of (length, [Field])."""
    records = []
    for line in output.split(b"\n"):
        if line.startswith(b"R "):
            _, _, length = line.split()
            records.append((int(length), []))
        elif line.startswith(b"F "):
            head = line[: line.index(b" |")].decode("ascii").split()
            value = line[line.index(b" |") + 2 : line.rindex(b"|")]
            kind, offset, length, scale, path = head[1], int(head[2]), int(head[3]), int(head[4]), head[5]
            records[-1][1].append(Field(kind, offset, length, scale, normal_path(path), value))
    return records


def gnucobol_variable(data):
    """GnuCOBOL's variable records: a 2-byte big-endian length of the data, 2 zero bytes."""
    records, at = [], 0
    while at < len(data):
        length = int.from_bytes(data[at : at + 2], "big")
        assert data[at + 2 : at + 4] == b"\0\0", f"no GnuCOBOL record header at {at}"
        records.append(data[at + 4 : at + 4 + length])
        at += 4 + length
    return records

#GnuCOBOL 's variable formats: the runtime' s COB_VARSEQ_FORMAT, the prefix of a 10 - byte record,
#and the options that read them.None of them counts the prefix in the length.
VARSEQ_FORMATS = [
    ("0", b"\x00\x0a\x00\x00", ["--rdw-excludes-header"]),
    ("1", b"\x00\x00\x00\x0a", ["--rdw-length-offset", "2", "--rdw-excludes-header"]),
    ("2", b"\x0a\x00\x00\x00", ["--rdw-little-endian", "--rdw-excludes-header"]),
    ("3", b"\x00\x0a", ["--rdw-header-bytes", "2", "--rdw-excludes-header"]),
]


def varseq_file(program, work, name, varseq, first_length):
    """The variable file the program writes under COB_VARSEQ_FORMAT=varseq, its bytes as written;
    checks that its first prefix is that format's."""
    fixed = os.path.join(work, f"{name}-varseq{varseq}.fixed")
    variable = os.path.join(work, f"{name}-varseq{varseq}.variable")
    subprocess.run([program, fixed, variable], capture_output=True, check=True,
                   env={**os.environ, "COB_VARSEQ_FORMAT": varseq})
    with open(variable, "rb") as file:
        data = file.read()
    prefix = next(p for v, p, _ in VARSEQ_FORMATS if v == varseq)
#The prefix of a 10 - byte record, with this record's length in place of 10.
    expected = prefix.replace(b"\x0a", first_length.to_bytes(1, "big")) if first_length < 256 \
        else None
    if expected is not None:
        assert data[: len(prefix)] == expected, \
            f"COB_VARSEQ_FORMAT={varseq}: prefix {data[:len(prefix)].hex()}, not {expected.hex()}"
    return data


def with_rdw(records, order="big"):
    return b"".join((len(r) + 4).to_bytes(2, order) + b"\0\0" + r for r in records)


def with_bdw(records, per_block=5):
    blocks = []
    for start in range(0, len(records), per_block):
        block = with_rdw(records[start : start + per_block])
        blocks.append((len(block) + 4).to_bytes(2, "big") + b"\0\0" + block)
    return b"".join(blocks)


def as_zos(records, shown):
    """The records as z/OS writes them: DISPLAY fields in code page 037, native fields big-endian.
    Only the fields' own bytes pass through iconv, all in one call."""
    texts = b"".join(r[f.offset : f.offset + f.length] for r, (_, fields) in zip(records, shown)
                     for f in fields if f.kind in DISPLAY_KINDS)
    ebcdic = subprocess.run(["iconv", "-f", "ISO-8859-1", "-t", "IBM037"], input=texts,
                            capture_output=True, check=True).stdout
    assert len(ebcdic) == len(texts), "iconv changed the length of single-byte text"
    assert ebcdic == texts.decode("latin-1").encode("cp037"), "iconv and Python's cp037 disagree"
    converted, at = [], 0
    for record, (_, fields) in zip(records, shown):
        record = bytearray(record)
        for f in fields:
            span = slice(f.offset, f.offset + f.length)
            if f.kind in DISPLAY_KINDS:
                record[span] = ebcdic[at : at + f.length]
                at += f.length
            elif f.kind in NATIVE_KINDS:
                record[span] = record[span][::-1]
        converted.append(bytes(record))
    return converted


def flatten(value, path, values, debug):
    if isinstance(value, dict):
        for key, item in value.items():
            if key.endswith("_debug"):
                flatten(item, (path + "." if path else "") + key[: -len("_debug")], debug, debug)
            else:
                flatten(item, (path + "." if path else "") + key, values, debug)
    elif isinstance(value, list):
        for index, item in enumerate(value, 1):
            flatten(item, f"{path}({index})", values, debug)
    else:
        values[path] = value


def number_text(value, scale):
    """The exact JSON text of a field's value: as many decimal places as the field has, no
    minus sign on zero."""
    places = max(scale, 0)
    exact = value.quantize(Decimal(1).scaleb(-places))
    assert exact == value, f"{value} has more than {places} decimal places"
    text = f"{exact:f}"
    return text[1:] if exact == 0 and text.startswith("-") else text


def significant_digits(text):
    mantissa = re.sub(r"[eE].*", "", text).replace("-", "").replace(".", "").lstrip("0")
    return len(mantissa.rstrip("0")) or 1


def float32_of(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def shortest_float32(value):
    """The fewest significant digits that read back to the same 32-bit float."""
    for digits in range(1, 10):
        text = f"{value:.{digits - 1}e}"
        if float32_of(float(text)) == value:
            return text
    return repr(value)


def float_problem(field, got, raw, order):
    """Why tavrel-cli's text is not the float the bytes hold, or None."""
    if not isinstance(got, Number):
        return f"no number: {got!r}"
    if field.kind == "F4":
        value = struct.unpack(order + "f", raw)[0]
        reference = shortest_float32(value)
        reads_back = float32_of(float(got.text)) == value
    else:
        value = struct.unpack(order + "d", raw)[0]
        reference = repr(value)
        reads_back = float(got.text) == value
    if not reads_back:
        return f"{got.text} is not {reference}"
    if significant_digits(got.text) != significant_digits(reference):
        return f"{got.text} is not the shortest text of {reference}"
    return None


def field_problem(field, got, raw, order):
    if field.kind in ("F4", "F8"):
        return float_problem(field, got, raw, order)
    if field.kind == "T":
        want = field.value.strip(b" \0").decode("latin-1")
        return None if got == want else f"text {want!r} expected, got {got!r}"
    want = number_text(Decimal(field.value.decode("ascii").strip()), field.scale)
    if not isinstance(got, Number):
        return f"number {want} expected, got {got!r}"
    return None if got.text == want else f"{want} expected, got {got.text}"


def compare(name, copybook, data, records, shown, options, order, cli, work, debug=False):
    """Runs one reading of one file and compares every field; returns (fields, failures)."""
    print(f"{name}: {' '.join(options)}{' --debug' if debug else ''}")
    path = os.path.join(work, name.replace(" ", "-") + ".data")
    with open(path, "wb") as file:
        file.write(data)
    command = [cli, "records", "--copybook", copybook, *options, *(["--debug"] if debug else []),
               path]
    result = subprocess.run(command, capture_output=True, check=False)
    failures = []
    if result.returncode != 0:
        failures.append(f"exit {result.returncode}: {result.stderr.decode(errors='replace')}")
    lines = result.stdout.decode("utf-8", "replace").splitlines()
    if len(lines) != len(shown):
        failures.append(f"{len(lines)} records printed, {len(shown)} written")
    compared = 0
    for number, (line, record, (_, fields)) in enumerate(zip(lines, records, shown), 1):
        values, debugs = {}, {}
        try:
            flatten(json.loads(line, parse_int=Number, parse_float=Number), "", values, debugs)
        except ValueError as error:
            failures.append(f"record {number}: no JSON ({error}): {line[:200]}")
            continue
        expected = {f.path for f in fields}
        for path in sorted(set(values) - expected):
            failures.append(f"record {number}: {path} printed, not in the record")
        for field in fields:
            raw = record[field.offset : field.offset + field.length]
            if field.path not in values:
                failures.append(f"record {number}: {field.path} missing")
                continue
            compared += 1
            problem = field_problem(field, values[field.path], raw, order)
            if debug and problem is None:
                shown_hex = str(debugs.get(field.path, "")).replace(" ", "").upper()
                if shown_hex != raw.hex().upper():
                    problem = f"raw bytes {raw.hex().upper()} expected, --debug shows {shown_hex}"
            if problem:
                failures.append(f"record {number} {field.path} ({field.kind}, bytes "
                                f"{raw.hex().upper()}): {problem}")
    print(f"  {len(lines)} records, {compared} fields compared, {len(failures)} failures")
    for failure in failures[:SHOWN_FAILURES]:
        print(f"  {failure}")
    if len(failures) > SHOWN_FAILURES:
        print(f"  ... and {len(failures) - SHOWN_FAILURES} more")
    return compared, len(failures)


def run_program(program, work, name):
    fixed = os.path.join(work, f"{name}.fixed")
    variable = os.path.join(work, f"{name}.variable")
    output = subprocess.run([program, fixed, variable], capture_output=True, check=True).stdout
    shown = program_records(output)
    with open(fixed, "rb") as file:
        data = file.read()
    size = max(length for length, _ in shown)
    assert len(data) == size * len(shown), f"{program}: {len(data)} bytes, not {len(shown)} x {size}"
    records = [data[i * size : (i + 1) * size] for i in range(len(shown))]
    variable_records = None
    if os.path.exists(variable) and os.path.getsize(variable) > 0:
        with open(variable, "rb") as file:
            variable_records = gnucobol_variable(file.read())
        assert [len(r) for r in variable_records] == [length for length, _ in shown]
    return shown, records, variable_records


def case_runs(name, program, program_ebcdic, work, copybook=None):
    """The readings of one program's files: (name, data, records, shown, options, byte order of
    native fields, whether --debug is compared too)."""
    ascii_options = ["--encoding", "ascii", "--endian", "little", "--float", "ieee"]
    zos_options = ["--float", "ieee"]
    shown, records, variable = run_program(program, work, name)
    shown_e, records_e, variable_e = run_program(program_ebcdic, work, name + "-e")
    zos = as_zos(records_e, shown_e)
    runs = [
        (f"{name} ascii", b"".join(records), records, shown, ascii_options, "<", True),
        (f"{name} ascii EBCDIC-sign", b"".join(records_e), records_e, shown_e,
         ascii_options, "<", False),
        (f"{name} cp037", b"".join(zos), zos, shown_e, zos_options, ">", True),
    ]
    if variable is not None:
        zos_variable = as_zos(variable_e, shown_e)
        runs += [
            (f"{name} rdw ascii", with_rdw(variable), variable, shown,
             ["--format", "rdw", *ascii_options], "<", False),
            (f"{name} rdw little-endian ascii", with_rdw(variable, "little"), variable,
             shown, ["--format", "rdw", "--rdw-little-endian", *ascii_options], "<", False),
            (f"{name} rdw bdw cp037", with_bdw(zos_variable), zos_variable, shown_e,
             ["--format", "rdw", "--bdw", *zos_options], ">", False),
            # The form 00 00 LL HH: the data's length in the word's last two bytes,
            # little-endian; and a file with a header and a trailer around its records.
            (f"{name} rdw 00 00 LL HH ascii",
             b"".join(b"\0\0" + len(r).to_bytes(2, "little") + r for r in variable),
             variable, shown,
             ["--format", "rdw", "--rdw-length-offset", "2", "--rdw-little-endian",
              "--rdw-excludes-header", *ascii_options], "<", False),
            (f"{name} rdw file header and trailer ascii",
             b"HEADER:" + with_rdw(variable) + b"TRAILER:9", variable, shown,
             ["--format", "rdw", "--file-header", "7", "--file-trailer", "9",
              *ascii_options], "<", False),
        ]
        counted = False
        if copybook is not None:
            with open(copybook, "rb") as file:
                counted = b"DEPENDING" in file.read()
        if counted:
            # GnuCOBOL's records, each as long as its counters say, sent without their
            # descriptor words: each ends where its counters say.
            runs.append((f"{name} --variable-occurs ascii", b"".join(variable), variable,
                         shown, ["--variable-occurs", *ascii_options], "<", False))
        for varseq, _, varseq_options in VARSEQ_FORMATS:
            data = varseq_file(program, work, name, varseq, len(variable[0]))
            runs.append((f"{name} GnuCOBOL COB_VARSEQ_FORMAT={varseq} ascii", data,
                         variable, shown, ["--format", "rdw", *varseq_options,
                                           *ascii_options], "<", False))
    return runs


def main():
    cli, copybooks = os.path.abspath(sys.argv[1]), sys.argv[2]
    total = failed = 0
    with tempfile.TemporaryDirectory() as work:
        for case in sys.argv[3:]:
            name, program, program_ebcdic = case.split(":")
            copybook = os.path.join(copybooks, f"{name}.cpy")
            runs = case_runs(name, program, program_ebcdic, work, copybook)
            for run_name, data, run_records, run_shown, options, order, debug in runs:
                fields, failures = compare(run_name, copybook, data, run_records, run_shown,
                                           options, order, cli, work, debug)
                total += fields
                failed += failures
    print(f"GnuCOBOL records: {total} fields compared, {failed} failures")
    return 1 if failed or total == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
