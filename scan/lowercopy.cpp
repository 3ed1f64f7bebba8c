// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/lowercopy.h"

#include "platform/utf8.h"
#include "scan/lowertable.h"

#include <cstring>

void AppendLowerCopy(std::string_view text, std::string& out) {
    // Written into room as long as the text, which most keys need exactly;
    // a lowercase longer than its character makes more room.
    const std::size_t start = out.size();
    out.resize(start + text.size());
    char* key = out.data() + start;
    std::size_t size = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            key[size++] = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
            ++i;
            continue;
        }
        char32_t c = 0;
        const std::size_t length = utf8::Decode(text, i, c);
        if (length == 0) {
            // Not valid UTF-8: the offending byte stays exactly.
            key[size++] = text[i];
            ++i;
            continue;
        }
        // A lowered character is always a valid one, so its form is too.
        char lowered[4];
        const std::size_t loweredSize = utf8::Encode(SimpleLowercase(c), lowered);
        i += length;
        const std::size_t needed = size + loweredSize + (text.size() - i);
        if (start + needed > out.size()) {
            out.resize(start + needed);
            key = out.data() + start;
        }
        std::memcpy(key + size, lowered, loweredSize);
        size += loweredSize;
    }
    out.resize(start + size);
}

std::string LowerCopy(std::string_view text) {
    std::string key;
    AppendLowerCopy(text, key);
    return key;
}
