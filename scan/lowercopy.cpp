// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/lowercopy.h"

#include "platform/utf8.h"
#include "scan/lowertable.h"

#include <cstdint>
#include <cstring>

void AppendLowerCopy(std::string_view text, std::string& out) {
    std::size_t i = 0;
    // Most names are ASCII: copy them lowered, straight into the room made for
    // them, until the first byte above 0x7F.
    const std::size_t start = out.size();
    out.resize(start + text.size());
    char* to = out.data() + start;
    // Eight bytes at a time while none is above 0x7F: a byte's top bit is set
    // in aboveZ when it is above 'Z', in fromA when it is 'A' or above; no sum
    // carries into the next byte, as every byte is below 0x80.
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kTops = 0x8080808080808080ULL;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, 8);
        if ((word & kTops) != 0) {
            break;
        }
        const std::uint64_t aboveZ = word + kOnes * (0x7F - 'Z');
        const std::uint64_t fromA = word + kOnes * (0x80 - 'A');
        const std::uint64_t upper = fromA & ~aboveZ & kTops;
        word |= upper >> 2; // 0x80 >> 2 is the 0x20 between the cases
        std::memcpy(to + i, &word, 8);
    }
    for (; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            break;
        }
        to[i] = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
    }
    out.resize(start + i);
    while (i < text.size()) {
        char32_t c = 0;
        const std::size_t length = utf8::Decode(text, i, c);
        if (length == 0) {
            // Not valid UTF-8: keep the offending byte exactly.
            out.push_back(text[i]);
            ++i;
            continue;
        }
        i += length;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c));
        } else {
            // A lowered character is always a valid one, so the append is safe.
            utf8::Append(out, SimpleLowercase(c));
        }
    }
}

std::string LowerCopy(std::string text) {
    // Most names are ASCII: lower in place, without a second string.
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            break;
        }
        if (byte >= 'A' && byte <= 'Z') {
            text[i] = static_cast<char>(byte + ('a' - 'A'));
        }
    }
    if (i == text.size()) {
        return text;
    }
    std::string out = text.substr(0, i);
    out.reserve(text.size());
    AppendLowerCopy(std::string_view(text).substr(i), out);
    return out;
}
