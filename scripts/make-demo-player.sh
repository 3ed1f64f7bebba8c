#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a small demo player: a folder laid out like an iPod shuffle's drive,
# with songs in several letter cases, nested folders and files that are not
# songs. The .mp3 files hold no audio; only their names matter to Plumdeck.
# Usage: make-demo-player.sh FOLDER
set -eu
player=${1:?usage: make-demo-player.sh FOLDER}
rm -rf "$player"
mkdir -p "$player"
cd "$player"
mkdir -p "iPod_Control" "Music/Ambient Mornings" "Music/road trip/Side B" "Podcasts"
for f in \
    "Music/Ambient Mornings/02 Low Sun.mp3" \
    "Music/Ambient Mornings/01 first light.MP3" \
    "Music/Ambient Mornings/03 Dew.Mp3" \
    "Music/road trip/Highway.mp3" \
    "Music/road trip/b-side intro.mp3" \
    "Music/road trip/Side B/Exit Ramp.mp3" \
    "Music/Caf$(printf '\303\251') Noir.mp3" \
    "Podcasts/episode 12.mp3" \
    "loose song.mp3"; do
    printf 'ID3 demo\n' > "$f"
done
printf 'cover art\n' > "Music/road trip/cover.jpg"
printf 'not a song\n' > "Podcasts/episode 12.mp3.txt"
printf 'notes\n' > "README.txt"
echo "$player"
