// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/lowercopy.h"

#include "platform/utf8.h"
#include "scan/lowertable.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kTops = 0x8080808080808080ULL;

// Eight ASCII bytes lowered at once: a byte's top bit is set in aboveZ when it
// is above 'Z', in fromA when it is 'A' or above; no sum carries into the next
// byte, as every byte is below 0x80.
std::uint64_t LowerAsciiWord(std::uint64_t word) {
    const std::uint64_t aboveZ = word + kOnes * (0x7F - 'Z');
    const std::uint64_t fromA = word + kOnes * (0x80 - 'A');
    const std::uint64_t upper = fromA & ~aboveZ & kTops;
    return word | upper >> 2; // 0x80 >> 2 is the 0x20 between the cases
}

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
    // The text is copied as it is and lowered in place: an ASCII run keeps
    // its length. Any other character's lowercase may be longer or shorter,
    // so from there on the rest is copied again behind it.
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
        out.resize(at);
        char32_t c = 0;
        const std::size_t length = utf8::Decode(text, i, c);
        if (length == 0) {
            // Not valid UTF-8: keep the offending byte exactly.
            out.push_back(text[i]);
            ++i;
        } else {
            // A lowered character is always a valid one, so the append is safe.
            utf8::Append(out, SimpleLowercase(c));
            i += length;
        }
        at = out.size();
        out.append(text.substr(i));
    }
}

bool LowerAsciiPrefix(unsigned char (&bytes)[8]) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, 8);
    if ((word & kTops) != 0) {
        return false;
    }
    word = LowerAsciiWord(word);
    std::memcpy(bytes, &word, 8);
    return true;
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
