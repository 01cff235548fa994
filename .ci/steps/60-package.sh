#!/usr/bin/env bash
# Desktop integration and the Debian package: the desktop entry and the AppStream metadata
# validate, CPack builds a .deb, apt installs it, and the installed program maps its window
# under Xvfb with openbox and closes on Alt+F4. Reuses build/release from the test step.
set -euo pipefail
start=$SECONDS
bash tools/deps.sh desktop-file-utils appstream dpkg-dev file xdotool openbox

app_id=io.github.tavrel.Tavrel
desktop-file-validate "packaging/$app_id.desktop"
appstreamcli validate --no-net "packaging/$app_id.metainfo.xml"

cmake --preset default >/dev/null
log=build/release/package-build.log
cmake --build --preset default -j"$(nproc)" >"$log" 2>&1 || { cat "$log"; exit 1; }
rm -f build/release/tavrel_*.deb
(cd build/release && cpack -G DEB >/dev/null)
debs=(build/release/tavrel_*.deb)
((${#debs[@]} == 1)) || { echo "expected one package, got: ${debs[*]}"; exit 1; }
deb="./${debs[0]}"
dpkg-deb --field "$deb" Package Version Section Maintainer Depends
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "$deb" >/dev/null

# What the package put in place is where a desktop looks for it.
for file in /usr/bin/tavrel "/usr/share/applications/$app_id.desktop" \
    "/usr/share/metainfo/$app_id.metainfo.xml" \
    "/usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
    /usr/share/icons/hicolor/{16x16,32x32,48x48,256x256}/apps/"$app_id.png"; do
    [[ -s "$file" ]] || { echo "missing after install: $file"; exit 1; }
done
desktop-file-validate "/usr/share/applications/$app_id.desktop"

# The installed program maps its window; Alt+F4 closes it through the window manager.
xvfb-run -a -s "-screen 0 1280x1024x24" bash tools/with_openbox.sh bash -c '
    /usr/bin/tavrel & pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Tavrel\$" | head -n 1)
    [[ -n "$window" ]] || { echo "no Tavrel window mapped"; kill "$pid"; exit 1; }
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "window $window mapped: ${WIDTH}x${HEIGHT}"
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then echo "tavrel did not close"; kill "$pid"; exit 1; fi
    wait "$pid" && echo "tavrel closed"
'
echo "package step: $((SECONDS - start)) s"
