#!/usr/bin/env bash
# Start-up of Tavrel against the bare dialog of bench/floor, under Xvfb with openbox: the
# time from starting the program to its window being mapped and viewable, and its resident
# memory one second later. The two programs alternate; medians and ratios at the end.
# Usage: bash bench/startup.sh [runs (default 9)] [build directory (default build/release)]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
build=${2:-build/release}
tavrel=$build/src/app/tavrel
floor=$build/bench/tavrel_floor

bash tools/deps.sh openbox x11-utils
if [[ ! -x $tavrel || ! -x $floor ]]; then
    if [[ $build == build/release ]]; then
        cmake --preset default >/dev/null
    else
        cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    fi
    cmake --build "$build" -j"$(nproc)" --target tavrel tavrel_floor >/dev/null
fi

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
app_pid=""
cleanup() {
    for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
        if [[ -n $pid ]]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, then a window manager on it.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.05
done
display=$(cat "$work/display")
if [[ -z $display ]]; then
    echo "Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=":$display"
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Starts the program, waits for its window titled $2 to be viewable; prints the milliseconds
# that took and the resident kilobytes one second after.
measure() {
    local program=$1 title=$2 start end rss
    start=$EPOCHREALTIME
    "$program" >/dev/null 2>&1 &
    app_pid=$!
    until [[ $(xwininfo -name "$title" 2>/dev/null) == *IsViewable* ]]; do
        if ! kill -0 "$app_pid" 2>/dev/null; then
            echo "$program ended before its window was shown" >&2
            exit 1
        fi
    done
    end=$EPOCHREALTIME
    sleep 1
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status")
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    awk -v s="$start" -v e="$end" -v r="$rss" 'BEGIN { printf "%.1f %d\n", (e - s) * 1000, r }'
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One pair first that is not counted: it fills the file and font caches.
measure "$tavrel" Tavrel >/dev/null
measure "$floor" tavrel-floor >/dev/null

printf '%4s %12s %12s %14s %14s\n' run tavrel_ms floor_ms tavrel_rss_kB floor_rss_kB
: >"$work/tavrel"
: >"$work/floor"
for ((run = 1; run <= runs; ++run)); do
    read -r t_ms t_rss < <(measure "$tavrel" Tavrel)
    read -r f_ms f_rss < <(measure "$floor" tavrel-floor)
    echo "$t_ms $t_rss" >>"$work/tavrel"
    echo "$f_ms $f_rss" >>"$work/floor"
    printf '%4d %12s %12s %14s %14s\n' "$run" "$t_ms" "$f_ms" "$t_rss" "$f_rss"
done

t_ms=$(cut -d' ' -f1 "$work/tavrel" | median)
f_ms=$(cut -d' ' -f1 "$work/floor" | median)
t_rss=$(cut -d' ' -f2 "$work/tavrel" | median)
f_rss=$(cut -d' ' -f2 "$work/floor" | median)
awk -v t="$t_ms" -v f="$f_ms" -v tr="$t_rss" -v fr="$f_rss" -v n="$runs" 'BEGIN {
    printf "start-up to mapped window, median of %d: tavrel %.1f ms, floor %.1f ms, ratio %.2f\n",
        n, t, f, t / f
    printf "resident memory after 1 s, median: tavrel %.1f MB, floor %.1f MB, difference %+.1f MB\n",
        tr / 1024, fr / 1024, (tr - fr) / 1024
}'
