// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/utf8.h"

namespace utf8 {

namespace {

// Takes the length and the top bits from the lead byte, adds six bits per continuation byte, then
// checks the range. value may already hold a partial result when 0 is returned, so callers must
// look at the length first.
std::size_t DecodeAny(std::string_view text, std::size_t pos, char32_t& value, bool surrogates) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[pos + k]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        value = lead;
        return 1;
    }
    // C0 and C1 could only start overlong two-byte forms, and 80 to BF are continuation bytes, so
    // none of them can lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before any byte beyond it is read.
    if (pos + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) {
            return 0;
        }
        value = (value << 6) | (byte(k) & 0x3F);
    }
    // min catches overlong forms: E0 80 80 decodes to 0, below 0x800. F4 90 80 80 gives 0x110000,
    // above the limit.
    if (value < min || value > 0x10FFFF || (!surrogates && value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    return length;
}

} // namespace

std::size_t Decode(std::string_view text, std::size_t pos, char32_t& value) {
    return DecodeAny(text, pos, value, false);
}

std::size_t DecodeGeneralized(std::string_view text, std::size_t pos, char32_t& value) {
    return DecodeAny(text, pos, value, true);
}

std::size_t Encode(char32_t c, char (&out)[4]) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        // U+20AC takes this branch and becomes E2 82 AC.
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

void Append(std::string& out, char32_t c) {
    char bytes[4];
    out.append(bytes, Encode(c, bytes));
}

std::string FromUtf16(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t k = 0; k < units.size(); ++k) {
        const char32_t unit = units[k];
        if (unit >= 0xD800 && unit <= 0xDBFF && k + 1 < units.size() && units[k + 1] >= 0xDC00 &&
            units[k + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600.
            Append(out, 0x10000 + ((unit - 0xD800) << 10) + (units[k + 1] - 0xDC00));
            ++k;
        } else {
            Append(out, unit);
        }
    }
    return out;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t value = 0;
        // The generalised decoder is needed so that a three-byte surrogate written by FromUtf16
        // becomes its single unit again.
        const std::size_t length = DecodeGeneralized(text, pos, value);
        if (length == 0) {
            // The cast through unsigned char keeps byte FF at 0x00FF; a negative char would widen
            // to 0xFFFF. Moving on by one byte lets decoding resume at the next.
            units.push_back(static_cast<unsigned char>(text[pos]));
            ++pos;
            continue;
        }
        if (value >= 0x10000) {
            // Twenty bits remain, ten for each half: U+1F600 leaves 0xF600, giving D83D and DE00.
            const char32_t offset = value - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(value));
        }
        pos += length;
    }
    return units;
}

} // namespace utf8
