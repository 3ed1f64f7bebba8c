#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows packages, built by CPack from the build tree: the ZIP holds the
# two programs, the licence and the README, and both programs import only
# system DLLs; each program and the installer carry a version resource; the
# installer is 64-bit and installs silently under Wine, for all users and
# for the current user, with a Start Menu entry, its folder on the PATH and
# an entry among the installed programs, and its uninstaller takes all of it
# away again, registry keys included. The packages stay in BUILD_DIR/packages.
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
# A run that fails half-way leaves the prefix as the next run expects it: no
# installation listed, the PATHs as they were.
installed=""
put_back_path() {
    case $2 in
    REG_*) "$wine_run" reg add "$1" /v Path /t "${2%% *}" /d "${2#* }" /f >/dev/null 2>&1 ;;
    *) "$wine_run" reg delete "$1" /v Path /f >/dev/null 2>&1 ;;
    esac
}
cleanup() {
    if [ -n "$installed" ]; then
        for root in HKLM HKCU; do
            "$wine_run" reg delete "$root\\$uninstall_key" /f >/dev/null 2>&1 || true
        done
        put_back_path "$system_environment" "$system_path" || true
        put_back_path 'HKCU\Environment' "$user_path" || true
        rm -rf "$menu" "$programs"
        find "$prefix/drive_c/users" -depth -path '*/Programs/Plumdeck*' -exec rm -rf {} + 2>/dev/null
    fi
    rm -rf "$scratch" "$target"
}
trap cleanup EXIT INT TERM
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# One string of a program's version resource, as the resource compiler of the
# toolchain reads it back out of the program.
version_value() {
    x86_64-w64-mingw32-windres -i "$1" -O rc 2>/dev/null |
        sed -n "s/^ *VALUE \"$2\", \"\(.*\)\"\$/\1/p"
}
expect_version() {
    file=$1 name=$2 internal=$3
    for pair in "FileVersion=1.0.0" "ProductVersion=1.0.0" "ProductName=Plumdeck" \
        "CompanyName=The Plumdeck developers" "OriginalFilename=$name" "InternalName=$internal" \
        "LegalCopyright=Copyright (C) 2026 The Plumdeck developers"; do
        key=${pair%%=*} want=${pair#*=}
        got=$(version_value "$file" "$key")
        [ "$got" = "$want" ] || fail "$name: $key is '$got', not '$want'"
    done
}

# A registry value as "TYPE DATA"; nothing when it is not there.
reg_value() {
    "$wine_run" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 *\(REG_[A-Z_]*\) *\(.*\)\$/\1 \2/p"
}
key_exists() {
    "$wine_run" reg query "$1" >/dev/null 2>&1
}
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Plumdeck'
system_environment='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'

# What "Apps & features" reads from an installation's entry: its size in KiB
# (a DWORD, the files' size), and that it cannot be modified or repaired.
# Usage: expect_entry ROOT FOLDER
expect_entry() {
    for flag in NoModify NoRepair; do
        got=$(reg_value "$1\\$uninstall_key" $flag)
        [ "$got" = "REG_DWORD 0x1" ] || fail "$1: $flag is '$got', not the DWORD 1"
    done
    size=$(reg_value "$1\\$uninstall_key" EstimatedSize)
    case $size in "REG_DWORD 0x"*) ;; *) fail "$1: EstimatedSize is '$size'" ;; esac
    kib=$(printf '%d' "${size#REG_DWORD }")
    bytes=$(find "$2" -type f -exec cat {} + | wc -c)
    [ "$kib" -ge $((bytes / 1024 - 4)) ] && [ "$kib" -le $((bytes / 1024 + 4)) ] ||
        fail "$1: EstimatedSize $kib KiB for $bytes bytes of files"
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

! grep -q 'refuses to work' "$scratch/plumdeck-1.0.0-win64/README.txt" ||
    fail "the README still says a copy on drive C refuses to work"
expect_version "$scratch/plumdeck-1.0.0-win64/plumdeck.exe" plumdeck.exe plumdeck
expect_version "$scratch/plumdeck-1.0.0-win64/plumdeck-cli.exe" plumdeck-cli.exe plumdeck-cli
expect_version "$installer" plumdeck-1.0.0-win64.exe plumdeck-1.0.0-win64

# A 32-bit installer would do nothing on a 64-bit-only system.
x86_64-w64-mingw32-objdump -f "$installer" | grep -q 'file format pei-x86-64' ||
    fail "the installer is not a 64-bit program"

