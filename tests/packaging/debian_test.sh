#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian source and binary packages as the README says
# (scripts/build-debs.sh), the build running the tests that need no display,
# checks them with lintian, unpacks them into a scratch root and runs what they
# hold: the packages' own autopkgtests (debian/tests) among it, against the
# unpacked programs.
# Usage: debian_test.sh SOURCE_DIR [JOBS]
set -eu
src=$(cd "$1" && pwd)
jobs=${2:-2}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/plumdeck-deb.XXXXXX")
trap 'rm -rf "$tmp"' EXIT INT TERM
fail() {
    echo "debian_test: $*" >&2
    exit 1
}

version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
upstream=${version%-*}
PLUMDECK_JOBS=$jobs "$src/scripts/build-debs.sh" "$tmp" >/dev/null || fail "the packages do not build"
changes=$(ls "$tmp"/plumdeck_*.changes)
gui_deb="$tmp/plumdeck_${version}_$(dpkg --print-architecture).deb"
cli_deb="$tmp/plumdeck-cli_${version}_$(dpkg --print-architecture).deb"
[ -f "$gui_deb" ] && [ -f "$cli_deb" ] || fail "missing packages: $(ls "$tmp")"
[ -f "$tmp/plumdeck_${version}.dsc" ] || fail "no source package: $(ls "$tmp")"
grep -q " plumdeck_${version}.dsc\$" "$changes" || fail "the source package is not in $changes"

# The package build ran the tests, and they passed.
grep -q '^100% tests passed, 0 tests failed out of [1-9]' "$tmp/build.log" ||
    fail "the package build ran no tests, or some failed"

# Every tag, for the record; any tag fails but the overridden ones, each of
# which says why in its overrides file. The source package is checked too.
lintian -I -E --pedantic --show-overrides "$changes" 2>&1 | grep -v '^running with root privileges' || true
lintian -I -E --pedantic --fail-on error,warning,info,pedantic,experimental "$changes" \
    >/dev/null 2>&1 || fail "lintian reports tags"
lintian -I -E --pedantic "$changes" 2>/dev/null | grep -q '^[EWIPX]: plumdeck source:' &&
    fail "lintian reports tags on the source package"

# The command line comes without the toolkit; the window needs it.
cli_depends=$(dpkg-deb -f "$cli_deb" Depends)
gui_depends=$(dpkg-deb -f "$gui_deb" Depends)
case $cli_depends in *qt*) fail "plumdeck-cli depends on Qt: $cli_depends" ;; esac
case $gui_depends in *libqt6widgets6*) ;; *) fail "plumdeck lacks Qt: $gui_depends" ;; esac
for lib in libc6 libstdc++6; do
    case $cli_depends in *"$lib"*) ;; *) fail "plumdeck-cli lacks $lib: $cli_depends" ;; esac
done
# The lowercase of the song order is a table of its own, the same on Windows.
case $cli_depends in *libicu*) fail "plumdeck-cli still needs ICU: $cli_depends" ;; esac

root="$tmp/root"
dpkg -x "$gui_deb" "$root"
dpkg -x "$cli_deb" "$root"
for f in usr/bin/plumdeck usr/bin/plumdeck-cli \
    usr/share/man/man1/plumdeck.1.gz usr/share/man/man1/plumdeck-cli.1.gz \
    usr/share/applications/io.github.plumdeck.Plumdeck.desktop \
    usr/share/metainfo/io.github.plumdeck.Plumdeck.metainfo.xml \
    usr/share/bash-completion/completions/plumdeck-cli \
    usr/share/bash-completion/completions/plumdeck \
    usr/share/icons/hicolor/16x16/apps/plumdeck.png \
    usr/share/icons/hicolor/32x32/apps/plumdeck.png \
    usr/share/icons/hicolor/256x256/apps/plumdeck.png \
    usr/share/doc/plumdeck/copyright usr/share/doc/plumdeck-cli/copyright; do
    [ -f "$root/$f" ] || fail "not installed: /$f"
