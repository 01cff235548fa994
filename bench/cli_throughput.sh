#!/usr/bin/env bash
# tavrel-cli end to end: 1,000,000 decimal numbers from standard input to JSON Lines on
# standard output, on one core (taskset), against bench/cli_json.py doing the same with the
# Python standard library. Both outputs must be identical. Prints values per second (best of
# the runs) and the ratio.
# Usage: bash bench/cli_throughput.sh [runs (default 5)] [build directory (default build/release)]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
build=${2:-build/release}
cli=$build/src/cli/tavrel-cli
count=1000000

if [[ ! -x $cli ]]; then
    if [[ $build == build/release ]]; then
        cmake --preset default >/dev/null
    else
        cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    fi
    cmake --build "$build" -j"$(nproc)" --target tavrel-cli >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Random 64-bit numbers of every length, the same on every run.
python3 -c "
import random
r = random.Random(13)
print('\n'.join(str(r.getrandbits(64) >> r.randrange(64)) for _ in range($count)))
" >"$work/numbers"
# Every byte as a view's inner character and as byte 0, with its descriptions.
for b in $(seq 0 255); do echo $((b * 257)); done | "$cli" --json >"$work/table.jsonl"

# Best of the runs, in seconds, of one command on core 0.
best() {
    local best_time=""
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s.%N)
        taskset -c 0 "$@" <"$work/numbers" >"$work/out"
        end=$(date +%s.%N)
        best_time=$(python3 -c "t = $end - $start; b = '$best_time'; print(min(t, float(b)) if b else t)")
    done
    echo "$best_time"
}

cli_time=$(best "$cli" --json)
cp "$work/out" "$work/cli.jsonl"
py_time=$(best python3 bench/cli_json.py "$work/table.jsonl")
if ! cmp -s "$work/out" "$work/cli.jsonl"; then
    echo "the Python script's JSON differs from tavrel-cli's" >&2
    cmp "$work/out" "$work/cli.jsonl" >&2 || true
    exit 1
fi
python3 - "$cli_time" "$py_time" "$count" "$(wc -c <"$work/cli.jsonl")" <<'PY'
import sys
cli, py, count, size = float(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
print(f"values: {count}, JSON Lines: {size / 1e6:.0f} MB, identical output")
print(f"tavrel-cli --json: {cli:.3f} s, {count / cli:,.0f} values/s")
print(f"cli_json.py:       {py:.3f} s, {count / py:,.0f} values/s")
print(f"ratio: {py / cli:.1f}x")
PY
