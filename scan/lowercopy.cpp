// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/lowercopy.h"

#include "platform/utf8.h"
#include "scan/lowertable.h"

#include <cstdint>
#include <cstring>

namespace {

using lowercopy_detail::kTops;
using lowercopy_detail::LowerAsciiWord;

// Lowers text where it stands up to its first byte above 0x7F, and returns
// how many bytes that was.
std::size_t LowerAsciiRun(char* text, std::size_t size) {
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text + i, 8);
        if ((word & kTops) != 0) {
            break;
        }
        word = LowerAsciiWord(word);
        std::memcpy(text + i, &word, 8);
    }
    if (i < size && i + 8 > size && size >= 8) {
        // Every whole word was ASCII: the last few bytes as the last whole
        // word, which overlaps bytes already lowered, to no effect on them.
        std::uint64_t word = 0;
        std::memcpy(&word, text + size - 8, 8);
        if ((word & kTops) == 0) {
            word = LowerAsciiWord(word);
            std::memcpy(text + size - 8, &word, 8);
            return size;
        }
    }
    for (; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            break;
        }
        text[i] = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
    }
    return i;
}

} // namespace

void AppendLowerCopy(std::string_view text, std::string& out) {
    // The text is copied as it is and lowered in place. An ASCII run keeps
    // its length, and so do most other characters; where a lowercase is
    // longer or shorter, the rest is copied again behind it.
    std::size_t at = out.size();
    out.append(text);
    std::size_t i = 0;
    for (;;) {
        const std::size_t run = LowerAsciiRun(out.data() + at, text.size() - i);
        i += run;
        at += run;
        if (i == text.size()) {
            break;
        }
        char32_t c = 0;
        const std::size_t length = utf8::Decode(text, i, c);
        if (length == 0) {
            // Not valid UTF-8: the offending byte stays exactly.
            ++i;
            ++at;
            continue;
        }
        // A lowered character is always a valid one, so its form is too.
        char lowered[4];
        const std::size_t size = utf8::Encode(SimpleLowercase(c), lowered);
        i += length;
        if (size == length) {
            std::memcpy(out.data() + at, lowered, size);
            at += size;
        } else {
            out.resize(at);
            out.append(lowered, size);
            at += size;
            out.append(text.substr(i));
        }
    }
}

std::uint64_t KeyFirstBytesNumber(std::string_view text) {
    // As AppendLowerCopy goes, up to the eighth byte of the key: room for a
    // character that starts before it and ends after.
    char key[8 + 3];
    std::size_t size = 0;
    for (std::size_t i = 0; i < text.size() && size < 8;) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            key[size++] = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
            ++i;
            continue;
        }
        char32_t c = 0;
        const std::size_t length = utf8::Decode(text, i, c);
        if (length == 0) {
            key[size++] = text[i];
            ++i;
            continue;
        }
        char lowered[4];
        const std::size_t loweredSize = utf8::Encode(SimpleLowercase(c), lowered);
        std::memcpy(key + size, lowered, loweredSize);
        size += loweredSize;
        i += length;
    }
    return FirstBytesNumber(std::string_view(key, size < 8 ? size : 8));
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
