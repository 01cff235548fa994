#!/usr/bin/env bash
# Instructions of one user action of the keystroke benchmark, counted by callgrind, so that a
# loaded machine does not move them: the action's own handling (what the benchmark times) and
# the whole of it with the repaint and the events it leaves. Each case runs twice, with two
# counts of actions; the difference divided out leaves the one-time costs (fonts loaded for a
# new glyph, the first layout) out.
# Usage: bash bench/keystroke_instructions.sh [benchmark filter (default type/hex)] [build directory]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
filter=${1:-type/hex}
build=${2:-build/release}
cd "$here/.."
bench=$(realpath "$build/bench/tavrel_keystroke_bench")
command -v valgrind >/dev/null || bash tools/deps.sh valgrind
few=20
many=60

# Instructions for n actions: inside the actions (the timed part) and in the whole run.
count() {
    local name=$1 n=$2 out
    out=$(mktemp -d)
    QT_QPA_PLATFORM=offscreen TAVREL_BENCH_ITERATIONS=$n valgrind --tool=callgrind \
        --callgrind-out-file="$out/all" "$bench" --benchmark_filter="^$name/iterations:$n/manual_time\$" >/dev/null 2>&1
    QT_QPA_PLATFORM=offscreen TAVREL_BENCH_ITERATIONS=$n valgrind --tool=callgrind \
        --callgrind-out-file="$out/action" --toggle-collect="$action" \
        "$bench" --benchmark_filter="^$name/iterations:$n/manual_time\$" >/dev/null 2>&1
    for f in action all; do
        callgrind_annotate "$out/$f" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
    done
    rm -rf "$out"
}
# The benchmark's actions are std::function<void()> objects made in its own anonymous namespace.
action='std::_Function_handler<void ()*(anonymous namespace)::*_M_invoke*'

names=$(QT_QPA_PLATFORM=offscreen "$bench" --benchmark_list_tests --benchmark_filter="$filter" 2>/dev/null |
    sed 's|/manual_time$||')
printf '%-44s %12s %12s\n' "case" "action" "with repaint"
for name in $names; do
    read -r -d '' a1 a2 < <(count "$name" "$few") || true
    read -r -d '' b1 b2 < <(count "$name" "$many") || true
    printf '%-44s %12d %12d\n' "$name" $(((b1 - a1) / (many - few))) \
        $(((b2 - a2) / (many - few)))
done
