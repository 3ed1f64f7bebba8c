// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/escapecontrols.h"

#include "platform/utf8.h"

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendHex(std::string& out, unsigned char byte) {
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0x0F]);
}

// What stands at text[k]: the bytes of one character, or one byte that is
// no part of a character, and whether a terminal could take it for a
// command.
struct Unit {
    std::size_t length = 1;
    bool control = false;
};

Unit UnitAt(const std::string& text, std::size_t k) {
    const auto byte = static_cast<unsigned char>(text[k]);
    if (byte < 0x80) {
        return {1, byte < 0x20 || byte == 0x7F};
    }
    // A surrogate of a Windows name is a character here too, so that its
    // bytes stay whole.
    char32_t value = 0;
    const std::size_t length = utf8::DecodeGeneralized(text, k, value);
    if (length > 0) {
        return {length, value >= 0x80 && value <= 0x9F};
    }
    // A lone byte of 80 to 9F is the C1 control of that number to a
    // terminal that reads bytes as Latin-1 (9B starts a command there).
    return {1, byte <= 0x9F};
}

void AppendEscaped(std::string& out, const std::string& text, std::size_t k, Unit unit) {
    const auto byte = static_cast<unsigned char>(text[k]);
    if (byte == '\t') {
        out += "\\t";
    } else if (byte == '\n') {
        out += "\\n";
    } else if (byte == '\r') {
        out += "\\r";
    } else if (unit.length == 2) {
        out += "\\u00";
        AppendHex(out, static_cast<unsigned char>(text[k + 1]));
    } else {
        out += "\\x";
        AppendHex(out, byte);
    }
}

} // namespace

std::string EscapeControls(std::string text) {
    // Nearly every name has none: hand it back as it came.
    std::size_t first = 0;
    while (first < text.size()) {
        const Unit unit = UnitAt(text, first);
        if (unit.control) {
            break;
        }
        first += unit.length;
    }
    if (first == text.size()) {
        return text;
    }
    std::string out;
    out.reserve(text.size() + 8);
    out.append(text, 0, first);
    for (std::size_t k = first; k < text.size();) {
        const Unit unit = UnitAt(text, k);
        if (unit.control) {
            AppendEscaped(out, text, k, unit);
        } else {
            out.append(text, k, unit.length);
        }
        k += unit.length;
    }
    return out;
}
