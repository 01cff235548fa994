#!/usr/bin/env bash
# Start-up of Tavrel against the bare dialog of bench/floor, under Xvfb with openbox: the
# time from starting the program to its window being mapped and viewable, and its resident
# memory one second later. Beside it, Tavrel started the same way with its inspector opened by
# Ctrl+I as soon as the main window shows: the time until both windows are viewable (and how
# much of it the opening took), and the memory with both. The runs alternate; medians and
# ratios at the end.
# Usage: bash bench/startup.sh [runs (default 9)] [build directory (default build/release)]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
build=${2:-build/release}
tavrel=$build/src/app/tavrel
floor=$build/bench/tavrel_floor

bash tools/deps.sh openbox x11-utils xdotool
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

# Whether the window titled $1 is viewable; fails when the program ($2) has ended.
viewable() {
    if ! kill -0 "$2" 2>/dev/null; then
        echo "the program ended before its window \"$1\" was shown" >&2
        exit 1
    fi
    [[ $(xwininfo -name "$1" 2>/dev/null) == *IsViewable* ]]
}

# Waits until the window titled $1 is viewable.
wait_viewable() {
    until viewable "$1" "$2"; do :; done
}

# Presses Ctrl+I in the window titled $1 until the window titled $2 is viewable: a window just
# mapped may not take keys yet. A press is repeated only after 3 seconds without the window.
open_with_ctrl_i() {
    local attempt deadline
    for attempt in 1 2 3; do
        xdotool search --onlyvisible --name "^$1\$" windowactivate --sync key ctrl+i >/dev/null 2>&1
        deadline=$((SECONDS + 3))
        while ((SECONDS < deadline)); do
            viewable "$2" "$3" && return 0
        done
    done
    echo "Ctrl+I did not open the window \"$2\"" >&2
    exit 1
}

# Starts the program, waits for its window titled $2 to be viewable; with a third argument,
# then presses Ctrl+I in it and waits for the window titled $3. Prints the milliseconds until
# the last window was viewable, those the second one took from the key, and the resident
# kilobytes one second after.
measure() {
    local program=$1 title=$2 second=${3:-} start shown end rss
    start=$EPOCHREALTIME
    "$program" >/dev/null 2>&1 &
    app_pid=$!
    wait_viewable "$title" "$app_pid"
    shown=$EPOCHREALTIME
    end=$shown
    if [[ -n $second ]]; then
        open_with_ctrl_i "$title" "$second" "$app_pid"
        end=$EPOCHREALTIME
    fi
    sleep 1
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status")
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    awk -v s="$start" -v m="$shown" -v e="$end" -v r="$rss" \
        'BEGIN { printf "%.1f %.1f %d\n", (e - s) * 1000, (e - m) * 1000, r }'
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One round first that is not counted: it fills the file and font caches.
measure "$tavrel" Tavrel >/dev/null
measure "$tavrel" Tavrel Inspector >/dev/null
measure "$floor" tavrel-floor >/dev/null

printf '%4s %12s %14s %10s %10s %14s %14s %12s\n' run closed_ms inspector_ms open_ms floor_ms \
    closed_rss_kB inspector_rss_kB floor_rss_kB
: >"$work/tavrel"
: >"$work/inspector"
: >"$work/floor"
for ((run = 1; run <= runs; ++run)); do
    read -r t_ms _ t_rss < <(measure "$tavrel" Tavrel)
    read -r i_ms o_ms i_rss < <(measure "$tavrel" Tavrel Inspector)
    read -r f_ms _ f_rss < <(measure "$floor" tavrel-floor)
    echo "$t_ms $t_rss" >>"$work/tavrel"
    echo "$i_ms $i_rss $o_ms" >>"$work/inspector"
    echo "$f_ms $f_rss" >>"$work/floor"
    printf '%4d %12s %14s %10s %10s %14s %14s %12s\n' "$run" "$t_ms" "$i_ms" "$o_ms" "$f_ms" \
        "$t_rss" "$i_rss" "$f_rss"
done

t_ms=$(cut -d' ' -f1 "$work/tavrel" | median)
i_ms=$(cut -d' ' -f1 "$work/inspector" | median)
o_ms=$(cut -d' ' -f3 "$work/inspector" | median)
f_ms=$(cut -d' ' -f1 "$work/floor" | median)
t_rss=$(cut -d' ' -f2 "$work/tavrel" | median)
i_rss=$(cut -d' ' -f2 "$work/inspector" | median)
f_rss=$(cut -d' ' -f2 "$work/floor" | median)
awk -v t="$t_ms" -v i="$i_ms" -v o="$o_ms" -v f="$f_ms" -v tr="$t_rss" -v ir="$i_rss" \
    -v fr="$f_rss" -v n="$runs" 'BEGIN {
    printf "start-up to mapped window, median of %d: tavrel %.1f ms, floor %.1f ms, ratio %.2f\n",
        n, t, f, t / f
    printf "with the inspector opened at once (Ctrl+I): %.1f ms to both windows, %.1f ms of it\n", i, o
    printf "from the main window shown to the inspector shown (xdotool starting and pressing the key\n"
    printf "included)\n"
    printf "resident memory after 1 s, median: tavrel %.1f MB, floor %.1f MB, difference %+.1f MB\n",
        tr / 1024, fr / 1024, (tr - fr) / 1024
    printf "resident memory with the inspector open: %.1f MB, %+.1f MB over tavrel without it\n",
        ir / 1024, (ir - tr) / 1024
}'
