#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program inside a private mount namespace, with a small tmpfs mounted
# for it; the program finds the mount point in PLUMDECK_TMPFS. Needs root.
# Usage: in_tmpfs.sh SIZE PROGRAM [ARG...]
set -eu
size=$1
shift
exec unshare -m sh -eu -c '
size=$1
shift
mount --make-rprivate /
m=$(mktemp -d /tmp/plumdeck-gui-mnt-XXXXXX)
mount -t tmpfs -o size="$size" plumdeck-gui-test "$m"
set +e
PLUMDECK_TMPFS=$m "$@"
status=$?
umount "$m"
rmdir "$m"
exit $status
' sh "$size" "$@"
