#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The import check must pass a static program and stop one that needs the
# compiler's runtime DLLs (libstdc++, libgcc, libwinpthread).
# Usage: check_imports_test.sh CHECK_SCRIPT CXX SCRATCH
set -eu
check=$1 cxx=$2 scratch=$3
mkdir -p "$scratch"
cat >"$scratch/probe.cpp" <<'CPP'
#include <string>
#include <thread>
int main(int argc, char**) {
    std::string text(static_cast<std::size_t>(argc), 'x');
    std::thread([&] { text += "y"; }).join();
    return static_cast<int>(text.size()) == argc + 1 ? 0 : 1;
}
CPP
"$cxx" -O1 -o "$scratch/dynamic.exe" "$scratch/probe.cpp"
"$cxx" -O1 -static -o "$scratch/static.exe" "$scratch/probe.cpp"
"$check" "$scratch/static.exe"
if "$check" "$scratch/dynamic.exe" 2>"$scratch/dynamic.err"; then
    echo "FAIL: the check passed a program that needs libstdc++-6.dll" >&2
    exit 1
fi
grep -q 'libstdc++-6.dll' "$scratch/dynamic.err" || {
    echo "FAIL: the check did not name libstdc++-6.dll:" >&2
    cat "$scratch/dynamic.err" >&2
    exit 1
}
if "$check" "$scratch/probe.cpp" 2>/dev/null; then
    echo "FAIL: the check passed a file that is not a Windows program" >&2
    exit 1
fi
echo "ok"
