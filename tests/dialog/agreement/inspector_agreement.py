#!/usr/bin/env python3
"""The inspector's rows, as the real window shows them, against references nobody here wrote for
the IEEE and time rows (Python's struct and datetime), and against `tavrel-cli field` for every
row the command reads, for a table of edge values.

Usage: inspector_agreement.py PRINT_ROWS TAVREL_CLI
"""
import datetime
import json
import math
import struct
import subprocess
import sys

PRINT_ROWS, CLI = sys.argv[1], sys.argv[2]

# A binary field has no one-byte width in a copybook: the 8-bit rows are checked by Python alone.
INT_ROWS = {2: ("S9(4) COMP-5", 2),
            3: ("9(4) COMP-5", 2), 4: ("S9(9) COMP-5", 4), 5: ("9(9) COMP-5", 4),
            6: ("S9(18) COMP-5", 8), 7: ("9(18) COMP-5", 8)}
IEEE_ROWS = {8: ("e", 2, 10, 5), 9: ("f", 4, 23, 8), 10: ("d", 8, 52, 11)}
IBM_ROWS = {11: "COMP-1", 12: "COMP-2"}
TIME_ROWS = (17, 18, 19, 20)


def values():
    v = ["0000000000000000", "8000000000000000", "0000000000000001", "7FEFFFFFFFFFFFFF",
         "7FF0000000000000", "FFF0000000000000", "7FF8000000000000", "7FF0000000000001",
         "FFF8000000000123", "400921FB54442D18", "3FB999999999999A", "000FFFFFFFFFFFFF",
         "00100000000000000"[:16], "000000007F7FFFFF", "00000000FF800000", "0000000080000000",
         "00000000007FFFFF", "0000000000800000", "000000007FC00001", "0000000000007BFF",
         "0000000000007C00", "000000000000FC00", "0000000000008000", "0000000000000400",
         "00000000000003FF", "0000000000007E01", "0000000000007C01", "0000000000003555",
         "4110000041100000", "C276A000C276A000", "7FFFFFFF7FFFFFFF", "0010000000100000",
         "00FFFFFF00FFFFFF", "999999999999999C", "000000000000000D", "F1F2F3F4F5F6F7D8",
         "F0F0F0F0F0F1F2C3", "F1F2F3F4F5F6F7F8", "3031323334353637", "3031323334353677",
         "000000006553F100", "00000000FFFFFFFF", "FFFFFFFFFFFFFFFF", "7FFFFFFFFFFFFFFF",
         "C8C5D3D3D6404005", "4A5A7B7C00FF4142"]
    for sign in "ABCDEF":
        v.append("000000000000123" + sign)
    ms = 1700000000123
    v.append("%016X" % ms)
    ticks = (1700000000 + 11644473600) * 10_000_000 + 1234567
    v.append("%016X" % ticks)
    v.append("%016X" % (253402300800 * 10_000_000 + 116444736000000000))  # year 10000
    return v


def rows(extra, hexes):
    out = subprocess.run([PRINT_ROWS, *extra, *hexes], check=True, capture_output=True,
                         text=True, encoding="utf-8").stdout
    table = {}
    for line in out.splitlines():
        hexv, index, text = line.split("\t", 2)
        table[(hexv, int(index))] = text
    return table


def command(clause, hexv, *options):
    run = subprocess.run([CLI, "field", *options, clause, hexv], capture_output=True, text=True,
                         encoding="utf-8")
    return run.returncode, run.stdout.strip(), run.stderr.strip()


failures = []
checked = {"command": 0, "struct": 0, "datetime": 0}


def expect(ok, what):
    if not ok:
        failures.append(what)


def visible(text):
    out = []
    for c in text:
        o = ord(c)
        if o < 0x20:
            out.append(chr(0x2400 + o))
        elif o == 0x7F:
            out.append("\u2421")
        elif 0x80 <= o <= 0x9F:
            out.append("\u2426")
        else:
            out.append(c)
    return "".join(out)


