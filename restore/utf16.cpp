#include "restore/utf16.h"

namespace {

// Length and value of the valid UTF-8 sequence at text[pos], or 0 when the
// bytes there are not one (overlong forms, surrogates and values above
// U+10FFFF are not valid).
std::size_t DecodeOne(std::string_view text, std::size_t pos, char32_t& value) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[pos + k]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        value = lead;
        return 1;
    }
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
    if (pos + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) {
            return 0;
        }
        value = (value << 6) | (byte(k) & 0x3F);
    }
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    return length;
}

} // namespace

std::vector<std::uint16_t> Utf8ToUtf16(std::string_view text, std::size_t maxUnits) {
    std::vector<std::uint16_t> units;
    units.reserve(std::min(text.size(), maxUnits));
    std::size_t pos = 0;
    while (pos < text.size() && units.size() < maxUnits) {
        char32_t value = 0;
        const std::size_t length = DecodeOne(text, pos, value);
        if (length == 0) {
            units.push_back(static_cast<unsigned char>(text[pos]));
            ++pos;
            continue;
        }
        if (value >= 0x10000) {
            if (units.size() + 2 > maxUnits) {
                break;
            }
            const char32_t offset = value - 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (offset >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + (offset & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(value));
        }
        pos += length;
    }
    return units;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t value = 0;
        const std::size_t length = DecodeOne(text, pos, value);
        if (length == 0) {
            ++units;
            ++pos;
            continue;
        }
        units += value >= 0x10000 ? 2 : 1;
        pos += length;
    }
    return units;
}
