// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/escapecontrols.h"

namespace {

// Makes control characters visible in two passes: a scan for the first one, then a copy that
// rewrites from there on. IsControlAt and the branches of the copy must cover the same bytes, or
// the scan would skip a character the copy escapes.
constexpr char kHex[] = "0123456789abcdef";

void AppendHex(std::string& out, unsigned char byte) {
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0x0F]);
}

// The second byte of a C1 control's UTF-8 form, which always starts C2.
bool IsC1Continuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F;
}

// C2 alone decides nothing, as it also begins printable characters such as C2 A9; the byte after
// it, if there is one, settles it.
bool IsControlAt(const std::string& text, std::size_t k) {
    const auto byte = static_cast<unsigned char>(text[k]);
    return byte < 0x20 || byte == 0x7F ||
           (byte == 0xC2 && k + 1 < text.size() &&
            IsC1Continuation(static_cast<unsigned char>(text[k + 1])));
}

} // namespace

std::string EscapeControls(std::string text) {
    // Nearly every name has none: hand it back as it came.
    std::size_t first = 0;
    while (first < text.size() && !IsControlAt(text, first)) {
        ++first;
    }
    if (first == text.size()) {
        return text;
    }
    std::string out;
    out.reserve(text.size() + 8);
    out.append(text, 0, first);
    for (std::size_t k = first; k < text.size(); ++k) {
        const auto byte = static_cast<unsigned char>(text[k]);
        if (byte == '\t') {
            out += "\\t";
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            AppendHex(out, byte);
        } else if (byte == 0xC2 && k + 1 < text.size() &&
                   IsC1Continuation(static_cast<unsigned char>(text[k + 1]))) {
            out += "\\u00";
            AppendHex(out, static_cast<unsigned char>(text[k + 1]));
            // Steps over the second byte, which the last branch would otherwise copy raw.
            ++k;
        } else {
            out.push_back(text[k]);
        }
    }
    return out;
}
