// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pathsyntax.h"

#include "platform/utf8.h"

// Windows shows backslashes; its API takes a slash as well, except behind
// the \\?\ prefix, which the platform layer adds itself.
namespace pathsyntax {

char Separator() {
    return '\\';
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

std::string Native(std::string relative) {
    for (char& c : relative) {
        if (c == '/') {
            c = '\\';
        }
    }
    return relative;
}

std::size_t DecodeNameCharacter(std::string_view text, std::size_t pos, char32_t& value) {
    return utf8::DecodeGeneralized(text, pos, value);
}

} // namespace pathsyntax
