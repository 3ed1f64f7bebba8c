// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/lowercopy.h"

#include "platform/utf8.h"
#include "scan/lowertable.h"

void AppendLowerCopy(std::string_view text, std::string& out) {
    out.reserve(out.size() + text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out.push_back(static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte));
            ++i;
            continue;
        }
        char32_t c = 0;
        const std::size_t length = utf8::Decode(text, i, c);
        if (length == 0) {
            // Not valid UTF-8: the offending byte stays exactly.
            out.push_back(text[i]);
            ++i;
            continue;
        }
        // A lowered character is always a valid one, so its form is too.
        utf8::Append(out, SimpleLowercase(c));
        i += length;
    }
}

std::string LowerCopy(std::string_view text) {
    std::string key;
    AppendLowerCopy(text, key);
    return key;
}
