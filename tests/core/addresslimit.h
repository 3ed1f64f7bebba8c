// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/runprogram.h"

#include <optional>
#include <string>

// Why a program cannot be run here under an address-space limit (prlimit
// --as), or nothing when it can: a sanitizer build reserves far more address
// space than any such limit leaves, and prlimit may be missing.
inline std::optional<std::string> NoAddressLimit() {
#ifdef PLUMDECK_SANITIZED
    return "a sanitizer build cannot run under an address-space limit";
#else
    if (RunShell("command -v prlimit >/dev/null").exitCode != 0) {
        return "prlimit is missing: cannot limit the address space";
    }
    return std::nullopt;
#endif
}
