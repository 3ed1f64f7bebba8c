#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A drive letter given to another player while restores run: drive M: names
# player A when each restore starts and player B a moment later. In half
# the runs the letter moves while the restore waits for another one that
# holds A (HOLDER holds it), in the others at a point that moves from run to
# run. Whatever each restore does on A (a restore, or the refusal of a
# player removed during the search), B stays byte for byte as it was, every
# time: no state file of it removed, no file left on it.
# Usage: retarget_test.sh WINE_RUN CLI HOLDER RUNS
set -eu
wine_run=$1 cli=$2 holder=$3 runs=$4
root=$(dirname "$wine_run")/wine
"$wine_run" --setup
link="$root/prefix/dosdevices/m:"
work=$(mktemp -d)
cleanup() {
    rm -f "$link"
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A player with the state files a restore removes, and SONGS songs. B has
# none: a restore that finds B itself, started after the letter moved,
# changes nothing there either, so whatever B loses came from a restore of A.
make_player() {
    mkdir -p "$1/iPod_Control/iTunes" "$1/Music"
    i=0
    while [ $i -lt "$2" ]; do
        : >"$1/Music/song$i.mp3"
        i=$((i + 1))
    done
    printf 'state of %s' "$1" >"$1/iPod_Control/iTunes/iTunesPState"
    printf 'shuffle of %s' "$1" >"$1/iPod_Control/iTunes/iTunesShuffle"
    printf 'list of %s' "$1" >"$1/iPod_Control/iTunes/iTunesSD"
}

# The Windows name of a Unix path, on drive Z:.
windows_path() {
    printf 'Z:%s' "$1" | tr / '\\'
}

# Waits up to 30 s for the command to succeed.
await() {
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        if [ $tries -ge 3000 ]; then
            echo "gave up waiting for: $*" >&2
            exit 1
        fi
        sleep 0.01
    done
}

# Every name below the folder and every file's bytes.
fingerprint() {
    (cd "$1" && find . | LC_ALL=C sort && find . -type f -exec md5sum {} + | LC_ALL=C sort)
}

make_player "$work/a" 400
make_player "$work/b" 0
before=$(fingerprint "$work/b")
failed=0
run=0
while [ $run -lt "$runs" ]; do
    ln -sfn "$work/a" "$link"
    rm -f "$work/ready" "$work/release"
    : >"$work/out"
    if [ $((run % 2)) -eq 0 ]; then
        "$wine_run" "$holder" 'M:\' 'iPod_Control\iTunes' "$(windows_path "$work/ready")" \
            "$(windows_path "$work/release")" &
        held=$!
        await test -e "$work/ready"
        "$wine_run" "$cli" restore 'M:\' >"$work/out" 2>&1 &
        started=$!
        # Time to reach the wait; one that starts later finds B, and leaves it.
        sleep 1.5
        ln -sfn "$work/b" "$link"
        : >"$work/release"
        wait "$held" || true
    else
        "$wine_run" "$cli" restore 'M:\' >"$work/out" 2>&1 &
        started=$!
        # From a twentieth of a second to half a second after the start.
        sleep "0.$(((run % 10) * 5 + 5))"
        ln -sfn "$work/b" "$link"
    fi
    wait "$started" || true
    if [ "$(fingerprint "$work/b")" != "$before" ]; then
        echo "run $run: the second player changed:" >&2
        cat "$work/out" >&2
        failed=1
        rm -rf "$work/b"
        make_player "$work/b" 0
    fi
    # Player A gets its state files back for the next run.
    printf 'state' >"$work/a/iPod_Control/iTunes/iTunesPState"
    printf 'shuffle' >"$work/a/iPod_Control/iTunes/iTunesShuffle"
    run=$((run + 1))
done
exit "$failed"
