#!/usr/bin/env python3
"""What a user would otherwise write: decimal numbers from standard input to the JSON Lines of
`tavrel-cli --json`, with the Python standard library alone.

The character views and byte-0 descriptions come from a table of the 256 byte values (written
by bench/cli_throughput.sh from tavrel-cli), so that both produce the same bytes; the rest is
plain formatting. Usage: cli_json.py TABLE.jsonl < numbers > out.jsonl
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
        }) + "\n")
    return status


if __name__ == "__main__":
    sys.exit(main())
