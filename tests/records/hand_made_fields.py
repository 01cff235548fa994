"""Fields GnuCOBOL cannot write, from their definitions, through `tavrel-cli field`.

Usage: hand_made_fields.py TAVREL_CLI

- IBM hexadecimal floating point (COMP-1, COMP-2): sign bit, 7-bit exponent in excess 64 as a
  power of 16, 24- or 56-bit fraction; IBM's published examples, then random bit patterns (also
  unnormalized ones) whose exact value is computed here with fractions. The printed text must read
  back (rounded to nearest) to that value, with no fewer digits possible.
- BINARY and COMP-5 of 19 to 38 digits: two's complement (or unsigned) in the fewest bytes that
  hold the digits and a sign bit.
- Scaling positions P on packed and binary fields (GnuCOBOL 3.1 moves values into those wrongly).
- IEEE 754 COMP-1/COMP-2 in both byte orders.
- National text (PIC N): random strings through Python's utf-16-be codec, padded with U+0020;
  a half surrogate pair reads as null.
- Double-byte EBCDIC (PIC G, N DISPLAY-1) and mixed PIC X text with shift-out and shift-in:
  random CJK strings through glibc's iconv (`iconv -t IBM930` …), the shift codes taken off
  around the PIC G bytes.

Each table is read (bytes -> value) both by `tavrel-cli field` and by `tavrel-cli records` from a
one-field copybook, and, where the value has one encoding, written back with `field --encode`
(value -> bytes).
"""

import json
import os
import random
import subprocess
import sys
import tempfile
from fractions import Fraction

SHOWN_FAILURES = 20


def run_field(cli, clauses, options, lines):
    command = [cli, "field", *options, clauses]
    result = subprocess.run(command, input="".join(line + "\n" for line in lines).encode(),
                            capture_output=True, check=False)
    out = result.stdout.decode("utf-8", "replace").split("\n")
    if out and out[-1] == "":
        out.pop()
    problem = None
    if result.returncode != 0:
        problem = f"{' '.join(command)}: exit {result.returncode}: " \
                  f"{result.stderr.decode(errors='replace')[:300]}"
    elif len(out) != len(lines):
        problem = f"{' '.join(command)}: {len(out)} lines for {len(lines)} inputs"
    return out, problem


def run_records(cli, clauses, options, lines):
    """The same bytes as records of a copybook holding the one field: the field's JSON text."""
    with tempfile.TemporaryDirectory() as work:
        copybook, data = os.path.join(work, "one.cpy"), os.path.join(work, "one.dat")
        with open(copybook, "w", encoding="ascii") as file:
            # A copybook writes PIC, which the field command may leave out.
            entry = clauses if clauses.startswith(("COMP-1", "COMP-2")) else "PIC " + clauses
            file.write(f"       01  ONE-FIELD.\n           05  F {entry}.\n")
        with open(data, "wb") as file:
            file.write(b"".join(bytes.fromhex(line) for line in lines))
        command = [cli, "records", "--copybook", copybook, *options, data]
        result = subprocess.run(command, capture_output=True, check=False)
    problem = None
    printed = []
    for line in result.stdout.decode("utf-8", "replace").splitlines():
        value = json.loads(line, parse_int=str, parse_float=str).get("F")
        printed.append("null" if value is None else value)
    if result.returncode != 0:
        problem = f"{' '.join(command)}: exit {result.returncode}: " \
                  f"{result.stderr.decode(errors='replace')[:300]}"
    elif len(printed) != len(lines):
        problem = f"{' '.join(command)}: {len(printed)} records for {len(lines)}"
    return printed, problem


class Checks:
    def __init__(self):
        self.count = 0
        self.failures = []

    def table(self, title, cli, clauses, options, rows, judge):
        """rows: (input line, expected); judge(expected, printed) -> problem or None."""
        runs = [("field", run_field)]
        if "--encode" not in options:
            runs.append(("records", run_records))
        for command, run in runs:
            printed, problem = run(cli, clauses, options, [row[0] for row in rows])
            if problem:
                self.failures.append(f"{title}: {problem}")
            for (given, expected), got in zip(rows, printed):
                self.count += 1
                why = judge(expected, got.strip())
                if why:
                    self.failures.append(f"{title} ({command} {clauses} {' '.join(options)}): "
                                         f"{given}: {why}")


