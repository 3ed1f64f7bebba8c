#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows packages, built by CPack from the build tree: the ZIP holds the
# two programs, the licence and the README, and both programs import only
# system DLLs; the installer is 64-bit, installs silently under Wine with a
# Start Menu entry, and its uninstaller takes everything away again. The
# packages stay in BUILD_DIR/packages.
# Usage: packages_test.sh BUILD_DIR WINE_RUN CHECK_IMPORTS
set -eu
build=$1 wine_run=$2 check_imports=$3
packages="$build/packages"
scratch="$build/packages-test"
rm -rf "$scratch" "$packages"
mkdir -p "$scratch" "$packages"
export PLUMDECK_WINE_ROOT="$build/wine"
prefix="$PLUMDECK_WINE_ROOT/prefix"
target="$prefix/drive_c/PlumdeckTest"
menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Plumdeck"
programs="$prefix/drive_c/Program Files/Plumdeck"
cleanup() {
    rm -rf "$scratch" "$target"
}
trap cleanup EXIT INT TERM
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# strip stamps each program with the time it runs, and CPack strips the
# ZIP's and the installer's copies apart: with one fixed time (the last
# commit's) they are the same bytes, and so is the next build of the packages.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$(dirname "$0")" log -1 --format=%ct 2>/dev/null || echo 1)}
export SOURCE_DATE_EPOCH
cpack --config "$build/CPackConfig.cmake" -B "$packages" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack"; }
rm -rf "$packages/_CPack_Packages"
zip="$packages/plumdeck-1.0.0-win64.zip"
installer="$packages/plumdeck-1.0.0-win64.exe"
[ -f "$zip" ] || fail "no $zip"
[ -f "$installer" ] || fail "no $installer"

listed=$(cmake -E tar tf "$zip" | sort | tr '\n' ' ')
want="plumdeck-1.0.0-win64/COPYING plumdeck-1.0.0-win64/README.txt plumdeck-1.0.0-win64/plumdeck-cli.exe plumdeck-1.0.0-win64/plumdeck.exe "
[ "$listed" = "$want" ] || fail "the ZIP holds: $listed"
(cd "$scratch" && cmake -E tar xf "$zip")
"$check_imports" "$scratch/plumdeck-1.0.0-win64/plumdeck.exe" \
    "$scratch/plumdeck-1.0.0-win64/plumdeck-cli.exe" || fail "imports"
grep -q 'copy plumdeck.exe onto the player\|Copy plumdeck.exe onto the player' \
    "$scratch/plumdeck-1.0.0-win64/README.txt" || fail "the README does not say how to use it"
cmp -s "$scratch/plumdeck-1.0.0-win64/COPYING" "$(dirname "$0")/../../COPYING" ||
    fail "the licence is not COPYING"

# A 32-bit installer would do nothing on a 64-bit-only system.
x86_64-w64-mingw32-objdump -f "$installer" | grep -q 'file format pei-x86-64' ||
    fail "the installer is not a 64-bit program"

rm -rf "$target"
"$wine_run" "$installer" /S '/D=C:\PlumdeckTest' || fail "the installer exited $?"
for f in plumdeck.exe plumdeck-cli.exe COPYING README.txt Uninstall.exe; do
    [ -f "$target/$f" ] || fail "not installed: $f"
done
cmp "$target/plumdeck.exe" "$scratch/plumdeck-1.0.0-win64/plumdeck.exe" >&2 ||
    fail "the installed plumdeck.exe is not the packaged one"
[ -f "$menu/Plumdeck.lnk" ] || fail "no Start Menu entry"
"$wine_run" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Plumdeck' \
    >/dev/null 2>&1 || fail "not listed among the installed programs"

# _?= runs the uninstaller in place (Wine needs a path without blanks there),
# so it cannot delete itself: it is the one file left.
"$wine_run" 'C:\PlumdeckTest\Uninstall.exe' /S '_?=C:\PlumdeckTest' ||
    fail "the uninstaller exited $?"
left=$(cd "$target" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./Uninstall.exe " ] || fail "left behind in C:\\PlumdeckTest: $left"
[ ! -e "$menu" ] || fail "the Start Menu entry is still there"
[ ! -e "$programs" ] || fail "left behind in Program Files"
if "$wine_run" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Plumdeck' \
    >/dev/null 2>&1; then
    fail "still listed among the installed programs"
fi
echo "ok"
