#!/usr/bin/env bash
# Writes pictures of the main window, the inspector and the About box for looking at layouts:
#   tools/screenshots.sh [OUT_DIR] [BUILD_DIR]
# at 1x, 1.5x and 2x, with a 14 pt font, in a dark palette, and the inspector and the About box
# likewise.
# Draws offscreen: needs no X server. Defaults: screenshots/ and the default preset's build.
set -euo pipefail
out=$(realpath -m "${1:-screenshots}")
if [[ -n "${2:-}" ]]; then
    build=$(realpath -m "$2")
else
    # shellcheck source=.ci/lib.sh
    source "$(dirname "$0")/../.ci/lib.sh"
    configure_preset default
    build=$build_dir
fi
shot="$build/tools/tavrel_screenshot"
[[ -x "$shot" ]] || { echo "no $shot: build the project first (tools/test.sh)" >&2; exit 1; }
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
take() {
    local name="$1"
    shift
    env "$@" "$shot" "$out/$name.png" ${FLAGS:-} 2>/dev/null || { echo "failed: $name" >&2; exit 1; }
    echo "$out/$name.png"
}
take main-1x
take main-2x QT_SCALE_FACTOR=2
take main-1.5x QT_SCALE_FACTOR=1.5
FLAGS="--font 14" take main-font14
FLAGS=--dark take main-dark
FLAGS=--dark take main-dark-2x QT_SCALE_FACTOR=2
FLAGS=--about take about-1x
FLAGS=--about take about-2x QT_SCALE_FACTOR=2
FLAGS="--about --font 14" take about-font14
FLAGS="--about --dark" take about-dark
FLAGS=--inspector take inspector-1x
FLAGS=--inspector take inspector-2x QT_SCALE_FACTOR=2
FLAGS="--inspector --font 14" take inspector-font14
FLAGS="--inspector --dark" take inspector-dark
FLAGS="--inspector --dark" take inspector-dark-2x QT_SCALE_FACTOR=2
