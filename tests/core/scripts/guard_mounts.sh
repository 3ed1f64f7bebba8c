#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one scenario about which drives may be written, on real tmpfs mounts
# inside a private mount namespace. Needs root.
# Usage: guard_mounts.sh SCENARIO CLI
# Each scenario prints what it saw, one "key=value" or output line at a time.
set -eu
scenario=$1 cli=$2

exec unshare -m sh -eu -c '
scenario=$1 cli=$2
mount --make-rprivate /
m=$(mktemp -d /tmp/plumdeck-guard-XXXXXX)
trap "umount -l \"\$m\" 2>/dev/null || true; rmdir \"\$m\"" EXIT

# Runs the command line, then prints its exit status and both outputs.
run() {
    set +e
    "$@" > "$m.out" 2> "$m.err"
    status=$?
    set -e
    echo "exit=$status"
    sed "s/^/out: /" "$m.out"
    sed "s/^/err: /" "$m.err"
    rm -f "$m.out" "$m.err"
}

case $scenario in
home)
    # A separate /home-like drive without iPod_Control, the program copied
    # onto it: refused, nothing created. Named as PLAYER, the same top folder
    # is taken for a freshly formatted player.
    mount -t tmpfs -o size=64m home-like "$m"
    mkdir -p "$m/me/Music"
    : > "$m/me/Music/Song.mp3"
    mkdir -p "$m/bin"
    cp "$cli" "$m/bin/plumdeck-cli"
    echo "root=$m"
    echo "--found"
    run "$m/bin/plumdeck-cli" restore
    echo "control=$(ls -A "$m" | grep -ci ipod_control || true)"
    echo "--subfolder"
    run "$cli" restore "$m/me"
    echo "control=$(ls -A "$m/me" | grep -ci ipod_control || true)"
    echo "--named"
    run "$cli" restore "$m"
    echo "sd=$(stat -c %s "$m/iPod_Control/iTunes/iTunesSD")"
    ;;
boot)
    # The boot partition is never a player, named or not.
    if [ ! -d /boot ]; then echo "skip=no /boot folder to mount on"; exit 0; fi
    mount -t tmpfs -o size=4m boot-like /boot
    : > /boot/song.mp3
    run "$cli" list /boot
    echo "control=$(ls -A /boot | grep -ci ipod_control || true)"
    umount -l /boot 2>/dev/null || true
    ;;
readonly)
    # A player mounted read-only: each way a restore fails says why.
    mount -t tmpfs -o size=4m player "$m"
    : > "$m/song.mp3"
    mkdir -p "$m/iPod_Control"
    "$cli" restore "$m" > /dev/null
    before=$(cat "$m/iPod_Control/iTunes/"* | md5sum)
    echo "root=$m"
    mount -o remount,ro "$m"
    echo "--list"
    run "$cli" restore "$m"
    after=$(cat "$m/iPod_Control/iTunes/"* | md5sum)
    [ "$before" = "$after" ] && echo "files=unchanged" || echo "files=changed"
    mount -o remount,rw "$m"
    : > "$m/iPod_Control/iTunes/iTunesPState"
    before=$(cat "$m/iPod_Control/iTunes/"* | md5sum)
    mount -o remount,ro "$m"
    echo "--state"
    run "$cli" restore "$m"
    after=$(cat "$m/iPod_Control/iTunes/"* | md5sum)
    [ "$before" = "$after" ] && echo "files=unchanged" || echo "files=changed"
    mount -o remount,rw "$m"
    rm -r "$m/iPod_Control/iTunes"
    mount -o remount,ro "$m"
    echo "--fresh"
    run "$cli" restore "$m"
    ;;
noinode)
    # No free inode left: the first image, changed since, cannot be made
    # beside its old copy. That is a write error naming the file, not a file
    # passed over.
    mount -t tmpfs -o size=4m,nr_inodes=64 player "$m"
    : > "$m/song.mp3"
    mkdir -p "$m/iPod_Control"
    "$cli" restore "$m" > /dev/null
    printf x | dd of="$m/iPod_Control/iTunes/iTunesControl" bs=1 count=1 conv=notrunc 2>/dev/null
    before=$(cat "$m/iPod_Control/iTunes/"* | md5sum)
    mkdir "$m/filler"
    i=0
    while touch "$m/filler/$i" 2>/dev/null; do i=$((i + 1)); done
    echo "root=$m"
    run "$cli" restore "$m"
    after=$(cat "$m/iPod_Control/iTunes/"* | md5sum)
    [ "$before" = "$after" ] && echo "files=unchanged" || echo "files=changed"
    echo "leftover=$(ls -A "$m/iPod_Control/iTunes" | grep -c plumdeck || true)"
    ;;
noinode-same)
    # No free inode left, on a player whose files all hold what a restore
    # writes already: nothing needs a new file, so the restore succeeds.
    mount -t tmpfs -o size=4m,nr_inodes=64 player "$m"
    : > "$m/song.mp3"
    mkdir -p "$m/iPod_Control"
    "$cli" restore "$m" > /dev/null
    before=$(cat "$m/iPod_Control/iTunes/"* | md5sum)
    mkdir "$m/filler"
    i=0
    while touch "$m/filler/$i" 2>/dev/null; do i=$((i + 1)); done
    echo "root=$m"
    run "$cli" restore "$m"
    after=$(cat "$m/iPod_Control/iTunes/"* | md5sum)
    [ "$before" = "$after" ] && echo "files=unchanged" || echo "files=changed"
    echo "leftover=$(ls -A "$m/iPod_Control/iTunes" | grep -c plumdeck || true)"
    ;;
esac
' sh "$scenario" "$cli"
