# shellcheck shell=bash
# What the CI steps share; each step sources it first. Runs from the repository's root, so a
# step can be started from anywhere, alone or from .ci/run.
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1
step_start=$SECONDS

# The three builds of a run (release, asan, fuzz) compile through ccache, its cache kept outside
# the clone, so a run after a small change recompiles only what changed. Paths are hashed
# relative to the clone, so each fresh clone finds what an earlier one compiled.
if [[ -z ${TAVREL_CI_NO_CCACHE:-} ]]; then
    command -v ccache >/dev/null || bash tools/deps.sh ccache
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
    export CCACHE_DIR=${CCACHE_DIR:-/var/cache/tavrel-ci/ccache} CCACHE_BASEDIR=$PWD
    export CCACHE_NOHASHDIR=true CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-4G}
fi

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

# Configures a preset and sets build_dir to its build directory, as CMake itself resolves it
# from CMakePresets.json, and python to the Python that the build found (the system's, which has
# gi: see CMakePresets.json), which runs every Python script of the CI: configure_preset PRESET
build_dir=
python=
configure_preset() {
    local out
    out=$(cmake --preset "$1" 2>&1) || { echo "$out"; exit 1; }
    build_dir=$(sed -n 's/^-- Build files have been written to: //p' <<<"$out" | tail -n 1)
    [[ -d "$build_dir" ]] || { echo "$out"; echo "no build directory for preset $1"; exit 1; }
    python=$build_dir/tools/python3
}

# Configures (see configure_preset) and builds a preset, the build's output in LOG under
# build_dir:
#   build_preset PRESET LOG [cmake --build ARGS...]
build_preset() {
    local preset="$1" log="$2"
    shift 2
    configure_preset "$preset"
    logged "$build_dir/$log" cmake --build --preset "$preset" -j"$(nproc)" "$@"
}

# The Release program that the desktop checks start, brought up to date when a step runs before
# or without the test step.
need_tavrel() {
    build_preset default tavrel-build.log --target tavrel
    tavrel=$build_dir/src/app/tavrel
}

# Runs a command in a private headless session (display, D-Bus and AT-SPI buses, see
# tools/headless_session.py for the options) that ends with it, or after SECONDS; a preset must
# have been configured first, for the Python:
#   in_session SECONDS [--x11 | --wayland] [--openbox] [--keep DIR] -- COMMAND [ARGS...]
in_session() {
    local seconds="$1"
    shift
    timeout -k 10 "$seconds" "$python" tools/headless_session.py "$@"
}
