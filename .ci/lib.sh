# shellcheck shell=bash
# What the CI steps share; each step sources it first. Runs from the repository's root, so a
# step can be started from anywhere, alone or from .ci/run.
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1
step_start=$SECONDS

# Prints how long the step took: step_done NAME.
step_done() {
    echo "$1 step: $((SECONDS - step_start)) s"
}

# Runs a command with its output in LOG; on failure shows the log's end and ends the step:
#   logged LOG COMMAND [ARGS...]
logged() {
    local log="$1"
    shift
    mkdir -p "$(dirname "$log")"
    "$@" >"$log" 2>&1 || { tail -n 100 "$log"; exit 1; }
}

# Configures and builds a preset, the build's output in LOG:
#   build_preset PRESET LOG [cmake --build ARGS...]
build_preset() {
    local preset="$1" log="$2"
    shift 2
    cmake --preset "$preset" >/dev/null
    logged "$log" cmake --build --preset "$preset" -j"$(nproc)" "$@"
}

# The Release program that the desktop checks start, built when a step runs before or
# without the test step.
tavrel=build/release/src/app/tavrel
need_tavrel() {
    [[ -x "$tavrel" ]] || build_preset default build/release/tavrel-build.log --target tavrel
}

# Runs a command in a private headless session (display, D-Bus and AT-SPI buses, see
# tools/headless_session.py for the options) that ends with it, or after SECONDS:
#   in_session SECONDS [--x11 | --wayland] [--openbox] [--keep DIR] -- COMMAND [ARGS...]
in_session() {
    local seconds="$1"
    shift
    timeout -k 10 "$seconds" /usr/bin/python3 tools/headless_session.py "$@"
}