def agrees_with_command(shown, clause, hexv, options, what):
    code, out, err = command(clause, hexv, *options)
    checked["command"] += 1
    if code == 0:
        if out.startswith('"'):
            out = visible(json.loads(out))
        expect(shown == out, f"{what}: inspector {shown!r}, command {out!r}")
    else:
        expect(shown != "" and shown in err, f"{what}: inspector {shown!r}, command refused: {err}")


def minus_zero_agrees(clause, hexv, options, what):
    """The command prints numbers as JSON, whose zero has no sign; the inspector's row says "-0",
    the text that writes the same bits back. The command reads the bits as 0 and writes "-0" as
    those very bits."""
    code, out, err = command(clause, hexv, *options)
    checked["command"] += 1
    expect(code == 0 and out == "0", f"{what}: command reads minus zero as {out!r} {err}")
    run = subprocess.run([CLI, "field", "--encode", *options, clause, "--", "-0"],
                         capture_output=True, text=True, encoding="utf-8")
    checked["command"] += 1
    expect(run.returncode == 0 and run.stdout.strip() == hexv.upper(),
           f"{what}: the command writes -0 as {run.stdout.strip()!r}, not {hexv}")


def shortest_digits(text):
    mantissa = text.lstrip("-").split("e")[0].replace(".", "").lstrip("0").rstrip("0")
    return len(mantissa)


def check_ieee(shown, hexv, row, little, what):
    code, width, fraction_bits, exponent_bits = IEEE_ROWS[row]
    raw = bytes.fromhex(hexv)[-width:]
    fmt = ("<" if little else ">") + code
    (x,) = struct.unpack(fmt, raw)
    bits = int.from_bytes(raw, "little" if little else "big")
    negative = bits >> (width * 8 - 1)
    checked["struct"] += 1
    if math.isnan(x):
        quiet = (bits >> (fraction_bits - 1)) & 1
        payload = bits & ((1 << (fraction_bits - 1)) - 1)
        want = ("-" if negative else "") + ("NaN (quiet, payload %s)" if quiet else
                                           "NaN (signalling, payload %s)") % hex(payload)
        expect(shown == want, f"{what}: {shown!r}, want {want!r}")
        return
    if math.isinf(x):
        expect(shown == ("-infinity" if x < 0 else "infinity"), f"{what}: {shown!r} for {x}")
        return
    if x == 0:
        expect(shown == ("-0" if math.copysign(1, x) < 0 else "0"), f"{what}: {shown!r}")
        return
    smallest_normal = 2.0 ** (2 - (1 << (exponent_bits - 1)))
    subnormal = abs(x) < smallest_normal
    expect(shown.endswith(" (subnormal)") == subnormal, f"{what}: {shown!r}, subnormal {subnormal}")
    number = shown.removesuffix(" (subnormal)")
    try:
        back = struct.pack(fmt, float(number))
    except (OverflowError, ValueError):
        back = None
    expect(back == raw, f"{what}: {number!r} does not read back to {raw.hex()}")
    # Shortest: no text with fewer significant digits reads back to the same bits.
    digits = shortest_digits(number)
    if code == "d":
        expect(digits == shortest_digits(repr(x).replace("e", "e")), f"{what}: {number} vs {x!r}")
    elif digits > 1:
        shorter = "%.*e" % (digits - 2, x)
        try:
            fewer = struct.pack(fmt, float(shorter))
        except OverflowError:
            fewer = None
        expect(fewer != raw, f"{what}: {shorter} is shorter than {number} and reads back")


def iso(moment, fraction_digits, fraction):
    text = moment.strftime("%Y-%m-%dT%H:%M:%S")
    text = "%04d%s" % (moment.year, text[text.index("-"):])
    if fraction:
        text += ("." + str(fraction).rjust(fraction_digits, "0")).rstrip("0")
    return text + "Z"


