#!/usr/bin/env bash
# tavrel-cli end to end, reading 1,000,000 decimal numbers from standard input, on one core
# (taskset -c 0): --only value, --only hex, --only int and --json, each beside the Python
# standard library doing the same job (bench/cli_only.py, bench/cli_json.py; their outputs must
# be identical to the command's) and GNU numfmt reading and printing each number back (its
# identity conversion, numfmt --invalid=ignore: the nearest job numfmt can do, closest to
# --only int); then the same numbers read as hexadecimal, after 0x and as --only hex writes them.
# Prints values per second (best of the runs) and the ratios.
# Then the scaling over this machine's cores with GNU parallel --pipepart -k on a larger file,
# whose output must equal one process's output.
# The timed runs write to /dev/null, so that the disk does not set the pace; the comparisons
# write files.
# Usage: bash bench/cli_throughput.sh [runs (default 5)] [build directory (default: the default
#        preset's)]
#        [values for the scaling (default 10000000)]
set -euo pipefail
# shellcheck source=.ci/lib.sh
source "$(dirname "$0")/../.ci/lib.sh"
runs=${1:-5}
large=${3:-10000000}
count=1000000

bash tools/deps.sh python3 parallel

if [[ -n ${2:-} ]]; then
    build=$2
    if [[ ! -x $build/src/cli/tavrel-cli ]]; then
        cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
        cmake --build "$build" -j"$(nproc)" --target tavrel-cli >/dev/null
    fi
    python=$build/tools/python3
else
    build_preset default cli-build.log --target tavrel-cli
    build=$build_dir
fi
# The Python that the build found, as everywhere (see CMakePresets.json).
py=$python
cli=$build/src/cli/tavrel-cli
cli=$(realpath "$cli")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
numbers() {
    # Random 64-bit numbers of every length, the same on every run.
    "$py" -c "
import random
r = random.Random(13)
print('\n'.join(str(r.getrandbits(64) >> r.randrange(64)) for _ in range($1)))
"
}
numbers "$count" >"$work/numbers"
# Every byte as a view's inner character and as byte 0, with its descriptions.
for b in $(seq 0 255); do echo $((b * 257)); done | "$cli" --json >"$work/table.jsonl"

# Best of the runs of one command on core 0 reading file: "wall user system" seconds of the run
# with the least wall-clock time. The machine may be shared, so CPU time is shown beside it.
best() {
    local file=$1
    shift
    local best_line=""
    local TIMEFORMAT='%R %U %S'
    for _ in $(seq "$runs"); do
        local line
        line=$({ time taskset -c 0 "$@" <"$file" >/dev/null 2>/dev/null; } 2>&1)
        best_line=$("$py" -c "
a = '$line'.split(); b = '$best_line'.split()
print(' '.join(a if not b or float(a[0]) < float(b[0]) else b))")
    done
    echo "$best_line"
}

# Both commands must write the same bytes for the numbers.
same() {
    local name=$1
    shift
    "$@" <"$work/numbers" >"$work/other" 2>/dev/null || true
    if ! cmp -s "$work/cli" "$work/other"; then
        echo "$name differs from tavrel-cli" >&2
        cmp "$work/cli" "$work/other" >&2 || true
        exit 1
    fi
}

results=()
for key in value hex int json; do
    if [[ $key == json ]]; then
        args=(--json)
        reference=("$py" bench/cli_json.py "$work/table.jsonl")
    else
        args=(--only "$key")
        reference=("$py" bench/cli_only.py "$key")
    fi
    "$cli" "${args[@]}" <"$work/numbers" >"$work/cli"
    same "python ${reference[1]##*/}" "${reference[@]}"
    results+=("tavrel-cli ${args[*]}|$(best "$work/numbers" "$cli" "${args[@]}")")
    results+=("  ${reference[1]##*/}|$(best "$work/numbers" "${reference[@]}")")
    if [[ $key == int ]]; then
        results+=("  numfmt --invalid=ignore|$(best "$work/numbers" numfmt --invalid=ignore)")
    fi
done

# Hexadecimal inputs: the same numbers after 0x, and as --only hex writes them read back with
# --from hex; both must give the numbers again.
"$cli" --only hex <"$work/numbers" >"$work/hex"
"$py" -c "import sys; [print(hex(int(n))) for n in sys.stdin]" <"$work/numbers" >"$work/0x"
for form in 0x hex; do
    args=(--only value)
    [[ $form == hex ]] && args=(--from hex --only value)
    "$cli" "${args[@]}" <"$work/$form" >"$work/cli"
    # --only value shows a hexadecimal input in hexadecimal: compared as numbers.
    "$py" -c "import sys; sys.exit(list(map(int, open(sys.argv[1]))) !=
        [int(line, 16) for line in open(sys.argv[2])])" "$work/numbers" "$work/cli" ||
        { echo "$form lines do not read back" >&2; exit 1; }
    results+=("tavrel-cli ${args[*]} ($form)|$(best "$work/$form" "$cli" "${args[@]}")")
