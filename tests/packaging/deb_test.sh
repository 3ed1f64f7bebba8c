#!/bin/sh
# Builds the .deb from the build tree, unpacks it and runs what it holds.
# Usage: deb_test.sh BUILD_DIR WITH_GUI
set -eu
build=$1 gui=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

(cd "$build" && cpack -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/out/*.deb)
dpkg-deb -x "$deb" "$tmp/root"

version=$("$tmp/root/usr/bin/plumdeck-cli" --version)
[ "$version" = "plumdeck-cli 1.0.0" ] || { echo "unpacked plumdeck-cli says: $version"; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libstdc++6 libicu; do
    echo "$depends" | grep -q "$lib" || { echo "missing dependency on $lib"; exit 1; }
done

for f in usr/share/man/man1/plumdeck-cli.1 usr/share/applications/plumdeck.desktop; do
    [ -f "$tmp/root/$f" ] || { echo "missing $f"; exit 1; }
done
desktop-file-validate "$tmp/root/usr/share/applications/plumdeck.desktop"

if [ "$gui" = ON ]; then
    echo "$depends" | grep -q libqt6widgets6 || { echo "missing dependency on libqt6widgets6"; exit 1; }
    for f in usr/bin/plumdeck usr/share/man/man1/plumdeck.1 \
        usr/share/icons/hicolor/16x16/apps/plumdeck.png \
        usr/share/icons/hicolor/32x32/apps/plumdeck.png \
        usr/share/icons/hicolor/256x256/apps/plumdeck.png; do
        [ -f "$tmp/root/$f" ] || { echo "missing $f"; exit 1; }
    done
    "$tmp/root/usr/bin/plumdeck" --version | grep -qx "plumdeck 1.0.0"
fi
echo "deb ok: $(basename "$deb")"
