// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The sort key of a name: ASCII A-Z lowered, and every other valid UTF-8
// character replaced by its simple lowercase mapping. Bytes that are not valid
// UTF-8 are kept as they are. The result does not depend on the user's locale,
// so the same player gives the same song order on every machine.
std::string LowerCopy(std::string text);

// The same key, appended to out: many keys can then share one buffer.
void AppendLowerCopy(std::string_view text, std::string& out);

namespace lowercopy_detail {

inline constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
inline constexpr std::uint64_t kTops = 0x8080808080808080ULL;

// Eight ASCII bytes lowered at once: a byte's top bit is set in aboveZ when it
// is above 'Z', in fromA when it is 'A' or above; no sum carries into the next
// byte, as every byte is below 0x80.
constexpr std::uint64_t LowerAsciiWord(std::uint64_t word) {
    const std::uint64_t aboveZ = word + kOnes * (0x7F - 'Z');
    const std::uint64_t fromA = word + kOnes * (0x80 - 'A');
    const std::uint64_t upper = fromA & ~aboveZ & kTops;
    return word | upper >> 2; // 0x80 >> 2 is the 0x20 between the cases
}

} // namespace lowercopy_detail

// The first eight bytes of a text as one number, the first byte highest and
// zeros past the text's end: where these numbers of two keys differ, the keys
// differ the same way (one that ends early is a prefix of the other, so the
// smaller); where they are equal, the whole keys decide.
inline std::uint64_t FirstBytesNumber(std::string_view text) {
    unsigned char bytes[8] = {};
    std::memcpy(bytes, text.data(), text.size() < 8 ? text.size() : 8);
    std::uint64_t number = 0;
    for (unsigned char byte : bytes) {
        number = number << 8 | byte;
    }
    return number;
}

// FirstBytesNumber of a name's key, made from as few of its characters as
// give those bytes, without the rest of the key.
std::uint64_t KeyFirstBytesNumber(std::string_view name);

// The same, made without the key when the name's first
// eight bytes are ASCII: lowering keeps those in place. False, when any is
// not. Inline, since a sort asks it of every name.
inline bool AsciiKeyPrefix(std::string_view name, std::uint64_t& prefix) {
    using namespace lowercopy_detail;
    unsigned char bytes[8] = {};
    if (name.size() >= 8) {
        std::memcpy(bytes, name.data(), 8);
    } else {
        std::memcpy(bytes, name.data(), name.size());
    }
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, 8);
    if ((word & kTops) != 0) {
        return false;
    }
    word = LowerAsciiWord(word);
    std::memcpy(bytes, &word, 8);
    prefix = FirstBytesNumber(std::string_view(reinterpret_cast<const char*>(bytes), 8));
    return true;
}
