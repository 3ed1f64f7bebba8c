#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The product's folders build on each other in one direction only, and the
# layout says which: each folder may include its own headers and those of the
# folders below it, never one beside or above it.
#
#   app, cli          the two front ends (neither includes the other)
#   ops               the operations both run: list, restore, check
#   scan, restore     finding the songs; writing the database (side by side)
#   core              the types all of these share
#   platform          the OS layer
#
# Fails, naming the file and the include, on any include against that order.
set -eu
top=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$top"

rank() {
    case "$1" in
    platform) echo 0 ;;
    core) echo 1 ;;
    scan | restore) echo 2 ;;
    ops) echo 3 ;;
    app | cli) echo 4 ;;
    *) echo "" ;;
    esac
}

status=0
for folder in platform core scan restore ops app cli; do
    own=$(rank "$folder")
    for file in $(find "$folder" -name '*.cpp' -o -name '*.h' | sort); do
        for target in $(sed -n 's|^#include "\([a-z0-9_]*\)/.*"|\1|p' "$file" | sort -u); do
            [ "$target" = "$folder" ] && continue
            theirs=$(rank "$target")
            if [ -z "$theirs" ]; then
                echo "$file includes from $target/, which is no product folder"
                status=1
            elif [ "$theirs" -ge "$own" ]; then
                echo "$file includes from $target/, which does not lie below $folder/"
                status=1
            fi
        done
    done
done
[ $status = 0 ] && echo "every include runs downwards"
exit $status
