#!/usr/bin/env bash
# The set-up before the first record: `tavrel-cli records --count 0` over a copybook of 200
# fields (bench/records/wide_copybook.py) against `tavrel-cli --version`, which pays only for
# starting the program. CPU milliseconds a run (medians of runs of the two in turn, core 0) and,
# when valgrind is there, callgrind's instruction counts, which a loaded machine does not move.
# The difference of the two is what the copybook, the plan and the writer cost.
# Usage: bash bench/records_setup.sh [runs (default 200)] [build directory (default build/release)]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=${1:-200}
build=${2:-build/release}
cd "$here/.."
bash tools/deps.sh python3 util-linux
cli=$build/src/cli/tavrel-cli
if [[ ! -x $cli ]]; then
    cmake --preset default >/dev/null
    cmake --build "$build" -j"$(nproc)" --target tavrel-cli >/dev/null
fi
cli=$(realpath "$cli")
python=${PYTHON:-python3}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copybook=$work/wide.cpy
"$python" "$here/records/wide_copybook.py" "$copybook"
fields=$("$cli" records --copybook "$copybook" --layout | grep -cvE ' group$|^Level|^Record length')
setup=("$cli" records --copybook "$copybook" --count 0 /dev/null)
version=("$cli" --version)
"${setup[@]}" >/dev/null
"${version[@]}" >/dev/null

# CPU milliseconds on core 0, the two commands run in turn so that the machine's load falls on
# both alike: perf's task clock of each run where perf runs, and the medians of the runs and of
# the differences of each pair (a mean of the runs moves by a millisecond with the load). Where
# perf does not run, the runs' user and system time together, divided out (which also counts
# the shell's forks, alike for both).
pair_ms() {
    if perf stat -x, -e task-clock true >/dev/null 2>&1; then
        local i
        for ((i = 0; i < runs; ++i)); do
            for command in setup version; do
                local -n argv=$command
                taskset -c 0 perf stat -x, -e task-clock "${argv[@]}" 2>&1 >/dev/null |
                    awk -F, '/task-clock/ { printf "%s ", $1 }'
            done
            echo
        done | awk '{ a[NR] = $1; b[NR] = $2; d[NR] = $1 - $2 }
            function median(v, n,   i, j, t) {
                for (i = 2; i <= n; ++i) { t = v[i]; for (j = i - 1; j > 0 && v[j] > t; --j) v[j + 1] = v[j]; v[j + 1] = t }
                return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
            }
            END { printf "%.2f %.2f %.2f\n", median(a, NR), median(b, NR), median(d, NR) }'
        return
    fi
    local TIMEFORMAT='%U %S' one two
    one=$({ time taskset -c 0 bash -c 'for ((i = 0; i < $0; ++i)); do "$@" >/dev/null; done' \
        "$runs" "${setup[@]}"; } 2>&1)
    two=$({ time taskset -c 0 bash -c 'for ((i = 0; i < $0; ++i)); do "$@" >/dev/null; done' \
        "$runs" "${version[@]}"; } 2>&1)
    awk -v one="$one" -v two="$two" -v n="$runs" 'BEGIN {
        split(one, p, " "); split(two, q, " ")
        x = (p[1] + p[2]) * 1000 / n; y = (q[1] + q[2]) * 1000 / n
        printf "%.2f %.2f %.2f\n", x, y, x - y
    }'
}
instructions() {
    if ! command -v valgrind >/dev/null; then
        echo "-"
        return
    fi
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        awk '/refs:/ { gsub(",", "", $NF); print $NF }'
}

read -r setup_ms version_ms difference_ms < <(pair_ms)
setup_ir=$(instructions "${setup[@]}")
version_ir=$(instructions "${version[@]}")
printf 'set-up of a copybook of %s fields, %s runs each, in turn, core 0\n' "$fields" "$runs"
printf '%-34s %14s %12s\n' "" "instructions" "CPU ms/run"
printf '%-34s %14s %12s\n' "records --count 0" "$setup_ir" "$setup_ms"
printf '%-34s %14s %12s\n' "--version" "$version_ir" "$version_ms"
awk -v a="$setup_ir" -v b="$version_ir" -v d="$difference_ms" 'BEGIN {
    printf "%-34s %14s %12.2f\n", "set-up (the difference)", (a == "-" ? "-" : a - b), d
}'
