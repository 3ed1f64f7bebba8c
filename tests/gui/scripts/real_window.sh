#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts plumdeck on a player under a virtual X server, waits for its window,
# presses Escape in it and reports what happened:
#     window=shown WIDTHxHEIGHT | window=missing
#     exit=STATUS | exit=hung (still running 15 s after Escape; killed)
# Usage: real_window.sh env|options PLUMDECK PLAYER
#   env      the display is named by DISPLAY
#   options  only by the toolkit's options: -platform xcb -display NAME
set -u
exec xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" sh -u -c '
named=$1 gui=$2 player=$3
if [ "$named" = options ]; then
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DISPLAY \
        "$gui" -platform xcb -display "$DISPLAY" "$player" 2>/dev/null &
else
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$gui" "$player" 2>/dev/null &
fi
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Plumdeck 1.0 beta\$" 2>/dev/null | head -n1)
if [ -n "$window" ]; then
    size=$(xdotool getwindowgeometry "$window" | sed -n "s/^ *Geometry: //p")
    echo "window=shown $size"
    # No window manager runs here, so the focus is given to the window
    # directly. The listing runs once the window is painted; keys wait for it.
    sleep 1
    xdotool windowfocus --sync "$window" key Escape
else
    echo window=missing
    kill $app 2>/dev/null
fi
( sleep 15; kill $app 2>/dev/null && echo exit=hung ) &
guard=$!
status=0
wait $app || status=$?
kill $guard 2>/dev/null && echo exit=$status
' sh "$@"
