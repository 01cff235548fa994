#!/usr/bin/env python3
"""What a user would otherwise write: decimal numbers from standard input to the JSON Lines of
`tavrel-cli --json`, with the Python standard library alone.

The character views and byte-0 descriptions come from a table of the 256 byte values (written
by bench/cli_throughput.sh from tavrel-cli), so that both produce the same bytes; the rest is
plain formatting and the decimal readings of the value's bytes. Usage:
cli_json.py TABLE.jsonl < numbers > out.jsonl
"""
import json
import sys


def load_tables(path):
    """Per byte: its character inside a view, as byte 0, and both descriptions."""
    inner = {"ansi": [], "oem": [], "ebcdic": []}
    last = {"ansi": [], "oem": [], "ebcdic": []}
    ansi_info, ebcdic_info = [], []
    with open(path, encoding="utf-8") as table:
        for line in table:
            row = json.loads(line)
            for view in inner:
                inner[view].append(row[view][6])
                last[view].append(row[view][7])
            ansi_info.append(row["ansi_info"])
            ebcdic_info.append(row["ebcdic_info"])
    return inner, last, ansi_info, ebcdic_info


# Python's json writes DEL and the C1 codes raw; the command escapes them like the C0 codes.
ESCAPE_C1 = {c: f"\\u{c:04x}" for c in range(0x7F, 0xA0)}


def packed(octets):
    """The bytes as a packed-decimal field: 15 digits and a sign nibble, or None."""
    nibbles = [n for b in octets for n in (b >> 4, b & 0xF)]
    if any(n > 9 for n in nibbles[:15]) or nibbles[15] not in (0xA, 0xB, 0xC, 0xD, 0xE, 0xF):
        return None
    number = int("".join(map(str, nibbles[:15])))
    return str(-number if nibbles[15] in (0xB, 0xD) else number)


def zoned_last_ebcdic(b):
    if (b >> 4) in (0xC, 0xD, 0xF) and (b & 0xF) <= 9:
        return b & 0xF, (b >> 4) == 0xD
    return None


def zoned_last_ascii(b):
    if 0x30 <= b <= 0x39:
        return b - 0x30, False
    if 0x70 <= b <= 0x79:
        return b - 0x70, True
    overpunch = "{ABCDEFGHI}JKLMNOPQR"
    if chr(b) in overpunch:
        index = overpunch.index(chr(b))
        return index % 10, index >= 10
    return None


def zoned(octets, digit_zone, last_digit):
    """The significant bytes as a zoned-decimal field with the sign in the last one, or None."""
    field = octets.lstrip(b"\0")
    if not field or any(b >> 4 != digit_zone or (b & 0xF) > 9 for b in field[:-1]):
        return None
    last = last_digit(field[-1])
    if last is None:
        return None
    number = int("".join(str(b & 0xF) for b in field[:-1]) + str(last[0]))
    return str(-number if last[1] else number)


def main():
    inner, last, ansi_info, ebcdic_info = load_tables(sys.argv[1])
    dumps = json.JSONEncoder(ensure_ascii=False, separators=(",", ":")).encode
    out = sys.stdout
    status = 0
    for number, line in enumerate(sys.stdin, 1):
        text = line.rstrip("\n")
        if not text.isdigit() or int(text) > 0xFFFFFFFFFFFFFFFF:
            print(f"line {number}: not an unsigned 64-bit number: {text!r}", file=sys.stderr)
            status = 2
            continue
        value = int(text)
        octets = value.to_bytes(8, "big")
        o = format(value, "022o")
        d = format(value, "020d")
        h = format(value, "016X")
        views = {
            view: "".join(inner[view][b] for b in octets[:7]) + last[view][octets[7]]
            for view in inner
        }
        out.write(dumps({
            "value": "0x" + h,
            "bin": [format(b, "08b") for b in octets],
            "oct": [o[:6], o[6:14], o[14:]],
            "octbytes": [format(b, "03o") for b in octets],
            "dec": [d[:2], d[2:8], d[8:14], d[14:]],
            "sign": "unsigned",
            "mode": "Binary",
            "hex": [h[:8], h[8:]],
            "ansi": views["ansi"],
            "oem": views["oem"],
            "ebcdic": views["ebcdic"],
            "ansi_info": ansi_info[octets[7]],
            "ebcdic_info": ebcdic_info[octets[7]],
            "int": str(value - (1 << 64) if value >> 63 else value),
            "uint": str(value),
            "packed": packed(octets),
            "zoned_ebcdic": zoned(octets, 0xF, zoned_last_ebcdic),
            "zoned_ascii": zoned(octets, 0x3, zoned_last_ascii),
        }).translate(ESCAPE_C1) + "\n")
    return status


if __name__ == "__main__":
    sys.exit(main())
