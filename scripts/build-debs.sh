#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian source package and the packages plumdeck and plumdeck-cli
# from debian/, running the tests as the package build does (DEB_BUILD_OPTIONS
# may say nocheck), in a temporary copy of the source tree (dpkg-buildpackage
# writes into the tree it builds and beside it), and puts them into OUTDIR.
# The upstream tarball is that copy without debian/.
# Installs the build dependencies that are missing first.
# Usage: scripts/build-debs.sh [OUTDIR]   (default: build/debs)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/build/debs}
. "$top/scripts/deps.sh"
plumdeck_ensure_packages "$PLUMDECK_RUN_PACKAGES $PLUMDECK_DEB_PACKAGES"

work=$(mktemp -d "${TMPDIR:-/tmp}/plumdeck-debs.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
copy="$work/plumdeck-${version%-*}"
mkdir "$copy"
tar -C "$top" --exclude=./.git --exclude=./build --exclude='./build-*' --exclude='./obj-*' \
    -cf - . | tar -C "$copy" -xf -
tar -C "$work" --exclude="${copy##*/}/debian" --sort=name --owner=0 --group=0 --numeric-owner \
    -cJf "$work/plumdeck_${version%-*}.orig.tar.xz" "${copy##*/}"
(cd "$copy" && DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-} parallel=$(plumdeck_jobs)" dpkg-buildpackage -us -uc) \
    >"$work/build.log" 2>&1 || {
    cat "$work/build.log" >&2
    echo "error: dpkg-buildpackage failed" >&2
    exit 1
}
mkdir -p "$out"
rm -f "$out"/plumdeck*_"$version"_*
rm -f "$out"/plumdeck_"${version%-*}".orig.tar.xz
mv "$work/build.log" "$out/build.log"
mv "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo "$work"/*.dsc "$work"/*.tar.xz "$out"/
ls "$out"/*.deb
