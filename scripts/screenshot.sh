#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the window, as it looks once it has listed the demo player, to
# docs/screenshot.png. It draws offscreen, so no display is needed.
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
