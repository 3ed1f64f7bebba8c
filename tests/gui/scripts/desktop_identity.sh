#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The real window names the launcher it belongs to, as docks and compositors
# match them: on X11 its WM_CLASS class is the launcher's StartupWMClass, on
# Wayland its app_id is the launcher's file name without ".desktop". The
# window runs on a virtual X server (Xvfb) and on a headless Weston; what it
# tells the compositor is read from Wayland's own protocol trace.
# Usage: desktop_identity.sh PLUMDECK DESKTOP_FILE MAKE_DEMO_PLAYER
set -eu
gui=$1 desktop=$2 make_player=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/plumdeck-identity.XXXXXX")
weston_pid=""
cleanup() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

launcher=$(basename "$desktop" .desktop)
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$wm_class" ] || fail "$desktop has no StartupWMClass"
"$make_player" "$work/IPOD" >/dev/null

# X11: the window's WM_CLASS is "instance", "class".
seen=$(xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" sh -u -c '
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$1" "$2" 2>/dev/null &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Plumdeck 1.0 beta\$" 2>/dev/null | head -n1)
[ -n "$window" ] && xprop -id "$window" WM_CLASS
kill $app 2>/dev/null
wait $app 2>/dev/null
' sh "$gui" "$work/IPOD") || true
case $seen in
*'WM_CLASS(STRING) = '*) ;;
*) fail "no window on the X server: $seen" ;;
esac
class=$(printf '%s\n' "$seen" | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
[ "$class" = "$wm_class" ] || fail "X11: WM_CLASS is $seen, the launcher's StartupWMClass $wm_class"

# Wayland: the app_id the window sets on its toplevel.
runtime="$work/runtime"
mkdir -m 700 "$runtime"
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=plumdeck-test \
    --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
waited=0
until [ -S "$runtime/plumdeck-test" ]; do
    waited=$((waited + 1))
    [ "$waited" -lt 100 ] || { cat "$work/weston.log" >&2; fail "Weston did not start"; }
    sleep 0.1
done
# The trace goes to stderr; the window stays until timeout ends it.
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=plumdeck-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
    timeout 10 "$gui" "$work/IPOD" >/dev/null 2>"$work/trace" || true
app_id=$(sed -n 's/.*xdg_toplevel@[0-9]*\.set_app_id("\([^"]*\)").*/\1/p' "$work/trace" | tail -n 1)
[ -n "$app_id" ] || { tail -n 20 "$work/trace" >&2; fail "Wayland: the window set no app_id"; }
[ "$app_id" = "$launcher" ] || fail "Wayland: app_id is $app_id, the launcher is $launcher.desktop"
echo "ok: WM_CLASS class $class, app_id $app_id"
