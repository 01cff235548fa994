#!/usr/bin/env bash
# Runs a command on the current X display with openbox managing its windows:
#   with_openbox.sh COMMAND [ARGS...]
# Waits until openbox has taken the screen; a window mapped earlier can stay unviewable.
set -euo pipefail
ready="$(mktemp -u)"
openbox --startup "touch $ready" >/dev/null 2>&1 &
openbox_pid=$!
trap 'kill "$openbox_pid" 2>/dev/null || true; rm -f "$ready"' EXIT
for _ in $(seq 200); do
    [[ -e "$ready" ]] && break
    kill -0 "$openbox_pid" 2>/dev/null || { echo "openbox did not start" >&2; exit 1; }
    sleep 0.05
done
[[ -e "$ready" ]] || { echo "openbox did not become ready" >&2; exit 1; }
"$@"
