#!/usr/bin/env bash
# Builds Tavrel in Release and starts it.
set -euo pipefail
# shellcheck source=.ci/lib.sh
source "$(dirname "$0")/../.ci/lib.sh"
bash tools/deps.sh
need_tavrel
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display found: Tavrel needs an X11 or Wayland session (or ssh -X from one)." >&2
    echo "docs/window.md, section 'Without a display', lists what works without one." >&2
    exit 1
fi
exec "$tavrel"
