#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine in a prefix of the build's own, never in
# the user's ~/.wine. The cross build uses it as its emulator, so ctest and
# gtest_discover_tests start every test program through it.
#
# Usage: wine-run.sh PROGRAM.exe [ARG...]   run a program, exit with its status
#        wine-run.sh --map-drive E: FOLDER  make FOLDER the removable drive E:
#        wine-run.sh --unmap-drive E:       remove that drive again
#        wine-run.sh --setup                only create the prefix and start Wine
#        wine-run.sh --stop                 end the prefix's wineserver
#
# PLUMDECK_WINE_ROOT names the folder that holds the prefix, a scratch HOME and
# the lock. Windows run on Wine's null display driver (no X server needed)
# unless PLUMDECK_WINE_DISPLAY names an X display to draw on.
set -eu

root=${PLUMDECK_WINE_ROOT:?PLUMDECK_WINE_ROOT must name a folder for the Wine prefix}
mkdir -p "$root/home"
root=$(cd "$root" && pwd)
export PLUMDECK_WINE_ROOT="$root"
export WINEPREFIX="$root/prefix"
# Scratch folders of the tests off drive C, which the program refuses as a
# player, on a drive of their own (T:, the folder tmp here): their paths stay
# as short wherever the build lies, so a listing's lines fit the window's log
# box the same way on every machine.
mkdir -p "$root/tmp"
export PLUMDECK_TEST_TMPDIR='T:'

export HOME="$root/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache"
export WINEARCH=win64
# -all also silences the warning that wine32 is missing.
export WINEDEBUG=-all
# No Mono or Gecko download prompts, no menu entries or file associations.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Non-ASCII arguments arrive mangled under LANG=C.
export LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY
if [ -n "${PLUMDECK_WINE_DISPLAY:-}" ]; then
    export DISPLAY="$PLUMDECK_WINE_DISPLAY"
else
    unset DISPLAY
fi

lock="$root/lock"
ready="$WINEPREFIX/.plumdeck-ready"

quiet() {
    "$@" </dev/null >/dev/null 2>&1
}

# The server stays 300 s after its last client. Without it every program
# would start a server of its own, and Wine's services, started then, would
# hold ctest's output pipe open for 2.5 s after each test. Started here with
# their output on /dev/null, they never see a test's pipe.
start_wine() {
    # Exit status 2: a server, and with it the services, already runs.
    if quiet wineserver -p300; then
        quiet wine cmd.exe /c exit
    fi
}

create_prefix() {
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    quiet wineserver -p300
    quiet wine wineboot -i
    # With a crash debugger set, a crashing program exits 0 about half the time.
    quiet wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
        /v Debugger /t REG_SZ /d '' /f
    # Dialogs work without a display: x11 when there is one, else null.
    quiet wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d 'x11,null' /f
    # Debian's Wine leaves its own fonts out of a new prefix; dialogs need
    # MS Sans Serif and Tahoma to get their real size.
    if [ -d /usr/share/wine/fonts ]; then
        cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    fi
    scratch_drive
    # Font and drive changes are read when the server starts.
    quiet wineserver -k || true
    touch "$ready"
}

# Wine finds a drive's folder through its link in dosdevices when a path is
# opened, so the scratch drive works at once.
scratch_drive() {
    [ -L "$WINEPREFIX/dosdevices/t:" ] || ln -sfn "$root/tmp" "$WINEPREFIX/dosdevices/t:"
}

drive_name() {
    printf '%s' "$1" | tr 'A-Z' 'a-z' | sed 's/:*$/:/'
}

# Wine reads drive letters and drive types when its server starts, so the
# server restarts: every program still running in this prefix ends with it.
restart_wine() {
    quiet wineserver -k || true
    start_wine
}

map_drive() {
    drive=$(drive_name "$1")
    folder=$(cd "$2" && pwd)
    ln -sfn "$folder" "$WINEPREFIX/dosdevices/$drive"
    # Wine reports every drive as fixed unless told otherwise.
    quiet wine reg add 'HKLM\Software\Wine\Drives' /v "$drive" /t REG_SZ /d floppy /f
    restart_wine
}

unmap_drive() {
    drive=$(drive_name "$1")
    rm -f "$WINEPREFIX/dosdevices/$drive"
    quiet wine reg delete 'HKLM\Software\Wine\Drives' /v "$drive" /f || true
    restart_wine
}

# Everything that changes the prefix runs under its lock. flock -o closes the
# lock's descriptor in the child, so no Wine process (above all not the
# lasting wineserver) inherits it and keeps the prefix locked.
locked() {
    flock -o "$lock" "$0" --locked "$@"
}

case "${1:-}" in
--locked)
    shift
    [ -e "$ready" ] || create_prefix
    scratch_drive
    case "$1" in
    --start) start_wine ;;
    --map-drive) map_drive "$2" "$3" ;;
    --unmap-drive) unmap_drive "$2" ;;
    esac
    ;;
--setup)
    locked --start
    ;;
--map-drive)
    [ $# -eq 3 ] || { echo "usage: $0 --map-drive E: FOLDER" >&2; exit 2; }
    locked --map-drive "$2" "$3"
    ;;
--unmap-drive)
    [ $# -eq 2 ] || { echo "usage: $0 --unmap-drive E:" >&2; exit 2; }
    locked --unmap-drive "$2"
    ;;
--stop)
    quiet wineserver -k || true
    ;;
'' | -*)
    echo "usage: $0 PROGRAM.exe [ARG...]" >&2
    exit 2
    ;;
*)
    locked --start
    # Wine's loader now and then fails an assertion of glibc's while the
    # process ends ("Inconsistency detected by ld.so: dl-fini.c"), after the
    # program did its work: the status is then Wine's, not the program's. Such
    # a run is made once more; the output shown is that of the last run.
    out=$(mktemp "$root/run.XXXXXX")
    trap 'rm -f "$out" "$out.err"' EXIT
    for attempt in 1 2; do
        status=0
        wine "$@" >"$out" 2>"$out.err" || status=$?
        if [ "$status" -eq 0 ] || [ "$attempt" -eq 2 ] ||
            ! grep -q 'Inconsistency detected by ld.so' "$out.err"; then
            break
        fi
    done
    cat "$out"
    cat "$out.err" >&2
    exit "$status"
    ;;
esac
