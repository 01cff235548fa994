#!/usr/bin/env bash
# GnuCOBOL's fields through the command: each number given to --from packed, zoned_ascii or
# zoned_ebcdic gives cobc's bytes, and cobc's bytes given to --from bytes give the same value.
# Usage: cobol_fields.sh TAVREL_CLI FIELDS (as make_fields.sh writes them)
set -euo pipefail
cli=$1 fields=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# Column 1 is the number; the others are hex pairs, "-" where the field cannot hold it.
check() {
    local notation=$1 column=$2
    grep -v '^#' "$fields" | awk -v c="$column" '$c != "-" { print $1 " " $c }' >"$work/rows"
    if [[ ! -s $work/rows ]]; then
        echo "no $notation fields in $fields" >&2
        failed=1
        return
    fi
    cut -d' ' -f1 "$work/rows" >"$work/numbers"
    cut -d' ' -f2 "$work/rows" >"$work/bytes"
    # Every field is eight bytes long, as the value's hex group.
    "$cli" --from "$notation" --only hex <"$work/numbers" | tr -d ' ' >"$work/encoded"
    if ! diff "$work/bytes" "$work/encoded" >&2; then
        echo "$notation: the numbers do not give cobc's bytes" >&2
        failed=1
    fi
    "$cli" --from bytes --only value <"$work/bytes" >"$work/read"
    "$cli" --from "$notation" --only value <"$work/numbers" >"$work/written"
    if ! diff "$work/read" "$work/written" >&2; then
        echo "$notation: cobc's bytes and the numbers give different values" >&2
        failed=1
    fi
}

check packed 2
check zoned_ascii 3
check zoned_ebcdic 5
exit "$failed"
