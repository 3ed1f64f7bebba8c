#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes docs/screenshot-windows.png: plumdeck.exe under Wine, started from the
# demo player mapped as removable drive E:, as the program runs on a real
# player, on an X server without a screen (Xvfb). Wine's own desktop window
# draws the caption, the icon and the close box.
# At DPI dots per inch (Wine's LogPixels, 96 unless given) the picture is
# OUTPUT instead (default: docs/screenshot-windows.png at 96 dpi, else
# /tmp/plumdeck-windows-DPIdpi.png).
# Usage: scripts/screenshot-windows.sh [WINDOWS_BUILD_DIR [DPI [OUTPUT]]]
#        (default: build-windows 96)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-windows}
dpi=${2:-96}
if [ "$dpi" = 96 ]; then
    output=${3:-$top/docs/screenshot-windows.png}
else
    output=${3:-${TMPDIR:-/tmp}/plumdeck-windows-${dpi}dpi.png}
fi
case $build in /*) ;; *) build=$(pwd)/$build ;; esac
[ -f "$build/app/win32/plumdeck.exe" ] || { echo "no $build/app/win32/plumdeck.exe: build it first" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/plumdeck-shot.XXXXXX")
display=:$((90 + $$ % 9))
# A prefix of its own, so that a test run in the build's prefix is not disturbed.
export PLUMDECK_WINE_ROOT="$build/wine-screenshot"
xvfb=""
cleanup() {
    "$top/cmake/wine-run.sh" --stop 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

"$top/scripts/make-demo-player.sh" "$work/IPOD" >/dev/null
cp "$build/app/win32/plumdeck.exe" "$work/IPOD/plumdeck.exe"
"$top/cmake/wine-run.sh" --map-drive E: "$work/IPOD"
"$top/cmake/wine-run.sh" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d "$dpi" /f >/dev/null

mkdir -p "$work/fb"
# Room for the window at 192 dpi, twice its size at 96.
size=$((800 * dpi / 96))x$((600 * dpi / 96))
Xvfb "$display" -screen 0 "${size}x24" -fbdir "$work/fb" -nolisten tcp -nocursor >/dev/null 2>&1 &
xvfb=$!
waited=0
until DISPLAY=$display xwininfo -root >/dev/null 2>&1; do
    waited=$((waited + 1))
    [ "$waited" -lt 100 ] || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done

PLUMDECK_WINE_DISPLAY=$display "$top/cmake/wine-run.sh" \
    explorer /desktop=plumdeck,"$size" 'E:\plumdeck.exe' >/dev/null 2>&1 &
# The desktop window comes first; the dialog lists the player once it has
# painted, which takes well under a second: give it a few.
waited=0
until DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep -q 'plumdeck'; do
    waited=$((waited + 1))
    [ "$waited" -lt 300 ] || { echo "the window did not come up" >&2; exit 1; }
    sleep 0.1
done
sleep 4

mkdir -p "$(dirname "$output")"
python3 "$top/scripts/xwdtopng.py" "$work/fb/Xvfb_screen0" "$output" 1
"$top/cmake/wine-run.sh" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d 96 /f >/dev/null 2>&1 || true
"$top/cmake/wine-run.sh" --unmap-drive E: >/dev/null 2>&1 || true
echo "$output"
