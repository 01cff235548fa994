#!/usr/bin/env bash
# Builds fields.cob twice with cobc (default sign, and -fsign=EBCDIC for the overpunch letters)
# and writes one record a line: the number, then as hex pairs its packed field, its zoned ASCII
# field, its overpunched zoned field and that text in code page 037 (the zoned EBCDIC field);
# "-" for the zoned fields of a number beyond eight digits.
# Usage: make_fields.sh COBC SOURCE OUTPUT
set -euo pipefail
cobc=$1 source=$2 output=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cobc" -x -o "$work/plain" "$source"
"$cobc" -x -fsign=EBCDIC -o "$work/overpunch" "$source"
"$work/plain" >"$work/plain.txt"
"$work/overpunch" >"$work/overpunch.txt"

to_ebcdic() {
    local hex=$1 text=""
    [[ $hex == - ]] && { echo -; return; }
    for ((i = 0; i < ${#hex}; i += 2)); do
        text+="\\x${hex:i:2}"
    done
    printf "$text" | iconv -f ASCII -t IBM037 | od -An -v -tx1 | tr -d ' \n' | tr a-f A-F
    echo
}

{
    echo "# number packed zoned_ascii zoned_ascii_overpunch zoned_ebcdic"
    while read -r number packed zoned && read -r number2 packed2 overpunch <&3; do
        if [[ $number != "$number2" || $packed != "$packed2" ]]; then
            echo "the two builds disagree: $number $packed / $number2 $packed2" >&2
            exit 1
        fi
        echo "$number $packed $zoned $overpunch $(to_ebcdic "$overpunch")"
    done <"$work/plain.txt" 3<"$work/overpunch.txt"
} >"$output.tmp"
mv "$output.tmp" "$output"
