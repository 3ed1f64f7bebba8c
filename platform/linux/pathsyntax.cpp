// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pathsyntax.h"

#include "platform/utf8.h"

// A backslash is an ordinary character of a Linux name, never a separator.
namespace pathsyntax {

char Separator() {
    return '/';
}

bool IsSeparator(char c) {
    return c == '/';
}

std::string Native(std::string relative) {
    return relative;
}

std::size_t DecodeNameCharacter(std::string_view text, std::size_t pos, char32_t& value) {
    return utf8::Decode(text, pos, value);
}

} // namespace pathsyntax
