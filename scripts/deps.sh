# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by ./run, ./test and scripts/build-debs.sh: installs the Debian
# packages Plumdeck needs that are missing, and says nothing when all of them
# are there.

# What building and running the two programs needs (./run).
PLUMDECK_RUN_PACKAGES="
    build-essential cmake pkg-config ninja-build
    qt6-base-dev fonts-liberation fonts-dejavu-core
    libsystemd-dev
"

# What building the Debian packages needs besides (scripts/build-debs.sh):
# the tests the package build runs need GoogleTest, ICU and Python.
PLUMDECK_DEB_PACKAGES="
    debhelper dpkg-dev xz-utils
    libgtest-dev libicu-dev python3
"

# What the tests, benchmarks, fuzzers and package checks need besides (./test).
PLUMDECK_TEST_PACKAGES="
    libgtest-dev libgmock-dev libbenchmark-dev libicu-dev
    xvfb xauth xdotool x11-utils weston qt6-wayland
    clang libclang-rt-dev
    strace desktop-file-utils man-db file python3
    lintian mandoc appstream
    dbus-daemon python3-dbusmock
"

plumdeck_missing_packages() {
    missing=""
    for pkg in $1; do
        status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
        [ "$status" = "installed" ] || missing="$missing $pkg"
    done
    echo "$missing"
}

# Usage: plumdeck_ensure_packages ["PACKAGE..."]   (default: all of the above)
plumdeck_ensure_packages() {
    missing=$(plumdeck_missing_packages \
        "${1:-$PLUMDECK_RUN_PACKAGES $PLUMDECK_DEB_PACKAGES $PLUMDECK_TEST_PACKAGES}")
    [ -z "$missing" ] && return 0
    echo "Installing missing packages:$missing"
    if [ "$(id -u)" -eq 0 ]; then
        as_root=""
    elif command -v sudo >/dev/null 2>&1; then
        as_root="sudo"
    else
        echo "error: missing packages:$missing (run as root, or install sudo)" >&2
        return 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    $as_root apt-get update -qq
    # shellcheck disable=SC2086
    $as_root apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

# Parallel jobs for builds: PLUMDECK_JOBS when set, else one per processor.
plumdeck_jobs() {
    n=${PLUMDECK_JOBS:-$(nproc 2>/dev/null || echo 2)}
    echo "$n"
}

# Only ./test needs these: the Windows cross-build, Wine to run its tests
# (fonts-wine gives dialogs their real fonts), and NSIS for the installer.
PLUMDECK_WINDOWS_PACKAGES="
    g++-mingw-w64-x86-64-posix wine wine64 fonts-wine nsis
"

plumdeck_ensure_windows_packages() {
    plumdeck_ensure_packages "$PLUMDECK_WINDOWS_PACKAGES"
}
