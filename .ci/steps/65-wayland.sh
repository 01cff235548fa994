#!/usr/bin/env bash
# Tavrel natively on Wayland, with a D-Bus session and at-spi2-core. Under weston's headless
# backend, tools/wayland_check.py starts the program with Qt's wayland platform and checks that
# its toplevel "Tavrel" has the desktop entry's id as app_id, and that a message box and the
# About box open as its children (through AT-SPI: weston's headless seat has no keyboard). Under
# sway's headless backend, whose seat takes a virtual keyboard, it then uses the keyboard (wtype):
# types pi's double into the hex fields, opens the inspector with Ctrl+I, Tabs through three rows
# that must read it, closes it with Escape, opens and closes it again with Ctrl+I, and ends the
# program with Escape. Screenshots of the states and the sessions' logs go to wayland/ and
# wayland/sway/ in the release build directory. Reuses the release build of the test step.
set -euo pipefail
# shellcheck source=.ci/lib.sh
source "$(dirname "$0")/../lib.sh"
bash tools/deps.sh weston sway wtype grim qt6-wayland dbus dbus-daemon at-spi2-core python3-gi \
    gir1.2-atspi-2.0
need_tavrel
out=$build_dir/wayland
rm -rf "$out"
mkdir -p "$out"
in_session 120 --wayland --keep "$out" -- \
    "$python" tools/wayland_check.py "$tavrel" "$out"
in_session 120 --sway --keep "$out/sway" -- \
    "$python" tools/wayland_check.py --keyboard "$tavrel" "$out/sway"
step_done Wayland