# For all users: into the folder given, on the system's PATH.
rm -rf "$target"
system_path=$(reg_value "$system_environment" Path)
user_path=$(reg_value 'HKCU\Environment' Path)
installed=yes
"$wine_run" "$installer" /S '/D=C:\PlumdeckTest' || fail "the installer exited $?"
for f in plumdeck.exe plumdeck-cli.exe COPYING README.txt Uninstall.exe; do
    [ -f "$target/$f" ] || fail "not installed: $f"
done
cmp "$target/plumdeck.exe" "$scratch/plumdeck-1.0.0-win64/plumdeck.exe" >&2 ||
    fail "the installed plumdeck.exe is not the packaged one"
[ -f "$menu/Plumdeck.lnk" ] || fail "no Start Menu entry"
key_exists "HKLM\\$uninstall_key" || fail "not listed among the installed programs"
key_exists "HKCU\\$uninstall_key" && fail "an install for all users is listed for the user"
expect_entry HKLM "$target"
[ "$(reg_value "$system_environment" Path)" = "$system_path;C:\PlumdeckTest" ] ||
    fail "the system's PATH: $(reg_value "$system_environment" Path)"
# A new console finds plumdeck-cli by the PATH alone.
found=$("$wine_run" cmd /c plumdeck-cli --version | tr -d '\r' | head -n 1)
[ "$found" = "plumdeck-cli (Plumdeck) 1.0.0" ] || fail "plumdeck-cli on the PATH: $found"

# _?= runs the uninstaller in place (Wine needs a path without blanks there),
# so it cannot delete itself: it is the one file left.
"$wine_run" 'C:\PlumdeckTest\Uninstall.exe' /S '_?=C:\PlumdeckTest' ||
    fail "the uninstaller exited $?"
left=$(cd "$target" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./Uninstall.exe " ] || fail "left behind in C:\\PlumdeckTest: $left"
[ ! -e "$menu" ] || fail "the Start Menu entry is still there"
[ ! -e "$programs" ] || fail "left behind in Program Files"
key_exists "HKLM\\$uninstall_key" && fail "still listed among the installed programs"
[ "$(reg_value "$system_environment" Path)" = "$system_path" ] ||
    fail "the system's PATH after uninstalling: $(reg_value "$system_environment" Path)"
for key in 'HKLM\Software\The Plumdeck developers' 'HKCU\Software\The Plumdeck developers'; do
    key_exists "$key" && fail "left behind: $key"
done

# For the current user: into the user's own programs folder, on the user's
# PATH, without a key of the machine's.
"$wine_run" "$installer" /S /CurrentUser || fail "the installer for the current user exited $?"
user_target=$(find "$prefix/drive_c/users" -path '*/AppData/Local/Programs/Plumdeck' -type d)
[ -n "$user_target" ] && [ -f "$user_target/plumdeck-cli.exe" ] ||
    fail "not installed into the user's programs folder"
user_menu=$(find "$prefix/drive_c/users" -path '*/Start Menu/Programs/Plumdeck/Plumdeck.lnk')
[ -n "$user_menu" ] || fail "no Start Menu entry of the user's"
key_exists "HKCU\\$uninstall_key" || fail "not listed among the user's installed programs"
key_exists "HKLM\\$uninstall_key" && fail "an install for the user is listed for all users"
expect_entry HKCU "$user_target"
user_dir=$(reg_value "HKCU\\$uninstall_key" InstallLocation)
user_dir=${user_dir#REG_SZ }
case ";$(reg_value 'HKCU\Environment' Path | sed 's/^REG_[A-Z_]* //');" in
*";$user_dir;"*) ;;
*) fail "the user's PATH lacks $user_dir: $(reg_value 'HKCU\Environment' Path)" ;;
esac
[ "$(reg_value "$system_environment" Path)" = "$system_path" ] ||
    fail "an install for the user changed the system's PATH"
"$wine_run" "$user_dir\\Uninstall.exe" /S "_?=$user_dir" || fail "the user's uninstaller exited $?"
left=$(cd "$user_target" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./Uninstall.exe " ] || fail "left behind in the user's folder: $left"
rm -rf "$user_target"
[ ! -e "$user_menu" ] || fail "the user's Start Menu entry is still there"
key_exists "HKCU\\$uninstall_key" && fail "still listed among the user's installed programs"
[ "$(reg_value 'HKCU\Environment' Path)" = "$user_path" ] ||
    fail "the user's PATH after uninstalling: $(reg_value 'HKCU\Environment' Path)"
installed=""
echo "ok"