def exact_text(expected, got):
    return None if got == expected else f"{expected} expected, got {got}"


def same_hex(expected, got):
    got = got.replace(" ", "").upper()
    return None if got == expected.upper() else f"{expected.upper()} expected, got {got}"


# IBM hexadecimal floating point, from its definition.

def hfp_value(raw, fraction_bits):
    bits = int.from_bytes(raw, "big")
    sign = -1 if bits >> (fraction_bits + 7) else 1
    exponent = (bits >> fraction_bits) & 0x7F
    fraction = bits & ((1 << fraction_bits) - 1)
    return sign * Fraction(fraction, 1 << fraction_bits) * Fraction(16) ** (exponent - 64)


def power16(exponent):
    return Fraction(16) ** exponent


def hfp_nearest(value, fraction_bits):
    """The value of the nearest normalized hexadecimal float, or None when the value is out of
    range or halfway between two (a decimal that reads back only by a tie rule is not counted)."""
    if value == 0:
        return Fraction(0)
    sign, magnitude = (-1, -value) if value < 0 else (1, value)
    # 16^(e-65) <= magnitude < 16^(e-64), from the bit lengths, then corrected.
    exponent = 65 + (magnitude.numerator.bit_length() - magnitude.denominator.bit_length()) // 4
    while magnitude >= power16(exponent - 64):
        exponent += 1
    while magnitude < power16(exponent - 65):
        exponent -= 1
    scaled = magnitude / power16(exponent - 64) * (1 << fraction_bits)
    whole, rest = divmod(scaled.numerator, scaled.denominator)
    if 2 * rest == scaled.denominator:
        return None  # halfway: which neighbour it reads back to depends on the tie rule
    if 2 * rest > scaled.denominator:
        whole += 1
    if whole == 1 << fraction_bits:
        whole, exponent = whole >> 4, exponent + 1
    if not 0 <= exponent <= 127:
        return None
    return sign * Fraction(whole, 1 << fraction_bits) * power16(exponent - 64)


def decimal_candidates(value, digits):
    """The decimals of so many significant digits nearest the value, below and above."""
    magnitude = abs(value)
    power = 0
    while Fraction(10) ** power <= magnitude:
        power += 1
    while Fraction(10) ** (power - 1) > magnitude:
        power -= 1
    unit = Fraction(10) ** (power - digits)
    low = (magnitude / unit).numerator // (magnitude / unit).denominator
    sign = -1 if value < 0 else 1
    return [sign * low * unit, sign * (low + 1) * unit]


def fewest_digits(value, fraction_bits):
    if value == 0:
        return 1
    target = hfp_nearest(value, fraction_bits)
    for digits in range(1, 40):
        if any(hfp_nearest(c, fraction_bits) == target for c in decimal_candidates(value, digits)):
            return digits
    raise AssertionError(f"no decimal reads back to {value}")


def parse_number(text):
    """A JSON number's exact value, or None."""
    try:
        if "e" in text.lower():
            mantissa, power = text.lower().split("e")
            return Fraction(mantissa) * Fraction(10) ** int(power)
        return Fraction(text)
    except (ValueError, ZeroDivisionError):
        return None


def significant_digits(text):
    mantissa = text.lower().split("e")[0].replace("-", "").replace("+", "").replace(".", "")
    return len(mantissa.strip("0")) or 1


def hfp_judge(fraction_bits):
    def judge(value, got):
        printed = parse_number(got)
        if printed is None:
            return f"{got!r} is no number"
        if hfp_nearest(printed, fraction_bits) != hfp_nearest(value, fraction_bits):
            return f"{got} does not read back to {float(value)!r}"
        want = fewest_digits(value, fraction_bits)
        if significant_digits(got) != want:
            return f"{got} has {significant_digits(got)} significant digits, {want} suffice"
        return None
    return judge


