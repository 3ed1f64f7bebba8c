#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion of plumdeck-cli offers the commands, the options and,
# for PLAYER, folders only.
# Usage: completion_test.sh COMPLETION_FILE
set -eu
completion=$1
# shellcheck source=/dev/null
source "$completion"
status=0

# Completes the words given (the last one is being typed) and prints the
# offers, one per line, sorted.
offers() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _plumdeck_cli plumdeck-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    if ((${#COMPREPLY[@]} > 0)); then printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort; fi
}

expect() {
    local want=$1
    shift
    local got
    got=$(offers "$@")
    if [ "$got" != "$want" ]; then
        printf 'completing [%s]:\n  want: %s\n  got:  %s\n' "$*" "${want//$'\n'/ | }" "${got//$'\n'/ | }"
        status=1
    fi
}

[ "$(complete -p plumdeck-cli)" = "complete -F _plumdeck_cli plumdeck-cli" ] || {
    echo "plumdeck-cli has no completion function"
    status=1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/My Player/Music" "$scratch/Mobile" "$scratch/-odd"
touch "$scratch/Mine.mp3"
cd "$scratch"

nl=$'\n'
expect "check${nl}eject${nl}help${nl}list${nl}restore${nl}wait" plumdeck-cli ""
expect "restore" plumdeck-cli re
expect "check${nl}eject${nl}help${nl}list${nl}restore${nl}wait" plumdeck-cli -V ""
expect "--version" plumdeck-cli --ver
expect "--${nl}--all-formats${nl}--help${nl}--null${nl}--version${nl}-0${nl}-V${nl}-h" plumdeck-cli list -
expect "--all-formats" plumdeck-cli --all
expect "--null" plumdeck-cli list --n
expect "Mobile${nl}My Player" plumdeck-cli list -0 M
expect "Mobile${nl}My Player" plumdeck-cli --all-formats restore M
expect "Mobile${nl}My Player" plumdeck-cli list M
expect "Mobile${nl}My Player" plumdeck-cli restore --help M
expect "-odd" plumdeck-cli check -- -
expect "" plumdeck-cli help ""
expect "" plumdeck-cli list Mobile ""
expect "eject" plumdeck-cli ej
expect "--eject" plumdeck-cli restore --ej
expect "" plumdeck-cli list --ej
expect "Mobile${nl}My Player" plumdeck-cli eject M
expect "Mobile${nl}My Player" plumdeck-cli wait M
expect "Mobile${nl}My Player" plumdeck-cli restore --eject M
exit $status
