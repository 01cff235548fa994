#!/usr/bin/env bash
# Screen-reader view of the program: under Xvfb, openbox and a D-Bus session with at-spi2-core,
# tools/atspi_check.py lists every control, types into a field and reads the others, steps
# the up-down through its actions and sees an alert. Reuses build/release from the test step.
set -euo pipefail
start=$SECONDS
bash tools/deps.sh dbus dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0 xdotool openbox
if [[ ! -x build/release/src/app/tavrel ]]; then
    cmake --preset default >/dev/null
    cmake --build --preset default -j"$(nproc)" --target tavrel
fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The session bus complains that it may not raise its file limit; that is noise here.
timeout 180 xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- \
    bash tools/with_openbox.sh /usr/bin/python3 tools/atspi_check.py build/release/src/app/tavrel \
    2> >(grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' >&2)
echo "AT-SPI step: $((SECONDS - start)) s"
