#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Links for the guard tests, made from the Unix side: Wine cannot make them
# itself. It shows a folder link as a folder with a reparse point and a file
# link as a plain file.
#   TREE/linked/iPod_Control/iTunes  a link to TREE/outside/iTunes
#   TREE/filelink/iPod_Control/iTunes/.iTunesSD.plumdeck-7-2  a link to TREE/outside/target
set -eu
tree=$1
rm -rf "$tree"
mkdir -p "$tree/linked/iPod_Control" "$tree/outside/iTunes" "$tree/filelink/iPod_Control/iTunes"
printf 'stale' >"$tree/outside/iTunes/.iTunesSD.plumdeck-7-1"
printf 'kept' >"$tree/outside/target"
ln -s ../../outside/iTunes "$tree/linked/iPod_Control/iTunes"
ln -s ../../../outside/target "$tree/filelink/iPod_Control/iTunes/.iTunesSD.plumdeck-7-2"
