#!/usr/bin/env bash
# Runs the program with no display at all and checks what --help, --version, a mistake and
# Qt's own options do: exit status, stdout and stderr.
set -uo pipefail
tavrel=$1
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failures=0

run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        timeout 20 "$tavrel" "$@" >"$out" 2>"$err"
}

fail() {
    echo "FAIL: $*"
    echo "  stdout: $(head -c 400 "$out")"
    echo "  stderr: $(head -c 400 "$err")"
    failures=$((failures + 1))
}

# name, expected status, expected first line of stdout ('' for none), arguments...
for case in "0|Usage: tavrel [options]|--help" "0|Usage: tavrel [options]|-h" \
    "0|Usage: tavrel [options]|--help-all" "0|tavrel 1.0.1.1|--version" \
    "0|tavrel 1.0.1.1|-v"; do
    IFS='|' read -r status first option <<<"$case"
    run "$option"
    rc=$?
    [[ $rc == "$status" ]] || fail "$option: status $rc, expected $status"
    [[ $(head -n 1 "$out") == "$first" ]] || fail "$option: first line of stdout"
    [[ ! -s $err ]] || fail "$option: stderr not empty"
done

for option in --no-such-option -x stray-argument; do
    run "$option"
    rc=$?
    [[ $rc == 2 ]] || fail "$option: status $rc, expected 2"
    [[ ! -s $out ]] || fail "$option: stdout not empty"
    [[ $(wc -l <"$err") == 2 && $(head -n 1 "$err") == "tavrel: "* &&
        $(tail -n 1 "$err") == "Try 'tavrel --help' for more information." ]] ||
        fail "$option: stderr is not an error line and the hint"
done

# The window itself needs a display: without one the program says so instead of aborting.
empty_runtime=$(mktemp -d)
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$empty_runtime" \
    timeout 20 "$tavrel" >"$out" 2>"$err"
rc=$?
rmdir "$empty_runtime"
[[ $rc == 1 ]] || fail "no display: status $rc, expected 1"
[[ ! -s $out ]] || fail "no display: stdout not empty"
[[ $(head -n 1 "$err") == "tavrel: no display"* ]] || fail "no display: stderr does not say so"

# Qt's own options reach Qt: -platform offscreen lets the window open with no display, so the
# program is still running when the time is up (status 124) instead of refusing or aborting.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 3 "$tavrel" -platform offscreen \
    -style Fusion >"$out" 2>"$err"
rc=$?
[[ $rc == 124 ]] || fail "-platform offscreen -style Fusion: status $rc, expected it to run"
grep -q 'option' "$err" && fail "-platform offscreen -style Fusion: complaint on stderr"

((failures == 0)) && echo "all command-line checks passed"
exit $((failures > 0))
