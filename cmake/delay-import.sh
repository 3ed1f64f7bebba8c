#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes a delay-load import library for a system DLL from the toolchain's
# ordinary import library: every function it names, loaded on first call
# instead of with the program.
# Usage: delay-import.sh NM DLLTOOL IMPORT_LIB DLL_NAME OUTPUT
set -eu
nm=$1 dlltool=$2 implib=$3 dll=$4 out=$5
def="$out.def"
{
    echo "LIBRARY $dll"
    echo "EXPORTS"
    "$nm" "$implib" | sed -n 's/^.* I __imp_//p' | sort -u
} >"$def"
"$dlltool" --input-def "$def" --dllname "$dll" --output-delaylib "$out"
