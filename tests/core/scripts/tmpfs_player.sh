#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a scenario on a real tmpfs "player" inside a private mount namespace.
# Usage: tmpfs_player.sh SIZE SCENARIO CLI
# The scenario is one of the functions below; it runs with $m as the mount point.
set -eu
size=$1 scenario=$2 cli=$3

exec unshare -m sh -eu -c '
size=$1 scenario=$2 cli=$3
mount --make-rprivate /
m=$(mktemp -d /tmp/plumdeck-mnt-XXXXXX)
trap "umount -l \"\$m\" 2>/dev/null; rmdir \"\$m\"" EXIT
mount -t tmpfs -o size="$size" plumdeck-test "$m"

case $scenario in
mountpoint)
    # The executable on the player, at its top and in a subfolder: both find
    # the same device root, the mount point.
    mkdir -p "$m/iPod_Control" "$m/Music" "$m/Tools/bin"
    : > "$m/Music/Song.mp3"
    : > "$m/top.MP3"
    cp "$cli" "$m/plumdeck-cli"
    cp "$cli" "$m/Tools/bin/plumdeck-cli"
    echo "root=$m"
    echo "--top"
    "$m/plumdeck-cli" list || echo "exit=$?"
    echo "--sub"
    "$m/Tools/bin/plumdeck-cli" list || echo "exit=$?"
    ;;
diskfull)
    # A first restore succeeds; then the disk is filled so that the images
    # still fit but the longer song list does not.
    : > "$m/first.mp3"
    "$cli" restore "$m" > /dev/null
    i=0
    while [ $i -lt 300 ]; do : > "$m/song$i.mp3"; i=$((i + 1)); done
    # Without the old iTunesControl, its new copy takes 256 KiB of what is left.
    rm "$m/iPod_Control/iTunes/iTunesControl"
    avail=$(( $(stat -f -c %a "$m") * $(stat -f -c %S "$m") ))
    fill=$((avail - 336 * 1024))
    if [ $fill -gt 0 ]; then fallocate -l $fill "$m/filler"; fi
    before=$(md5sum < "$m/iPod_Control/iTunes/iTunesSD")
    set +e
    "$cli" restore "$m" > "$m/../plumdeck-out.$$" 2> "$m/../plumdeck-err.$$"
    echo "exit=$?"
    set -e
    echo "stderr=$(cat "$m/../plumdeck-err.$$")"
    after=$(md5sum < "$m/iPod_Control/iTunes/iTunesSD")
    [ "$before" = "$after" ] && echo "previous=whole" || echo "previous=changed"
    echo "size=$(stat -c %s "$m/iPod_Control/iTunes/iTunesSD")"
    echo "leftover=$(ls -A "$m/iPod_Control/iTunes" | grep -c plumdeck || true)"
    echo "stdout=$(cat "$m/../plumdeck-out.$$")"
    rm -f "$m/../plumdeck-out.$$" "$m/../plumdeck-err.$$"
    ;;
detect)
    # The program lies on the system drive, as when started from the desktop
    # menu: it looks for mounted players. None, one (with a blank in its mount
    # point and the folder in upper case), then two.
    if [ "$(stat -c %m "$cli")" != / ]; then echo "skip=the build is not on the root file system"; exit 0; fi
    one="$m/My Player"
    two="$m/second"
    mkdir -p "$one" "$two"
    # The lines for a person go to stderr: each run shows them after its exit
    # status, marked.
    listed() { "$cli" list 2> "$m.err" || echo "exit=$?"; sed "s/^/err: /" "$m.err"; rm -f "$m.err"; }
    echo "--none"
    listed
    mount -t tmpfs -o size=1m player-one "$one"
    mkdir -p "$one/IPOD_CONTROL/iTunes" "$one/Music"
    : > "$one/Music/Song.mp3"
    echo "--one"
    listed
    mount -t tmpfs -o size=1m player-two "$two"
    mkdir -p "$two/iPod_Control"
    echo "--two"
    listed
    umount "$two"
    umount "$one"
    echo "root=$m"
    ;;
esac
' sh "$size" "$scenario" "$cli"
