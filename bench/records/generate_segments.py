"""Writes batches of records of docs/examples/shipments.cpy as a z/OS program would (EBCDIC 037
text and zoned digits, big-endian binaries): a header, BATCH details, a trailer with the batch's
count and total. The same file on every run.

Usage: generate_segments.py OUTPUT (--mb M | --records N) [--batch B (default 200)]

4096 distinct details are made, then written in a scrambled order until the size is reached.
"""

import argparse
import random

from generate import binary, packed, text, zoned

POOL = 4096
CARRIERS = ["Nordpost", "Rápido Envíos", "Überland Cargo", "Île Express", "Kraków Kurier"]
PLACES = ["Zürich", "São Paulo", "Kraków", "New York", "Malmö", "Reykjavík", "Köln", "Paris",
          "Tromsø", "Lyon", "Cádiz", "Osaka", "Leeds", "Ålesund", "Graz", "Île-de-France"]
NAMES = ["Anna Müller", "José García", "Zoë Dubois", "Kenji Tanaka", "Søren Nørgaard",
         "Mary O'Brien", "Raúl Núñez", "Olga Weiß"]


def header(rng, batch):
    return (text("HD", 2) + zoned(batch % 10 ** 6, 6, signed=False) +
            text(rng.choice(CARRIERS), 20) +
            zoned(20260000 + rng.randrange(1, 13) * 100 + rng.randrange(1, 29), 8, signed=False) +
            text(rng.choice(PLACES), 12) + text("", 49))


def detail(rng):
    cents = rng.randrange(-10 ** 6, 10 ** 8)
    return cents, (zoned(rng.randrange(10 ** 12), 12, signed=False) +
                   packed(rng.randrange(10 ** 7), 8) + packed(cents, 9) +
                   binary(rng.randrange(-999, 10 ** 4), 2) + text(rng.choice(PLACES), 24) +
                   text(rng.choice(NAMES), 24) + zoned(rng.randrange(-10 ** 10, 10 ** 11), 11) +
                   packed(rng.randrange(10 ** 11), 11))


def trailer(batch, count, total):
    return (text("TR", 2) + zoned(batch % 10 ** 6, 6, signed=False) +
            packed(count, 7, signed=False) + packed(total, 13) + text("", 78))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("output")
    size = parser.add_mutually_exclusive_group(required=True)
    size.add_argument("--mb", type=float)
    size.add_argument("--records", type=int)
    parser.add_argument("--batch", type=int, default=200)
    args = parser.parse_args()
    rng = random.Random(2026)
    pool = [detail(rng) for _ in range(POOL)]
    limit = int(args.mb * 1_000_000) if args.mb is not None else None
    written = count = batch = 0
    with open(args.output, "wb") as file:
        chunk = []

        def put(record):
            nonlocal written, count
            chunk.append(record)
            written += len(record)
            count += 1

        def more():
            return written < limit if limit is not None else count < args.records

        while more():
            batch += 1
            put(header(rng, batch))
            total = parcels = 0
            while parcels < args.batch and more():
                cents, body = pool[(count * 2654435761) % POOL]
                put(text("DT", 2) + zoned(batch % 10 ** 6, 6, signed=False) + body)
                total += cents
                parcels += 1
            if more():
                put(trailer(batch, parcels, total))
            if len(chunk) >= 8192:
                file.write(b"".join(chunk))
                chunk.clear()
        file.write(b"".join(chunk))


if __name__ == "__main__":
    main()
