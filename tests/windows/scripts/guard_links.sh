#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Links for the guard tests, made from the Unix side: Wine cannot make them
# itself. It shows a folder link as a folder with a reparse point and a file
# link as a plain file.
#   TREE/linked/iPod_Control/iTunes  a link to TREE/outside/iTunes
#   TREE/filelink/iPod_Control/iTunes/.iTunesSD.plumdeck-7-2  a link to TREE/outside/target
#   TREE/statelink/iPod_Control/iTunes/iTunesPState  a link to TREE/outside/state
#   TREE/statelink/iPod_Control/iTunes/iTunesStats   a link to the folder TREE/outside/empty
#   TREE/dangling/iPod_Control/iTunes/.plumdeck-lock  a link to TREE/outside/nothing, not there
set -eu
tree=$1
rm -rf "$tree"
mkdir -p "$tree/linked/iPod_Control" "$tree/outside/iTunes" "$tree/filelink/iPod_Control/iTunes"
printf 'stale' >"$tree/outside/iTunes/.iTunesSD.plumdeck-7-1"
printf 'kept' >"$tree/outside/target"
mkdir -p "$tree/statelink/iPod_Control/iTunes" "$tree/outside/empty"
printf 'state' >"$tree/outside/state"
printf 'ID3' >"$tree/statelink/a.mp3"
ln -s ../../../outside/state "$tree/statelink/iPod_Control/iTunes/iTunesPState"
ln -s ../../../outside/empty "$tree/statelink/iPod_Control/iTunes/iTunesStats"
mkdir -p "$tree/dangling/iPod_Control/iTunes"
ln -s ../../../outside/nothing "$tree/dangling/iPod_Control/iTunes/.plumdeck-lock"
ln -s ../../outside/iTunes "$tree/linked/iPod_Control/iTunes"
ln -s ../../../outside/target "$tree/filelink/iPod_Control/iTunes/.iTunesSD.plumdeck-7-2"
