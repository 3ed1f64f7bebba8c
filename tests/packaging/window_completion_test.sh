#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion of plumdeck, the window, offers its options and, for
# PLAYER, folders only; the values of the toolkit's options are left alone.
# Usage: window_completion_test.sh COMPLETION_FILE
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
    _plumdeck plumdeck "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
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

[ "$(complete -p plumdeck)" = "complete -F _plumdeck plumdeck" ] || {
    echo "plumdeck has no completion function"
    status=1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/My Player/Music" "$scratch/Mobile" "$scratch/other"
touch "$scratch/Mine.mp3"
cd "$scratch"

nl=$'\n'
expect "--all-formats${nl}--help${nl}--no-eject${nl}--version" plumdeck -
expect "--all-formats" plumdeck --a
expect "--version" plumdeck Mobile --v
expect "Mobile${nl}My Player" plumdeck M
expect "Mobile${nl}My Player" plumdeck --all-formats M
expect "Mobile${nl}My Player" plumdeck -platform offscreen M
expect "" plumdeck -platform ""
expect "" plumdeck -style M
expect "" plumdeck Mobile ""
expect "" plumdeck --all-formats Mobile M
expect "--no-eject" plumdeck --n
expect "Mobile${nl}My Player" plumdeck --no-eject M
exit $status
