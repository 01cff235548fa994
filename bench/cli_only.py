#!/usr/bin/env python3
"""What a user would otherwise write for `tavrel-cli --only KEY`: decimal numbers from standard
input to one group a line, with the Python standard library alone.

Usage: cli_only.py value|hex|int < numbers > out
"""
import sys

FORMATS = {
    "value": lambda v: f"0x{v:016X}",
    "hex": lambda v: f"{v >> 32:08X} {v & 0xFFFFFFFF:08X}",
    "int": lambda v: str(v - (1 << 64) if v >> 63 else v),
}


def main():
    show = FORMATS[sys.argv[1]]
    out = sys.stdout.write
    status = 0
    for number, line in enumerate(sys.stdin, 1):
        text = line.rstrip("\n")
        if not text.isdigit() or int(text) > 0xFFFFFFFFFFFFFFFF:
            print(f"line {number}: not an unsigned 64-bit number: {text!r}", file=sys.stderr)
            out("\n")
            status = 1
            continue
        out(show(int(text)) + "\n")
    return status


if __name__ == "__main__":
    sys.exit(main())
