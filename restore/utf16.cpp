// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/utf16.h"

#include "platform/pathsyntax.h"
#include "platform/utf8.h"

#include <algorithm>

// Converts names between UTF-8 and UTF-16. The pointer form does the work and the vector form
// sizes a buffer for it. Utf16Length walks the text by the same rules without storing anything, so
// a change to how a byte or a pair is treated must be made in both.
std::size_t Utf8ToUtf16(std::string_view text, std::uint16_t* out, std::size_t maxUnits) {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < text.size() && count < maxUnits) {
        // Names are ASCII for the most part: a run of it is one unit a byte.
        const std::size_t room = std::min(text.size() - pos, maxUnits - count);
        std::size_t run = 0;
        while (run < room && static_cast<unsigned char>(text[pos + run]) < 0x80) {
            out[count + run] = static_cast<unsigned char>(text[pos + run]);
            ++run;
        }
        pos += run;
        count += run;
        // The run filled the room, so the text or the output is at its end and text[pos] may lie
        // past the text.
        if (run == room) {
            break;
        }
        char32_t value = 0;
        const std::size_t length = pathsyntax::DecodeNameCharacter(text, pos, value);
        // Stepping over just one byte lets decoding resume right after it: a stray 0xFF gives the
        // unit 0x00FF.
        if (length == 0) {
            out[count++] = static_cast<unsigned char>(text[pos]);
            ++pos;
            continue;
        }
        if (value >= 0x10000) {
            // Stopping here also drops shorter characters after this one, so the result stays a
            // prefix of the name.
            if (count + 2 > maxUnits) {
                break;
            }
            // U+1F600 leaves 0xF600: its upper bits, 0x3D, give 0xD83D and its low ten, 0x200,
            // give 0xDE00.
            const char32_t offset = value - 0x10000;
            out[count++] = static_cast<std::uint16_t>(0xD800 + (offset >> 10));
            out[count++] = static_cast<std::uint16_t>(0xDC00 + (offset & 0x3FF));
        } else {
            out[count++] = static_cast<std::uint16_t>(value);
        }
        pos += length;
    }
    return count;
}

std::vector<std::uint16_t> Utf8ToUtf16(std::string_view text, std::size_t maxUnits) {
    // Every byte gives at most one unit, so the text's length bounds the count.
    std::vector<std::uint16_t> units(std::min(text.size(), maxUnits));
    // Multi-byte characters make fewer units than bytes, so the unused tail is cut off.
    units.resize(Utf8ToUtf16(text, units.data(), units.size()));
    return units;
}

std::string Utf16ToUtf8(const std::vector<std::uint16_t>& units) {
    std::string out;
    for (std::size_t k = 0; k < units.size(); ++k) {
        const char32_t unit = units[k];
        // The bound on k + 1 is tested before the next unit is read, so a high half at the end
        // falls through to U+FFFD.
        if (unit >= 0xD800 && unit <= 0xDBFF && k + 1 < units.size() && units[k + 1] >= 0xDC00 &&
            units[k + 1] <= 0xDFFF) {
            utf8::Append(out, 0x10000 + ((unit - 0xD800) << 10) + (units[k + 1] - 0xDC00));
            ++k;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            utf8::Append(out, 0xFFFD);
        } else {
            utf8::Append(out, unit);
        }
    }
    return out;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++units;
            ++pos;
            continue;
        }
        char32_t value = 0;
        const std::size_t length = pathsyntax::DecodeNameCharacter(text, pos, value);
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
