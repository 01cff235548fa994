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

bash tools/deps.sh python3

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

# Best of the runs of one command on core 0: wall-clock seconds and the CPU seconds (user and
# system) of that run. The machine may be shared, so the CPU time is shown beside the wall time.
best() {
    local best_line=""
    local TIMEFORMAT='%R %U %S'
    for _ in $(seq "$runs"); do
        local line
        line=$({ time taskset -c 0 "$@" <"$work/numbers" >"$work/out"; } 2>&1)
        best_line=$(python3 -c "
a = '$line'.split(); b = '$best_line'.split()
print(' '.join(a if not b or float(a[0]) < float(b[0]) else b))")
    done
    echo "$best_line"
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
cli, py = [float(x) for x in sys.argv[1].split()], [float(x) for x in sys.argv[2].split()]
count, size = int(sys.argv[3]), int(sys.argv[4])
print(f"values: {count}, JSON Lines: {size / 1e6:.0f} MB, identical output")
for name, (wall, user, system) in (("tavrel-cli --json", cli), ("cli_json.py", py)):
    cpu = user + system
    print(f"{name:18} {wall:6.3f} s wall, {count / wall:11,.0f} values/s; "
          f"{cpu:6.3f} s CPU, {count / cpu:11,.0f} values/s")
print(f"ratio (wall): {py[0] / cli[0]:.1f}x")
PY
