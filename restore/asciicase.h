// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Whether text equals lower, an ASCII text in lower case, when text's ASCII
// capitals are taken as small letters. For the fixed ASCII names and endings
// the program recognises in any letter case; no character outside ASCII
// lowers to an ASCII letter, so this says what a full lowering would.
inline bool EqualsAsciiFolded(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t k = 0; k < text.size(); ++k) {
        char c = text[k];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
        if (c != lower[k]) {
            return false;
        }
    }
    return true;
}
