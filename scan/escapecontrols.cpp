// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/escapecontrols.h"

#include <cstddef>

namespace {

// Makes control characters visible in two passes: a scan for the first one, then a copy that
// rewrites from there on. IsControlAt and the branches of the copy must cover the same bytes, or
// the scan would skip a character the copy escapes.
constexpr char kHex[] = "0123456789abcdef";

void AppendHex(std::string& out, unsigned char byte) {
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0x0F]);
}

unsigned char ByteAt(const std::string& text, std::size_t k) {
    return static_cast<unsigned char>(text[k]);
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character that starts at k, or 0 when
// the bytes there are none: a stray continuation byte, a sequence cut short,
// an overlong form, a surrogate, or a code point past U+10FFFF. k holds a
// byte of 0x80 or more.
std::size_t CharacterLength(const std::string& text, std::size_t k) {
    const unsigned char lead = ByteAt(text, k);
    std::size_t length = 0;
    // The range the second byte must lie in, which rules out the overlong
    // forms, the surrogates and what lies past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (k + length > text.size()) {
        return 0;
    }
    const unsigned char second = ByteAt(text, k + 1);
    if (second < low || second > high) {
        return 0;
    }
    for (std::size_t n = 2; n < length; ++n) {
        if (!IsContinuation(ByteAt(text, k + n))) {
            return 0;
        }
    }
    return length;
}

// A C1 control, U+0080 to U+009F: C2 and a second byte of 80 to 9F.
bool IsC1(const std::string& text, std::size_t k) {
    return ByteAt(text, k) == 0xC2 && ByteAt(text, k + 1) <= 0x9F;
}

// Whether the text from k on needs no escape up to the next character.
// Returns the length of that character when it is shown as it is, else 0.
std::size_t PlainLength(const std::string& text, std::size_t k) {
    const unsigned char byte = ByteAt(text, k);
    if (byte < 0x80) {
        return byte < 0x20 || byte == 0x7F ? 0 : 1;
    }
    const std::size_t length = CharacterLength(text, k);
    return length == 2 && IsC1(text, k) ? 0 : length;
}

} // namespace

std::string EscapeControls(std::string text) {
    // Nearly every name has nothing to escape: hand it back as it came.
    std::size_t first = 0;
    while (first < text.size()) {
        const std::size_t length = PlainLength(text, first);
        if (length == 0) {
            break;
        }
        first += length;
    }
    if (first == text.size()) {
        return text;
    }
    std::string out;
    out.reserve(text.size() + 8);
    out.append(text, 0, first);
    for (std::size_t k = first; k < text.size();) {
        const std::size_t length = PlainLength(text, k);
        if (length > 0) {
            out.append(text, k, length);
            k += length;
            continue;
        }
        const unsigned char byte = ByteAt(text, k);
        if (byte == '\t') {
            out += "\\t";
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte >= 0x80 && CharacterLength(text, k) == 2) {
            // A C1 control, by its code point.
            out += "\\u00";
            AppendHex(out, ByteAt(text, k + 1));
            k += 2;
            continue;
        } else {
            // A C0 control, DEL, or a byte that is no part of a character:
            // shown by its value, and the next byte is looked at afresh.
            out += "\\x";
            AppendHex(out, byte);
        }
        ++k;
    }
    return out;
}
