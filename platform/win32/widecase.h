// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cwctype>
#include <string_view>

// Two names the same but for letter case, as Windows compares names of
// files, volumes and file systems.
inline bool SameIgnoringCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (std::towlower(a[k]) != std::towlower(b[k])) {
            return false;
        }
    }
    return true;
}
