#!/usr/bin/env bash
# Parts of a large RDW file with and without an index: a generated file of records of
# docs/examples/accounts.cpy (bench/records/generate.py), the index pass (--index-out), then the
# last of 8 parts and the last of 1000 parts, each once without the index (every descriptor word
# before the part is read) and once from it; wall and CPU seconds and the maximum resident
# memory of each, and the parts' outputs compared. The file is written in a temporary directory
# and removed at the end.
# Usage: bash bench/records_index.sh [MB (default 1100)] [build directory (default build/release)]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
megabytes=${1:-1100}
build=${2:-build/release}
cd "$here/.."
cli=$(realpath "$build/src/cli/tavrel-cli")
copybook=$(realpath docs/examples/accounts.cpy)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 bench/records/generate.py "$work/big.rdw" --mb "$megabytes" --format rdw
cat "$work/big.rdw" >/dev/null  # every run from the page cache alike
base=("$cli" records --copybook "$copybook" --format rdw)
format='%e %U %S %M'
measure() {  # name, command...: one table row
    local name=$1
    shift
    /usr/bin/time -o "$work/time" -f "$format" "$@" >"$work/out"
    read -r wall user sys rss <"$work/time"
    printf '| %s | %s | %s | %s |\n' "$name" "$wall" \
        "$(python3 -c "print(f'{$user + $sys:.2f}')")" "$((rss / 1024))"
}
echo "$(stat -c %s "$work/big.rdw") bytes of RDW records"
echo "| run | wall s | CPU s | max RSS MiB |"
echo "|---|---|---|---|"
measure "index pass (--index-out)" "${base[@]}" --index-out "$work/big.idx" "$work/big.rdw"
for part in 8/8 1000/1000; do
    measure "part $part without the index" "${base[@]}" --part "$part" "$work/big.rdw"
    mv "$work/out" "$work/plain"
    measure "part $part from the index" "${base[@]}" --part "$part" --index "$work/big.idx" \
        "$work/big.rdw"
    cmp -s "$work/out" "$work/plain" || { echo "part $part: outputs differ" >&2; exit 1; }
done
