#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program inside a private mount namespace with two small tmpfs
# players mounted for it, which it finds in PLUMDECK_PLAYER_A and
# PLUMDECK_PLAYER_B. The program may unmount them; whatever is left is
# unmounted and removed afterwards. Needs root.
# Usage: two_players.sh PROGRAM [ARG...]
set -eu
exec unshare -m sh -eu -c '
mount --make-rprivate /
work=$(mktemp -d /tmp/plumdeck-players-XXXXXX)
mkdir "$work/A" "$work/B"
mount -t tmpfs -o size=8m plumdeck-player-a "$work/A"
mount -t tmpfs -o size=8m plumdeck-player-b "$work/B"
set +e
PLUMDECK_PLAYER_A=$work/A PLUMDECK_PLAYER_B=$work/B "$@"
status=$?
umount -l "$work/A" 2>/dev/null
umount -l "$work/B" 2>/dev/null
rm -rf "$work"
exit $status
' sh "$@"
