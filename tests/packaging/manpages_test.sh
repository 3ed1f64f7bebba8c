#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages render without a warning from man or mandoc, the launcher
# is valid and the AppStream metadata passes the strict check.
# Usage: manpages_test.sh SOURCE_DIR CONFIGURED_DIR WITH_GUI
# (the packaging/ folders of the source and of the build tree)
set -eu
src=$1 built=$2 gui=$3
pages="$built/plumdeck-cli.1"
[ "$gui" = ON ] && pages="$pages $built/plumdeck.1"
status=0
for page in $pages; do
    warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "$page: $warnings"
        status=1
    fi
    lint=$(mandoc -T lint "$page" 2>&1) || true
    if [ -n "$lint" ]; then
        echo "$lint"
        status=1
    fi
done
desktop-file-validate "$src/io.github.plumdeck.Plumdeck.desktop" || status=1
if [ "$gui" = ON ]; then
    appstreamcli validate --strict --no-net "$built/io.github.plumdeck.Plumdeck.metainfo.xml" \
        >"$built/appstream.log" 2>&1 || { cat "$built/appstream.log"; status=1; }
fi
exit $status
