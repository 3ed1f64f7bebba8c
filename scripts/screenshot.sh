#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the window, as it looks once it has listed the demo player, to
# docs/screenshot.png, and as a restore that left a song out (its name too
# long for the player) leaves it, to docs/screenshot-left-out.png. It draws
# offscreen, so no display is needed.
# Usage: scripts/screenshot.sh [BUILD_DIR]   (default: build, configured when missing)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
case $build in /*) ;; *) build=$(pwd)/$build ;; esac
cd "$top"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target plumdeck-screenshot >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/plumdeck.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
scripts/make-demo-player.sh "$work/IPOD" >/dev/null
mkdir -p docs
QT_QPA_PLATFORM=offscreen "$build/app/plumdeck-screenshot" "$work/IPOD" docs/screenshot.png
echo "docs/screenshot.png"
long="$work/IPOD/Music/Live Recordings, Complete and Unabridged, With Every Encore"
mkdir -p "$long/Disc One of Two"
: > "$long/Disc One of Two/01 Overture to the Evening, Played Slowly While the Audience Finds Their Seats, Then Faster and Faster Until the Whole Hall Claps Along, Stands Up and Sings the Final Chorus Together.mp3"
QT_QPA_PLATFORM=offscreen "$build/app/plumdeck-screenshot" --after-restore "$work/IPOD" \
    docs/screenshot-left-out.png
echo "docs/screenshot-left-out.png"