done
dpkg-deb -c "$cli_deb" | grep -q 'usr/bin/plumdeck$' && fail "the window is in plumdeck-cli"
dpkg-deb -c "$gui_deb" | grep -q 'usr/bin/plumdeck-cli$' && fail "plumdeck-cli is in plumdeck"

# Installed desktop files as a desktop would read them.
desktop-file-validate "$root/usr/share/applications/io.github.plumdeck.Plumdeck.desktop"
appstreamcli validate --strict --no-net \
    "$root/usr/share/metainfo/io.github.plumdeck.Plumdeck.metainfo.xml" >"$tmp/as.log" 2>&1 ||
    { cat "$tmp/as.log"; fail "appstream metadata"; }
"$src/tests/packaging/completion_test.sh" "$root/usr/share/bash-completion/completions/plumdeck-cli" ||
    fail "installed bash completion"
# The installed window names the installed launcher, on X11 and on Wayland.
"$src/tests/gui/scripts/desktop_identity.sh" "$root/usr/bin/plumdeck" \
    "$root/usr/share/applications/io.github.plumdeck.Plumdeck.desktop" \
    "$src/scripts/make-demo-player.sh" >/dev/null || fail "the window and its launcher disagree"
"$src/tests/packaging/window_completion_test.sh" "$root/usr/share/bash-completion/completions/plumdeck" ||
    fail "installed bash completion of the window"

# The installed programs say the package's version...
cli_version=$("$root/usr/bin/plumdeck-cli" --version | head -n 1)
[ "$cli_version" = "plumdeck-cli (Plumdeck) $upstream" ] || fail "plumdeck-cli --version: $cli_version"
gui_version=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/plumdeck" --version | head -n 1)
case $gui_version in "plumdeck "*"$upstream") ;; *) fail "plumdeck --version: $gui_version" ;; esac

# ...and the command line lists a demo player: every song, subfolders first.
"$src/scripts/make-demo-player.sh" "$tmp/IPOD" >/dev/null
"$root/usr/bin/plumdeck-cli" list "$tmp/IPOD" >"$tmp/listed" || fail "plumdeck-cli list failed"
(cd "$tmp/IPOD" && find "$tmp/IPOD" -type f -iname '*.mp3') | LC_ALL=C sort >"$tmp/songs"
LC_ALL=C sort "$tmp/listed" | cmp -s - "$tmp/songs" || {
    diff "$tmp/songs" "$tmp/listed" || true
    fail "plumdeck-cli list does not name every song once"
}
exit_ramp=$(grep -n '/Side B/Exit Ramp.mp3$' "$tmp/listed" | cut -d: -f1)
highway=$(grep -n '/road trip/Highway.mp3$' "$tmp/listed" | cut -d: -f1)
[ "$exit_ramp" -lt "$highway" ] || fail "a subfolder's song does not come first"

# The autopkgtests of debian/tests/control, run in the source tree as
# autopkgtest runs them, with the unpacked programs first on the PATH.
tests=$(sed -n 's/^Tests: *//p' "$src/debian/tests/control")
[ -n "$tests" ] || fail "debian/tests/control names no test"
for t in $tests; do
    mkdir "$tmp/autopkgtest-$t"
    (cd "$src" && PATH="$root/usr/bin:$PATH" AUTOPKGTEST_TMP="$tmp/autopkgtest-$t" \
        "debian/tests/$t") >"$tmp/autopkgtest.log" 2>&1 ||
        { cat "$tmp/autopkgtest.log" >&2; fail "autopkgtest $t"; }
    [ -s "$tmp/autopkgtest.log" ] && ! grep -qv '^ok' "$tmp/autopkgtest.log" ||
        { cat "$tmp/autopkgtest.log" >&2; fail "autopkgtest $t wrote more than its result"; }
done
echo "debian packages ok: $(cd "$tmp" && ls ./*.deb | tr '\n' ' ')"
