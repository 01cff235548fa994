#!/usr/bin/env bash
# Tavrel natively on Wayland: under weston's headless backend and a D-Bus session with
# at-spi2-core, tools/wayland_check.py starts the program with Qt's wayland platform and checks
# that its toplevel "Tavrel" has the desktop entry's id as app_id, and that a message box and
# the About box open as its children. Screenshots of the three states go to
# build/release/wayland/. Reuses build/release from the test step.
set -euo pipefail
start=$SECONDS
bash tools/deps.sh weston qt6-wayland dbus dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
if [[ ! -x build/release/src/app/tavrel ]]; then
    cmake --preset default >/dev/null
    cmake --build --preset default -j"$(nproc)" --target tavrel
fi
out=build/release/wayland
rm -rf "$out"
mkdir -p "$out"

XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
export WAYLAND_DISPLAY=tavrel-ci
unset DISPLAY
# Pixman renders into memory so that screenshots show something; --debug lets
# weston-screenshooter take them.
weston --backend=headless-backend.so --use-pixman --width=1024 --height=640 --idle-time=0 \
    --socket="$WAYLAND_DISPLAY" --debug --log="$out/weston.log" >/dev/null 2>&1 &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null || true; wait "$weston_pid" 2>/dev/null || true
      rm -rf "$XDG_RUNTIME_DIR"' EXIT
for _ in $(seq 100); do
    [[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]] && break
    kill -0 "$weston_pid" 2>/dev/null || { cat "$out/weston.log"; echo "weston did not start"; exit 1; }
    sleep 0.1
done
[[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]] || { cat "$out/weston.log"; echo "no weston socket"; exit 1; }

# The session bus complains that it may not raise its file limit; that is noise here.
timeout 120 dbus-run-session -- \
    /usr/bin/python3 tools/wayland_check.py build/release/src/app/tavrel "$out" \
    2> >(grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' \
        -e 'SpiRegistry daemon is running' >&2)
echo "Wayland step: $((SECONDS - start)) s"
