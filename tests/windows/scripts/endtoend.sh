#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The demo player as removable drive E: under Wine, restored by a copy of
# plumdeck-cli.exe started from E: itself, as users start it. The database
# must be byte for byte the Linux build's on the same tree; Wine lists folders
# in another order than Linux, so iTunesSD must hold the same entries, each
# folder's songs in the same order. check, from E:, then says in step.
# Usage: endtoend.sh WINE_RUN PLUMDECK_CLI_EXE LINUX_PLUMDECK_CLI MAKE_DEMO_PLAYER WORK
set -eu
wine_run=$1 exe=$2 linux_cli=$3 make_demo=$4 work=$5

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
"$make_demo" "$work/windows" >/dev/null
"$make_demo" "$work/linux" >/dev/null
"$wine_run" --map-drive e: "$work/windows"
trap '"$wine_run" --unmap-drive e: >/dev/null 2>&1 || true' EXIT
cp "$exe" "$work/windows/plumdeck-cli.exe"

done_line="Done. Plugoff player and enjoy listening to your music."
out=$("$wine_run" 'E:\plumdeck-cli.exe' restore) || fail "restore from E: exited $?: $out"
[ "$out" = "$done_line" ] || fail "restore from E: said: $out"
out=$("$linux_cli" restore "$work/linux") || fail "the Linux restore exited $?: $out"

db=iPod_Control/iTunes
for f in iTunesControl iTunesDB iTunesPlaylists iTunesPodcasts iTunesPrefs winPrefs; do
    cmp "$work/linux/$db/$f" "$work/windows/$db/$f" || fail "$f differs from the Linux build's"
done
for f in iTunesPState iTunesStats iTunesShuffle; do
    [ ! -e "$work/windows/$db/$f" ] || fail "$f is still there"
done
ls -A "$work/windows/$db" | grep -q plumdeck && fail "a temporary file was left"

# One line per entry: its folder (the name up to its last slash, as UTF-16
# hex) and the entry's 558 bytes. A stable sort by folder keeps each folder's
# songs in their play order.
entries() {
    od -An -v -tx1 -w558 -j18 "$1" | awk '{
        name = ""; folder = ""
        for (i = 34; i < 556; i += 2) {
            unit = $i $(i + 1)
            if (unit == "0000") break
            name = name unit
            if (unit == "2f00") folder = name
        }
        print folder "\t" $0
    }' | LC_ALL=C sort -s -t "$(printf '\t')" -k1,1
}
cmp -n 18 "$work/linux/$db/iTunesSD" "$work/windows/$db/iTunesSD" || fail "the iTunesSD headers differ"
entries "$work/linux/$db/iTunesSD" >"$work/linux.entries"
entries "$work/windows/$db/iTunesSD" >"$work/windows.entries"
[ "$(wc -l <"$work/linux.entries")" -eq 9 ] || fail "the Linux list does not hold the 9 demo songs"
diff "$work/linux.entries" "$work/windows.entries" >&2 ||
    fail "iTunesSD entries differ from the Linux build's within a folder"

out=$("$wine_run" 'E:\plumdeck-cli.exe' check) || fail "check from E: exited $?: $out"
[ "$out" = "iTunesSD is in step with the player: 9 songs." ] || fail "check said: $out"
echo "ok: the database from E: is the Linux build's"
