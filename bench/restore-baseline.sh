#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The yardstick for a restore: the same search done by find, then the bytes a
# restore writes copied into place with cat (the empty files truncated by the
# shell). With "sync" as third argument every written file and the folder are
# then flushed to the medium in one sync(1) call, as a restore flushes each
# file before it becomes the player's.
# Usage: restore-baseline.sh PLAYER REFERENCE_FOLDER [sync]
set -eu
player=$1
reference=$2
dir=$player/iPod_Control/iTunes
find "$player" -iname '*.mp3' >/dev/null
for name in iTunesControl iTunesDB iTunesPrefs winPrefs iTunesSD; do
    cat "$reference/$name" >"$dir/$name"
done
: >"$dir/iTunesPlaylists"
: >"$dir/iTunesPodcasts"
if [ "${3:-}" = sync ]; then
    sync "$dir/iTunesControl" "$dir/iTunesDB" "$dir/iTunesPrefs" "$dir/winPrefs" \
        "$dir/iTunesSD" "$dir/iTunesPlaylists" "$dir/iTunesPodcasts" "$dir"
fi
