#!/usr/bin/env bash
# Holds the simplest "the one …" of docs/ARCHITECTURE.md: a second hex-digit table, byte-order
# mark or iconv call in src/ fails here, with the place of the copy.
# Usage: one_of_each.sh SOURCE_DIR
set -uo pipefail
cd "$1/src" || exit 2
failed=0

# only HOME PATTERN WHAT: the extended regular expression may match in HOME (a path under src/)
# and nowhere else under src/.
only() {
    local home=$1 pattern=$2 what=$3 hits
    if hits=$(grep -rnE --include='*.cpp' --include='*.h' --include='*.inc' "$pattern" . |
        grep -v "^\./$home:"); then
        echo "$what is in $home only; another one is here:"
        echo "$hits"
        failed=1
    fi
}

only convert/hex_digits.h '0123456789(ABCDEF|abcdef)' "The hex-digit table"
only convert/hex_digits.h 'IsHexDigit\(char [a-z]+\) *\{' "IsHexDigit"
only convert/utf8.h '\\x[Ee][Ff]\\x[Bb][Bb]\\x[Bb][Ff]|0x[Ee][Ff], *0x[Bb][Bb], *0x[Bb][Ff]' \
    "The byte-order mark"
only convert/utf8.h 'kByteOrderMark *=' "kByteOrderMark"
only convert/iconv_converter.cpp '(^|[^A-Za-z_.>])iconv(_open|_close)?\(' "The iconv call"

exit "$failed"
