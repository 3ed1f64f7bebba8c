#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# plumdeck-cli restore, started from the player itself without a PLAYER, has
# its player pulled out (lazily unmounted) as its search reaches the first
# folder, while a second player holding iPod_Control is mounted beside it, or
# is gone too. Runs inside a private mount namespace and reports, one
# key=value line each: those of UNMOUNT_ON, the program's last lines, and
# whether the second player, the folder the first was mounted on and the
# system's root were left as they were.
# Usage: other_player.sh mounted|gone CLI UNMOUNT_ON
set -eu
exec unshare -m sh -eu -c '
other=$1 cli=$2 helper=$3
mount --make-rprivate /
work=$(mktemp -d /tmp/plumdeck-other-XXXXXX)
a=$work/A b=$work/B
trap "umount -l \"\$a\" 2>/dev/null || true; umount -l \"\$b\" 2>/dev/null || true; rm -rf \"\$work\"" EXIT
mkdir -p "$a" "$b" "$work/log"
# Room for the program too: plumdeck-cli of the sanitizer build is some 17 MB.
mount -t tmpfs -o size=64m plumdeck-player-a "$a"
mount -t tmpfs -o size=8m plumdeck-player-b "$b"

# Enough songs in the one folder that the search is still reading it when
# the player goes.
mkdir "$a/Music" "$a/iPod_Control"
(cd "$a/Music" && seq -f "song%g.mp3" 1 20000 | xargs touch)
: > "$a/top.mp3"
cp "$cli" "$a/plumdeck-cli"
mkdir -p "$b/iPod_Control/iTunes"
: > "$b/song.mp3"
printf "the old list" > "$b/iPod_Control/iTunes/iTunesSD"
printf "state" > "$b/iPod_Control/iTunes/iTunesPState"
state_of_b() { (cd "$b" && find . -printf "%p %s\n" | sort | md5sum); }
b_before=$(state_of_b)
if [ "$other" = gone ]; then umount "$b"; fi
if [ -e /iPod_Control ]; then root_before=yes; else root_before=no; fi

"$helper" "$a/Music" open "" "$a" "$work/log/out" "$work/log/err" "$a/plumdeck-cli" restore
echo "stdout=$(tr "\n" "|" < "$work/log/out")"
echo "stderr=$(cat "$work/log/err")"
echo "under=$(ls -A "$a" | tr "\n" " ")"
if [ "$other" = mounted ]; then
    if [ "$(state_of_b)" = "$b_before" ]; then echo "other=unchanged"; else echo "other=changed"; fi
fi
if [ -e /iPod_Control ]; then root_after=yes; else root_after=no; fi
echo "system-root=$root_before/$root_after"
' sh "$@"