def hfp_tables(checks, cli, rng):
    ibm_examples = [("41100000", "1"), ("C276A000", "-118.625"), ("4019999A", "0.1"),
                    ("00000000", "0"), ("42640000", "100"), ("C1100000", "-1")]
    ibm_examples_8 = [("4110000000000000", "1"), ("C276A00000000000", "-118.625"),
                      ("401999999999999A", "0.1"), ("0000000000000000", "0")]
    # The examples as values: every one of them reads to exactly the number shown, or to its
    # shortest text (0.1).
    checks.table("IBM's COMP-1 examples", cli, "COMP-1", [],
                 [(h, Fraction(v)) for h, v in ibm_examples if v != "0.1"], exact_value)
    checks.table("IBM's COMP-1 examples", cli, "COMP-1", [], [("4019999A", "0.1")], exact_text)
    checks.table("IBM's COMP-2 examples", cli, "COMP-2", [],
                 [(h, Fraction(v)) for h, v in ibm_examples_8 if v != "0.1"], exact_value)
    checks.table("IBM's COMP-2 examples", cli, "COMP-2", [], [("401999999999999A", "0.1")],
                 exact_text)
    checks.table("IBM's examples written", cli, "COMP-1", ["--encode"],
                 [(v, h) for h, v in ibm_examples], same_hex)
    checks.table("IBM's examples written", cli, "COMP-2", ["--encode"],
                 [(v, h) for h, v in ibm_examples_8], same_hex)
    for clauses, size in (("COMP-1", 4), ("COMP-2", 8)):
        fraction_bits = size * 8 - 8
        rows = []
        for n in range(1000):
            # Exponents 0 and 127 left out: a decimal just beyond the range reads back as
            # the conversion's edge rule says, which the definition leaves open.
            exponent = rng.choice([1, 63, 64, 65, 126, rng.randrange(1, 127), rng.randrange(40, 90)])
            if n % 10 == 0:
                # Unnormalized: a leading 0 digit, where the value still has a normalized form.
                exponent = rng.randrange(20, 127)
                fraction = rng.randrange(1, 1 << (fraction_bits - 4))
            else:
                fraction = rng.randrange(1 << (fraction_bits - 4), 1 << fraction_bits)
            bits = (rng.randrange(2) << (size * 8 - 1)) | (exponent << fraction_bits) | fraction
            raw = bits.to_bytes(size, "big")
            rows.append((raw.hex().upper(), hfp_value(raw, fraction_bits)))
        checks.table(f"random {clauses} hexadecimal floats", cli, clauses, [], rows,
                     hfp_judge(fraction_bits))


def exact_value(expected, got):
    printed = parse_number(got)
    return None if printed == expected else f"{expected} expected, got {got}"


# IEEE 754 in both byte orders.

def ieee_tables(checks, cli):
    rows4 = [("3F800000", "1"), ("C2ED4000", "-118.625"), ("3DCCCCCD", "0.1"), ("00000000", "0"),
             ("7F7FFFFF", "3.4028235E38"), ("00000001", "1.0E-45")]
    rows8 = [("3FF0000000000000", "1"), ("C05DA80000000000", "-118.625"),
             ("3FB999999999999A", "0.1"), ("0000000000000001", "5.0E-324")]
    for clauses, rows in (("COMP-1", rows4), ("COMP-2", rows8)):
        for order in ("big", "little"):
            data = [(h if order == "big" else bytes.fromhex(h)[::-1].hex().upper(), Fraction(
                parse_number(v))) for h, v in rows]
            checks.table(f"IEEE {clauses} {order}-endian", cli, clauses,
                         ["--float", "ieee", "--endian", order], data, exact_value)


# BINARY and COMP-5 of 19 to 38 digits.

def binary_width(digits):
    width = 1
    while 1 << (8 * width - 1) <= 10 ** digits - 1:
        width += 1
    return width


