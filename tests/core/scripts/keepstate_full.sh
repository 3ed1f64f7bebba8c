#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# plumdeck-cli restore --keep-state on a tmpfs "player" that is nearly full,
# inside a private mount namespace, once for each amount of free space in a
# range: the write that no longer fits is now the song list, now iTunesStats,
# now none. The player had two songs and their state; a thousand songs were
# added, so the new iTunesStats needs more room than the old files it
# replaces.
# Usage: keepstate_full.sh CLI
# Prints, for each run, one line of key=value pairs: free= (the 4 KiB pages
# left before the restore), exit=, sd=, stats=, pstate= (each "old", "new",
# "absent" or "other"), leftover= (temporary files), then out: and err: lines.
set -eu
cli=$1

exec unshare -m sh -eu -c '
cli=$1
mount --make-rprivate /
work=$(mktemp -d /tmp/plumdeck-full-XXXXXX)
m=$work/player
trap "umount -l \"\$m\" 2>/dev/null || true; rm -rf \"\$work\"" EXIT
mkdir -p "$m"
mount -t tmpfs -o size=4m plumdeck-full "$m"
db=$m/iPod_Control/iTunes

# Little-endian 3-byte numbers, as the player writes its state files.
le24() { printf "\\$(printf %03o $(($1 & 255)))\\$(printf %03o $((($1 >> 8) & 255)))\\$(printf %03o $((($1 >> 16) & 255)))"; }
# A stats entry: size 0x12, bookmark, its tie, zero, plays, skips.
entry() { le24 18; le24 "$1"; le24 0; le24 0; le24 "$2"; le24 "$3"; }
pstate() { le24 17; le24 "$1"; le24 "$2"; le24 1; le24 300; le24 7; le24 9; }

# What each file must be once the restore is through: the two old songs
# keep their entries at the front, the thousand new ones are never played,
# the current song (the second) stays current.
{ le24 2; le24 0; entry 64 3 1; entry 80 4 2; } > "$work/old-stats"
pstate 5 1 > "$work/old-pstate"
entry 16777215 0 0 > "$work/fresh1"
for n in 1 10 100; do
    f=$work/fresh$n
    cat "$f" "$f" "$f" "$f" "$f" "$f" "$f" "$f" "$f" "$f" > "$work/fresh$((n * 10))"
done
{ le24 1002; le24 0; entry 64 3 1; entry 80 4 2; cat "$work/fresh1000"; } > "$work/new-stats"
pstate 0 1 > "$work/new-pstate"

state_of() {
    if [ ! -e "$1" ]; then echo absent
    elif cmp -s "$1" "$2"; then echo old
    elif cmp -s "$1" "$3"; then echo new
    else echo other; fi
}

first=yes
for free in $(seq 128 146); do
    rm -rf "${m:?}"/* "$m"/.[!.]* 2>/dev/null || true
    mkdir -p "$m/iPod_Control"
    : > "$m/first.mp3"
    : > "$m/second.mp3"
    "$cli" restore "$m" > /dev/null
    cp "$db/iTunesSD" "$work/old-sd"
    (cd "$m" && seq -f "song%04g.mp3" 0 999 | xargs touch)
    if [ $first = yes ]; then
        "$cli" restore "$m" > /dev/null
        cp "$db/iTunesSD" "$work/new-sd"
        cp "$work/old-sd" "$db/iTunesSD"
        first=no
    fi
    cp "$work/old-stats" "$db/iTunesStats"
    cp "$work/old-pstate" "$db/iTunesPState"
    avail=$(stat -f -c %a "$m")
    fill=$(( (avail - free) * 4096 ))
    if [ $fill -gt 0 ]; then fallocate -l $fill "$m/filler"; fi
    set +e
    "$cli" restore --keep-state "$m" > "$work/out" 2> "$work/err"
    status=$?
    set -e
    printf "free=%s exit=%s sd=%s stats=%s pstate=%s leftover=%s\n" "$free" "$status" \
        "$(state_of "$db/iTunesSD" "$work/old-sd" "$work/new-sd")" \
        "$(state_of "$db/iTunesStats" "$work/old-stats" "$work/new-stats")" \
        "$(state_of "$db/iTunesPState" "$work/old-pstate" "$work/new-pstate")" \
        "$(ls -A "$db" | grep -c plumdeck || true)"
    sed "s/^/out:/" "$work/out"
    sed "s/^/err:/" "$work/err"
done
' sh "$cli"
