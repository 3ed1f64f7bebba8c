#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that Windows programs import only DLLs every Windows has, so that a
# program copied onto the player runs with nothing beside it.
# Usage: check-imports.sh FILE_OR_FOLDER...   (folders: every .exe and .dll
# below them, Wine prefixes and CMake's own probes left out)
set -eu
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}

# Lowercase names of the system DLLs a program may import.
system_dlls="advapi32.dll bcrypt.dll comctl32.dll comdlg32.dll crypt32.dll dwmapi.dll gdi32.dll
    imm32.dll kernel32.dll msvcrt.dll ntdll.dll ole32.dll oleaut32.dll rpcrt4.dll
    setupapi.dll shcore.dll shell32.dll shlwapi.dll ucrtbase.dll user32.dll userenv.dll
    uxtheme.dll version.dll winmm.dll ws2_32.dll"
# One line, one blank on each side of every name.
allowed=" $(echo $system_dlls) "

[ $# -gt 0 ] || { echo "usage: $0 FILE_OR_FOLDER..." >&2; exit 2; }
list=$(mktemp)
trap 'rm -f "$list"' EXIT
for arg in "$@"; do
    if [ -d "$arg" ]; then
        find "$arg" \( -name CMakeFiles -o -name wine -o -name _CPack_Packages \) -prune \
            -o -type f \( -iname '*.exe' -o -iname '*.dll' \) -print >>"$list"
    else
        printf '%s\n' "$arg" >>"$list"
    fi
done
[ -s "$list" ] || { echo "check-imports: no Windows programs in $*" >&2; exit 1; }

status=0
count=0
while IFS= read -r file; do
    count=$((count + 1))
    dlls=$("$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
    if [ -z "$dlls" ]; then
        echo "check-imports: $file: no import table (not a Windows program?)" >&2
        status=1
        continue
    fi
    for dll in $dlls; do
        case "$allowed" in
        *" $dll "*) ;;
        *)
            echo "check-imports: $file imports $dll, which Windows does not have" >&2
            status=1
            ;;
        esac
    done
done <"$list"
[ "$status" -eq 0 ] && echo "check-imports: $count programs import only system DLLs"
exit "$status"
