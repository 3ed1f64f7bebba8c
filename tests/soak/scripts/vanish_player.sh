#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Pulls a tmpfs "player" out from under plumdeck-cli restore at one moment,
# inside a private mount namespace, and reports what was left where.
# Usage: vanish_player.sh MOMENT CLI UNMOUNT_ON
#   MOMENT is when the player goes:
#     scan      the restore has just opened the player's top folder;
#     images    the first database image is being written;
#     songlist  iTunesSD is being written;
#     compare   iTunesSD is being read, to be compared with the new list (its
#               second open: the acceptance reads its start first).
# Before the restore that is watched, the moments that watch a write change
# what the restore must replace (the first image, the song list's one song at
# the top), since a file that already holds the new bytes is not written.
# Prints key=value lines: songs=, then those of UNMOUNT_ON, then what the
# program printed last, and what lies under the mount point, beside it, in the
# working folder and at the system's root once the player is gone.
set -eu
moment=$1 cli=$2 helper=$3

exec unshare -m sh -eu -c '
moment=$1 cli=$2 helper=$3
mount --make-rprivate /
work=$(mktemp -d /tmp/plumdeck-vanish-XXXXXX)
m=$work/base/player
trap "umount -l \"\$m\" 2>/dev/null || true; rm -rf \"\$work\"" EXIT
mkdir -p "$m" "$work/cwd" "$work/log"
mount -t tmpfs -o size=64m plumdeck-vanish "$m"

# A player with many songs, restored once already: one song at the top, the
# rest in forty folders.
: > "$m/top.mp3"
d=1
while [ $d -le 40 ]; do
    mkdir "$m/Music$d"
    (cd "$m/Music$d" && seq -f "song%g.mp3" 1 250 | xargs touch)
    d=$((d + 1))
done
echo "songs=$((40 * 250 + 1))"
"$cli" restore "$m" > /dev/null

db=$m/iPod_Control/iTunes
case $moment in
scan) set -- "$m" open "" ;;
images)
    printf x | dd of="$db/iTunesControl" bs=1 count=1 conv=notrunc 2>/dev/null
    set -- "$db" create ".iTunesControl.plumdeck-"
    ;;
songlist)
    mv "$m/top.mp3" "$m/top2.mp3"
    set -- "$db" create ".iTunesSD.plumdeck-"
    ;;
compare)
    mv "$m/Music40/song250.mp3" "$m/Music40/song251.mp3"
    set -- "$db" open "iTunesSD@2"
    ;;
*) echo "unknown moment $moment" >&2; exit 2 ;;
esac
if [ -e /iPod_Control ]; then before=yes; else before=no; fi
cd "$work/cwd"
"$helper" "$1" "$2" "$3" "$m" "$work/log/out" "$work/log/err" "$cli" restore "$m"
echo "stdout-last=$(tail -n 1 "$work/log/out")"
echo "stderr=$(cat "$work/log/err")"
if mountpoint -q "$m"; then echo "still-mounted=yes"; else echo "still-mounted=no"; fi
echo "under=$(ls -A "$m" | tr "\n" " ")"
echo "under-files=$(find "$m" -mindepth 1 -type f -printf "%P %s, ")"
echo "beside=$(ls -A "$work/base" | tr "\n" " ")"
echo "cwd=$(ls -A "$work/cwd" | tr "\n" " ")"
if [ -e /iPod_Control ]; then after=yes; else after=no; fi
echo "system-root=$before/$after"
' sh "$moment" "$cli" "$helper"
