# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by bench/run: what a restore writes and flushes, counted rather than
# timed, against plumdeck-floor-least (the least work a restore needs: only
# the files that differ written, one folder flush). A first restore (no
# database folder yet) and a repeat restore (the database in step) of players
# of 100, 500 and 5,000 songs, and one whose list changed by one song. Bytes come from the kernel's /proc/PID/io (the
# bytes passed to write calls, less what the program printed); write and
# fsync calls and the files created from strace. The modelled time is that of
# a USB flash player of 5 MB/s that takes 10 ms per flush.
#
# Uses bench/run's helpers (row, calc, meets, say, field, thousands,
# fast_player) and its $build, $cli and $work.

floor_least=$build/bench/plumdeck-floor-least
iocount=$build/bench/plumdeck-bench-iocount

# write_counts PLAYER PROGRAM [ARG...]: prints "BYTES WRITES FSYNCS CREATED" of
# one run of PROGRAM: bytes written to files, write calls to files below
# PLAYER, fsync calls, files created below PLAYER. Each run starts from the
# state the caller left (reset_state is run before each of the two runs).
write_counts() {
    wc_player=$1
    shift
    reset_state
    io=$("$iocount" -- "$@") || { say "$* failed: $io"; exit 1; }
    wc_bytes=$(($(field wchar "$io") - $(field out_bytes "$io")))
    reset_state
    strace -f -y -qq -e trace=write,writev,pwrite64,fsync,fdatasync,openat \
        -o "$work/strace-least" "$@" >/dev/null 2>&1 || { say "$* failed under strace"; exit 1; }
    awk -v player="<$wc_player/" -v bytes="$wc_bytes" '
        { sub(/^[0-9]+ +/, "") }
        $0 ~ "^(write|writev|pwrite64)[(][0-9]+" player { writes++ }
        /^(fsync|fdatasync)\(/ { syncs++ }
        /^openat\(/ && /O_CREAT/ && / = [0-9]+</ && index($0, player) > 0 { created++ }
        END { printf "%d %d %d %d\n", bytes, writes, syncs, created }' "$work/strace-least"
}

# The modelled seconds of BYTES written and FSYNCS flushes on the slow player.
modelled() { calc "%.3f" "$1 / 5e6 + $2 * 0.010"; }

say "Restore writes and flushes, counted, against the least-work floor ..."
least_rows=""
for songs in 100 500 5000; do
    tree=$(fast_player "least$songs" "$songs" 1)
    mkdir -p "$tree/iPod_Control"
    db=$tree/iPod_Control/iTunes
    ref=$work/least-ref$songs
    # The bytes a restore writes, for the floor to write.
    rm -rf "$db"
    "$cli" restore "$tree" >/dev/null
    rm -rf "$ref"
    mkdir -p "$ref"
    cp "$db"/* "$ref/"

    reset_state() { rm -rf "$db"; }
    set -- $(write_counts "$tree" "$cli" restore "$tree")
    [ $# -eq 4 ] || exit 1
    first_bytes=$1 first_writes=$2 first_syncs=$3 first_created=$4
    set -- $(write_counts "$tree" "$floor_least" "$tree" "$ref")
    [ $# -eq 4 ] || exit 1
    floor_bytes=$1 floor_writes=$2 floor_syncs=$3 floor_created=$4
    for file in "$ref"/*; do
        cmp -s "$file" "$db/$(basename "$file")" ||
            { say "the least-work floor wrote another $(basename "$file")"; exit 1; }
    done

    reset_state() { :; }
    set -- $(write_counts "$tree" "$cli" restore "$tree")
    [ $# -eq 4 ] || exit 1
    again_bytes=$1 again_writes=$2 again_syncs=$3 again_created=$4
    set -- $(write_counts "$tree" "$floor_least" "$tree" "$ref")
    [ $# -eq 4 ] || exit 1
    floor_again_bytes=$1 floor_again_syncs=$3

    # One song renamed: the list differs, nothing else does.
    song=$(find "$tree" -name '*.mp3' -o -name '*.MP3' -o -name '*.Mp3' | sort | tail -n 1)
    mv "$song" "$song.renamed.mp3"
    "$cli" restore "$tree" >/dev/null
    rm -rf "$ref.changed"
    mkdir -p "$ref.changed"
    cp "$db"/* "$ref.changed/"
    reset_state() { cp "$ref/iTunesSD" "$db/iTunesSD"; }
    set -- $(write_counts "$tree" "$cli" restore "$tree")
    [ $# -eq 4 ] || exit 1
    changed_bytes=$1 changed_syncs=$3 changed_created=$4
    set -- $(write_counts "$tree" "$floor_least" "$tree" "$ref.changed")
    [ $# -eq 4 ] || exit 1
    floor_changed_bytes=$1 floor_changed_syncs=$3 floor_changed_created=$4
    mv "$song.renamed.mp3" "$song"
    cp "$ref/iTunesSD" "$db/iTunesSD"

    what="restore, $(thousands "$songs") songs"
    ratio=$(calc "%.3f" "$first_bytes / $floor_bytes")
    row "$what, first: bytes restore / floor" \
        "$(thousands "$first_bytes") / $(thousands "$floor_bytes") B: **$ratio**" "≤ 1.1" \
        "$(meets "$ratio <= 1.1")"
    row "$what, first: fsync calls (files changed)" \
        "**$first_syncs** ($first_created files made, floor $floor_syncs for $floor_created)" \
        "≤ files changed + 1" "$(meets "$first_syncs <= $floor_created + 1")"
    row "$what, repeat: bytes, fsync calls" \
        "**$(thousands "$again_bytes") B, $again_syncs fsync** (floor $(thousands "$floor_again_bytes") B, $floor_again_syncs fsync)" \
        "as the floor" "$(meets "$again_bytes == $floor_again_bytes && $again_syncs == $floor_again_syncs")"
    row "$what, one song renamed: bytes, fsync calls" \
        "**$(thousands "$changed_bytes") B, $changed_syncs fsync** (floor $(thousands "$floor_changed_bytes") B, $floor_changed_syncs fsync)" \
        "as the floor" \
        "$(meets "$changed_bytes == $floor_changed_bytes && $changed_syncs == $floor_changed_syncs")"
    row "$what: modelled time at 5 MB/s, 10 ms per flush" \
        "first $(modelled "$first_bytes" "$first_syncs") s (floor $(modelled "$floor_bytes" "$floor_syncs") s), one song renamed $(modelled "$changed_bytes" "$changed_syncs") s (floor $(modelled "$floor_changed_bytes" "$floor_changed_syncs") s), repeat $(modelled "$again_bytes" "$again_syncs") s" \
        "—" "—"
    least_rows="$least_rows
| $(thousands "$songs") | $first_writes / $floor_writes | $first_created / $floor_created | $changed_created / $floor_changed_created | $again_writes | $again_created |"
done