def check_time(shown, hexv, row, little, what):
    raw = bytes.fromhex(hexv)
    order = "little" if little else "big"
    epoch = datetime.datetime(1970, 1, 1)
    checked["datetime"] += 1
    try:
        if row == 17:
            moment, digits, fraction = epoch + datetime.timedelta(
                seconds=int.from_bytes(raw[-4:], order, signed=True)), 0, 0
        elif row == 18:
            moment, digits, fraction = epoch + datetime.timedelta(
                seconds=int.from_bytes(raw, order, signed=True)), 0, 0
        elif row == 19:
            ms = int.from_bytes(raw, order, signed=True)
            moment = epoch + datetime.timedelta(milliseconds=ms)
            digits, fraction = 3, ms % 1000
            moment = moment.replace(microsecond=0)
        else:
            ticks = int.from_bytes(raw, order)
            moment = datetime.datetime(1601, 1, 1) + datetime.timedelta(seconds=ticks // 10**7)
            digits, fraction = 7, ticks % 10**7
        want = iso(moment, digits, fraction)
    except OverflowError:
        want = "outside the years 1 to 9999"
    expect(shown == want, f"{what}: {shown!r}, datetime says {want!r}")


hexes = values()
for little in (False, True):
    table = rows(["--little"] if little else [], hexes)
    endian = ["--endian", "little" if little else "big"]
    for hexv in hexes:
        name = f"{hexv} {'little' if little else 'big'}"
        low = bytes.fromhex(hexv)[-1:]
        for row, signed in ((0, True), (1, False)):
            checked["struct"] += 1
            want = str(int.from_bytes(low, "big", signed=signed))
            expect(table[(hexv, row)] == want, f"{name} row {row}: {table[(hexv, row)]!r}")
        for row, (clause, width) in INT_ROWS.items():
            agrees_with_command(table[(hexv, row)], clause, hexv[-2 * width:], endian,
                                f"{name} row {row}")
        for row in IEEE_ROWS:
            check_ieee(table[(hexv, row)], hexv, row, little, f"{name} row {row}")
            width = IEEE_ROWS[row][1]
            shown = table[(hexv, row)].removesuffix(" (subnormal)")
            clause = "COMP-1" if width == 4 else "COMP-2"
            options = ["--float", "ieee", *endian]
            # The command's JSON has no NaN nor infinity: it says null, the inspector names them.
            if row == 8 or "N" in shown or "inf" in shown:
                pass
            elif shown == "-0":
                minus_zero_agrees(clause, hexv[-2 * width:], options, f"{name} row {row}")
            else:
                agrees_with_command(shown, clause, hexv[-2 * width:], options,
                                    f"{name} row {row} as the command's IEEE")
        for row in TIME_ROWS:
            check_time(table[(hexv, row)], hexv, row, little, f"{name} row {row}")
        if not little:
            for row, clause in IBM_ROWS.items():
                width = 4 if row == 11 else 8
                agrees_with_command(table[(hexv, row)], clause, hexv[-2 * width:], [],
                                    f"{name} row {row}")
            agrees_with_command(table[(hexv, 13)], "S9(15) COMP-3", hexv, [], f"{name} packed")
            agrees_with_command(table[(hexv, 14)], "S9(8)", hexv, [], f"{name} zoned EBCDIC")
            agrees_with_command(table[(hexv, 15)], "S9(8)", hexv, ["--encoding", "ascii"],
                                f"{name} zoned ASCII")
            agrees_with_command(table[(hexv, 23)], "X(8)", hexv, ["--trim", "none"],
                                f"{name} EBCDIC text")

scaled = rows(["--scale", "2"], hexes)
for hexv in hexes:
    agrees_with_command(scaled[(hexv, 13)], "S9(13)V99 COMP-3", hexv, [], f"{hexv} packed, scale 2")
    agrees_with_command(scaled[(hexv, 14)], "S9(6)V99", hexv, [], f"{hexv} zoned, scale 2")

for failure in failures[:40]:
    print("FAIL", failure)
print(f"checked {checked['command']} rows against the command, {checked['struct']} against "
      f"struct, {checked['datetime']} against datetime")
total = sum(checked.values())
print(f"{total - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
