#!/bin/sh
# The manual pages render without a warning and the launcher is valid.
set -eu
src=$1
status=0
for page in "$src"/packaging/plumdeck.1 "$src"/packaging/plumdeck-cli.1; do
    warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "$page: $warnings"
        status=1
    fi
done
desktop-file-validate "$src/packaging/plumdeck.desktop" || status=1
exit $status
