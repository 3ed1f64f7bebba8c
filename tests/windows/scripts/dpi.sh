#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program in a Wine prefix whose screen has DPI dots per inch
# (Wine's LogPixels, which a program reads when it starts), with
# PLUMDECK_TEST_DPI=DPI. The prefix is made once and kept in WINE_ROOT.
# Usage: dpi.sh WINE_RUN_SH WINE_ROOT DPI PROGRAM.exe [ARG...]
set -eu
wine_run=$1 root=$2 dpi=$3
shift 3
export PLUMDECK_WINE_ROOT="$root"
"$wine_run" --setup
"$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
status=0
PLUMDECK_TEST_DPI=$dpi "$wine_run" "$@" || status=$?
"$wine_run" --stop
exit $status
