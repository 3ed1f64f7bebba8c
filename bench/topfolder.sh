# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by bench/run: a player that keeps its songs at its top folder,
# 100,000 of them beside iPod_Control. The player is accepted by asking for
# iPod_Control by name, so the top folder is read once, by the search: the
# listings of the top folder are counted (strace: getdents64 calls on it that
# reach its end), and list is timed against plumdeck-floor-sortedlist (the
# list floor's walk, the paths sorted, then printed).
#
# Uses bench/run's helpers (row, ratio_row, field, say, fast_player) and its
# $build, $cli, $measure, $work and $quick_runs.

floor_sorted=$build/bench/plumdeck-floor-sortedlist

top_player() { # top_player NAME SONGS: a player of SONGS songs at its top, made once
    tp=${fast:-$work}/$1
    if [ ! -d "$tp" ]; then
        say "Generating $1 ($2 songs at the top) ..."
        mkdir -p "$tp/iPod_Control"
        (cd "$tp" && seq -f "Song %06g.mp3" 1 "$2" | xargs -d '\n' touch)
    fi
    printf '%s\n' "$tp"
}

say "List with 100,000 songs at the top against the sorted floor ($quick_runs runs each, in turns) ..."
tree=$(top_player top100000 100000)
"$cli" list "$tree" | sort >"$work/top-list"
"$floor_sorted" "$tree" | sort | cmp -s - "$work/top-list" ||
    { say "list and the sorted floor found different songs at the top"; exit 1; }
strace -y -e trace=getdents64 -o "$work/strace-top" "$cli" list "$tree" >/dev/null
listings=$(grep -c "^getdents64([0-9]*<$tree>, .*) = 0$" "$work/strace-top" || true)
row "list, 100,000 songs at the top: listings of the top folder" "**$listings**" "1" \
    "$(meets "$listings == 1")"
out=$("$measure" --runs "$quick_runs" --warmup 1 -- "$floor_sorted" "$tree" --- "$cli" list "$tree")
floor_s=$(field median "$(echo "$out" | sed -n 1p)")
list_s=$(field median "$(echo "$out" | sed -n 2p)")
list_ratio=$(field ratio "$(echo "$out" | sed -n 2p)")
ratio_row "list, 100,000 songs at the top: list / sorted floor" "$list_s" "$floor_s" 1.15 "$list_ratio"