done

"$py" - "$count" "${results[@]}" <<'PY'
import sys
count = int(sys.argv[1])
rows = [(name, [float(x) for x in times.split()]) for name, times in
        (arg.split("|") for arg in sys.argv[2:])]
print(f"values: {count:,}, one core, best wall time of the runs; outputs identical to Python's")
print(f"{'command':34} {'wall s':>7} {'values/s':>12} {'CPU s':>7} {'values/s (CPU)':>15} "
      f"{'ratio':>6}")
base = None
for name, (wall, user, system) in rows:
    if name.startswith("tavrel-cli"):
        base = wall
    cpu = user + system
    ratio = "" if name.startswith("tavrel-cli") else f"{wall / base:5.1f}x"
    print(f"{name:34} {wall:7.3f} {count / wall:12,.0f} {cpu:7.3f} {count / cpu:15,.0f} "
          f"{ratio:>6}")
print("ratio: the other command's wall time over tavrel-cli's just above it")
PY

# Scaling: one record out per line in lets parallel cut the input at any line end and keep the
# order (-k), so the output equals one process's. --pipepart cuts a file in place, one part per
# job (--block -1), instead of copying every byte through parallel as --pipe does for a stream;
# -k keeps the parts' outputs in its temporary directory, in memory where there is one.
numbers "$large" >"$work/large"
cores=$(nproc)
keep=$work
if [[ -d /dev/shm && -w /dev/shm ]]; then
    keep=$(mktemp -d -p /dev/shm)
    trap 'rm -rf "$work" "$keep"' EXIT
fi
split_run() {
    local jobs=$1
    shift
    parallel --pipepart -a "$input" --block -1 -k -j "$jobs" --tmpdir "$keep" "$cli" "$@"
}
echo
echo "scaling: $large values, GNU parallel --pipepart -k over $cores cores, wall seconds"
for args in "--only value" "--json"; do
    input=$work/numbers
    # shellcheck disable=SC2086
    "$cli" $args <"$input" >"$work/cli"
    # shellcheck disable=SC2086
    split_run "$cores" $args >"$work/other"
    if ! cmp -s "$work/cli" "$work/other"; then
        echo "parallel --pipepart -k $args differs from one process" >&2
        exit 1
    fi
    input=$work/large
    TIMEFORMAT='%R'
    # shellcheck disable=SC2086
    seconds=$({ time "$cli" $args <"$input" >/dev/null; } 2>&1)
    line=$(printf '%-13s one process %.2f s' "$args:" "$seconds")
    for jobs in $(seq 1 "$cores"); do
        # shellcheck disable=SC2086
        seconds=$({ time split_run "$jobs" $args >/dev/null; } 2>&1)
        line+=$(printf ', %d job(s) %.2f s' "$jobs" "$seconds")
    done
    echo "$line"
done
