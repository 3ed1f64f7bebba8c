#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the tree of tests/windows/reparse_test.cpp, links included.
# Usage: linked_tree.sh FOLDER
set -eu
tree=${1:?usage: linked_tree.sh FOLDER}
rm -rf "$tree"
mkdir -p "$tree/player/Music" "$tree/player/iPod_Control" "$tree/outside/iTunes" \
    "$tree/outside/Away"
printf 'ID3 song\n' >"$tree/player/Music/song.mp3"
printf 'ID3 away\n' >"$tree/outside/Away/away.mp3"
printf 'state' >"$tree/outside/iTunes/iTunesPState"
ln -s .. "$tree/player/Music/loop"
ln -s ../../outside/Away "$tree/player/Music/away"
ln -s song.mp3 "$tree/player/Music/alias.mp3"
ln -s ../../outside/iTunes "$tree/player/iPod_Control/iTunes"
