// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstring>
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
        // A small letter and its capital differ in the 0x20 bit alone, so
        // where lower has a letter, text's byte with that bit set must be it.
        const bool letter = lower[k] >= 'a' && lower[k] <= 'z';
        const char c = letter ? static_cast<char>(text[k] | 0x20) : text[k];
        if (c != lower[k]) {
            return false;
        }
    }
    return true;
}

// Whether text ends in lower, the same way. For endings: no character outside
// ASCII lowers to an ASCII letter within the few bytes they span.
inline bool EndsWithAsciiFolded(std::string_view text, std::string_view lower) {
    if (text.size() < lower.size()) {
        return false;
    }
    if (lower.size() > 8) {
        return EqualsAsciiFolded(text.substr(text.size() - lower.size()), lower);
    }
    // At most eight bytes, compared as one number: the 0x20 bit set where
    // lower has a letter (for the fixed endings, all of this is folded to
    // constants).
    unsigned char tail[8] = {};
    unsigned char want[8] = {};
    unsigned char letters[8] = {};
    std::memcpy(tail, text.data() + text.size() - lower.size(), lower.size());
    for (std::size_t k = 0; k < lower.size(); ++k) {
        want[k] = static_cast<unsigned char>(lower[k]);
        letters[k] = lower[k] >= 'a' && lower[k] <= 'z' ? 0x20 : 0;
    }
    std::uint64_t tailWord = 0;
    std::uint64_t wantWord = 0;
    std::uint64_t letterBits = 0;
    std::memcpy(&tailWord, tail, 8);
    std::memcpy(&wantWord, want, 8);
    std::memcpy(&letterBits, letters, 8);
    return (tailWord | letterBits) == wantWord;
}
