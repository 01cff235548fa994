#!/usr/bin/env bash
# The set-up before the first record: `tavrel-cli records --count 0` over a copybook of 200
# fields (bench/records/wide_copybook.py) against `tavrel-cli --version`, which pays only for
# starting the program. CPU milliseconds a run (user + system over many runs, on core 0) and,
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

# CPU milliseconds of one run, on core 0: perf's task clock where perf runs, else the runs' user
# and system time together, divided out (which also counts the shell's forks, alike for both).
cpu_ms() {
    if perf stat -x, -e task-clock true >/dev/null 2>&1; then
        taskset -c 0 perf stat -x, -e task-clock -r "$runs" "$@" 2>&1 >/dev/null |
            awk -F, '/task-clock/ { printf "%.2f", $1 }'
        return
    fi
    local TIMEFORMAT='%U %S' line
    line=$({ time taskset -c 0 bash -c 'for ((i = 0; i < $0; ++i)); do "$@" >/dev/null; done' \
        "$runs" "$@"; } 2>&1)
    awk -v line="$line" -v n="$runs" 'BEGIN { split(line, t, " "); printf "%.2f", (t[1] + t[2]) * 1000 / n }'
}
instructions() {
    if ! command -v valgrind >/dev/null; then
        echo "-"
        return
    fi
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        awk '/refs:/ { gsub(",", "", $NF); print $NF }'
}

setup_ms=$(cpu_ms "${setup[@]}")
version_ms=$(cpu_ms "${version[@]}")
setup_ir=$(instructions "${setup[@]}")
version_ir=$(instructions "${version[@]}")
printf 'set-up of a copybook of %s fields, %s runs each, core 0\n' "$fields" "$runs"
printf '%-34s %14s %12s\n' "" "instructions" "CPU ms/run"
printf '%-34s %14s %12s\n' "records --count 0" "$setup_ir" "$setup_ms"
printf '%-34s %14s %12s\n' "--version" "$version_ir" "$version_ms"
awk -v a="$setup_ir" -v b="$version_ir" -v x="$setup_ms" -v y="$version_ms" 'BEGIN {
    printf "%-34s %14s %12.2f\n", "set-up (the difference)", (a == "-" ? "-" : a - b), x - y
}'