def binary_tables(checks, cli, rng):
    widths = {digits: binary_width(digits) for digits in range(19, 39)}
    assert widths[19] == 9 and widths[20] == 9 and widths[37] == 16 and widths[38] == 16
    for digits, width in widths.items():
        top = 10 ** digits - 1
        for signed in (True, False):
            values = [0, 1, top, top // 2, 10 ** (digits - 1)]
            values += [rng.randrange(top + 1) for _ in range(40)]
            values += [rng.randrange(10 ** rng.randrange(1, digits)) for _ in range(10)]
            if signed:
                values += [-v for v in values if v] + [-1]
            rows = [(v.to_bytes(width, "big", signed=signed).hex().upper(), str(v)) for v in values]
            picture = f"{'S' if signed else ''}9({digits})"
            checks.table(f"{digits}-digit binary, {width} bytes", cli, f"{picture} COMP", [], rows,
                         exact_text)
            checks.table(f"{digits}-digit binary written", cli, f"{picture} BINARY", ["--encode"],
                         [(v, h) for h, v in rows], same_hex)
            little = [(bytes.fromhex(h)[::-1].hex().upper(), v) for h, v in rows]
            checks.table(f"{digits}-digit native binary, little-endian", cli, f"{picture} COMP-5",
                         ["--endian", "little"], little, exact_text)
            checks.table(f"{digits}-digit native binary, big-endian", cli, f"{picture} COMP-5", [],
                         rows, exact_text)


# Scaling positions on packed and binary fields.

def packed_bytes(digits, value, signed):
    sign = (0xD if value < 0 else 0xC) if signed else 0xF
    text = str(abs(value)).rjust(digits + (1 - digits % 2), "0")
    return bytes.fromhex(text + format(sign, "X")).hex().upper()


def scaled_text(stored, shift):
    """stored x 10^shift as the field prints it: exactly -shift decimal places when shift < 0."""
    negative = stored < 0
    digits = str(abs(stored))
    if shift >= 0:
        text = digits + "0" * shift if stored else "0"
    else:
        places = -shift
        digits = digits.rjust(places + 1, "0")
        text = digits[:-places] + "." + digits[-places:]
    return ("-" if negative and stored else "") + text


def scaled_tables(checks, cli, rng):
    # (clauses, stored digits, power of ten of the stored units, signed, usage)
    cases = [("S9(3)PP COMP-3", 3, 2, True, "packed"), ("SVPP9(3) COMP-3", 3, -5, True, "packed"),
             ("PPP99 COMP-3", 2, -5, False, "packed"), ("S9(5)PPP PACKED-DECIMAL", 5, 3, True,
                                                        "packed"),
             ("S99PPP COMP", 2, 3, True, "binary"), ("9(6)PP BINARY", 6, 2, False, "binary"),
             ("SVP9(3) COMP-4", 3, -4, True, "binary")]
    for clauses, digits, shift, signed, usage in cases:
        values = [0, 1, 10 ** digits - 1] + [rng.randrange(10 ** digits) for _ in range(30)]
        if signed:
            values += [-v for v in values if v]
        rows = []
        for v in values:
            if usage == "packed":
                raw = packed_bytes(digits, v, signed)
            else:
                raw = v.to_bytes(binary_width_ibm(digits), "big", signed=signed).hex().upper()
            rows.append((raw, scaled_text(v, shift)))
        checks.table(f"scaled {usage}", cli, clauses, [], rows, exact_text)


def binary_width_ibm(digits):
    return 2 if digits <= 4 else 4 if digits <= 9 else 8


def text_judge(expected, got):
    """A text as `field` prints it (a JSON string) or as `records` gives it (the value)."""
    if expected is None:
        return None if got == "null" else f"null expected, got {got}"
    if got == expected or got == json.dumps(expected, ensure_ascii=False):
        return None
    return f"{expected!r} expected, got {got!r}"


def random_text(rng, alphabet, length):
    return "".join(rng.choice(alphabet) for _ in range(length))


# National text: UTF-16 big-endian, as Python's codec writes it.

NATIONAL_ALPHABET = ["A", "z", "0", "-", "\u00e4", "\u00df", "\u20ac", "\u4e00", "\u65e5",
                     "\u3042", "\U0001F600", "\U00020BB7", "\ud55c", " "]


def national_tables(checks, cli, rng):
    units = 12
    rows = []
    for _ in range(60):
        text = random_text(rng, NATIONAL_ALPHABET, rng.randrange(0, 7)).strip(" ")
        raw = text.encode("utf-16-be")
        raw += " ".encode("utf-16-be") * (units - len(raw) // 2)
        rows.append((raw.hex().upper(), text))
    checks.table("national", cli, f"N({units})", [], rows, text_judge)
    # Half a pair, high or low: the field is null (a record's field; `field` refuses the line).
    halves = [("0041" + half + "0042" + "0020" * (units - 3), None) for half in ("D83D", "DE00")]
    printed, problem = run_records(cli, f"N({units})", [], [row[0] for row in halves])
    checks.count += len(halves)
    if problem or printed != ["null", "null"]:
        checks.failures.append(f"national half pairs: {problem or printed}")
    checks.table("national written", cli, f"N({units})", ["--encode"],
                 [(text, raw) for raw, text in rows if text is not None], same_hex)


# Double-byte EBCDIC: glibc's iconv writes each string framed by shift-out and shift-in.

DBCS_PAGES = {"930": "\u4e00\u4e8c\u65e5\u672c\u8a9e\u30c6\u30ad\u30b9\u30c8\u3042\u3000",
              "939": "\u4e00\u4e8c\u65e5\u672c\u8a9e\u30c6\u30ad\u30b9\u30c8\u3042\u3000",
              "1390": "\u4e00\u4e8c\u65e5\u672c\u8a9e\u30c6\u30ad\u30b9\u30c8\u3000",
              "1399": "\u4e00\u4e8c\u65e5\u672c\u8a9e\u30c6\u30ad\u30b9\u30c8\u3000",
              "933": "\ud55c\uad6d\uc5b4\u4e00\u3000",
              "935": "\u4e2d\u6587\u7b80\u4f53\u4e00\u3000",
              "937": "\u4e2d\u6587\u7e41\u9ad4\u4e00\u3000"}


def iconv_bytes(page, text):
    return subprocess.run(["iconv", "-f", "UTF-8", "-t", f"IBM{page}"], input=text.encode(),
                          capture_output=True, check=True).stdout


def dbcs_tables(checks, cli, rng):
    for page, alphabet in DBCS_PAGES.items():
        pairs, rows, written = 8, [], []
        for _ in range(25):
            text = random_text(rng, alphabet, rng.randrange(1, pairs + 1))
            raw = iconv_bytes(page, text)
            assert raw[0] == 0x0E and raw[-1] == 0x0F, f"IBM{page}: {raw.hex()} is not framed"
            raw = raw[1:-1] + b"\x40\x40" * (pairs - (len(raw) - 2) // 2)
            shown = text.strip("\u3000")
            rows.append((raw.hex().upper(), shown))
            if shown == text:
                written.append((text, raw.hex().upper()))
        options = ["--ebcdic-cp", page]
        checks.table(f"DBCS {page}", cli, f"G({pairs})", options, rows, text_judge)
        checks.table(f"DBCS {page}", cli, f"N({pairs}) DISPLAY-1", options, rows, text_judge)
        checks.table(f"DBCS {page} written", cli, f"G({pairs})", [*options, "--encode"], written,
                     same_hex)
        # Mixed text: single bytes and double-byte runs, as iconv switches between them.
        width, mixed = 24, []
        for _ in range(25):
            text = "".join(rng.choice(["AB", "x1", alphabet[0], alphabet[1:3], "-"])
                           for _ in range(rng.randrange(1, 5)))
            raw = iconv_bytes(page, text)
            if len(raw) <= width:
                mixed.append(((raw + b"\x40" * (width - len(raw))).hex().upper(), text))
        checks.table(f"mixed {page}", cli, f"X({width})", options, mixed, text_judge)


def main():
    cli = sys.argv[1]
    rng = random.Random(20261215)
    checks = Checks()
    hfp_tables(checks, cli, rng)
    ieee_tables(checks, cli)
    binary_tables(checks, cli, rng)
    scaled_tables(checks, cli, rng)
    national_tables(checks, cli, rng)
    dbcs_tables(checks, cli, rng)
    for failure in checks.failures[:SHOWN_FAILURES]:
        print(failure)
    if len(checks.failures) > SHOWN_FAILURES:
        print(f"... and {len(checks.failures) - SHOWN_FAILURES} more")
    print(f"hand-made fields: {checks.count} values compared, {len(checks.failures)} failures")
    return 1 if checks.failures or checks.count == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
