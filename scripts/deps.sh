# Sourced by ./run and ./test: installs the Debian packages Plumdeck needs
# that are missing, and says nothing when all of them are there.

PLUMDECK_PACKAGES="
    build-essential cmake pkg-config ninja-build
    libgtest-dev libgmock-dev libbenchmark-dev libicu-dev
    qt6-base-dev fonts-liberation fonts-dejavu-core
    xvfb xauth xdotool
    clang libclang-rt-dev
    strace desktop-file-utils man-db dpkg-dev file
"

plumdeck_missing_packages() {
    missing=""
    for pkg in $PLUMDECK_PACKAGES; do
        status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
        [ "$status" = "installed" ] || missing="$missing $pkg"
    done
    echo "$missing"
}

plumdeck_ensure_packages() {
    missing=$(plumdeck_missing_packages)
    [ -z "$missing" ] && return 0
    echo "Installing missing packages:$missing"
    if [ "$(id -u)" -eq 0 ]; then
        as_root=""
    elif command -v sudo >/dev/null 2>&1; then
        as_root="sudo"
    else
        echo "error: missing packages:$missing (run as root or install sudo)" >&2
        return 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    $as_root apt-get update -qq
    # shellcheck disable=SC2086
    $as_root apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

plumdeck_jobs() {
    n=$(nproc 2>/dev/null || echo 2)
    echo "$n"
}

# Only ./test needs these: the Windows cross-build, Wine to run its tests
# (fonts-wine gives dialogs their real fonts), and NSIS for the installer.
PLUMDECK_WINDOWS_PACKAGES="
    g++-mingw-w64-x86-64-posix wine wine64 fonts-wine nsis
"

plumdeck_ensure_windows_packages() {
    (PLUMDECK_PACKAGES=$PLUMDECK_WINDOWS_PACKAGES && plumdeck_ensure_packages)
}
