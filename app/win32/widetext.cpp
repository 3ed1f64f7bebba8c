// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/win32/widetext.h"

#include "platform/utf8.h"

namespace {

// Turns UTF-8 into the controls' UTF-16 and back. WideFromUtf8 and LogDisplayText both step
// through the text with AppendUnits, which moves the position past what it read; LogDisplayText
// handles CR and LF itself first. Utf8FromWide only copies the units over and leaves the encoding
// to the utf8 helper.
constexpr wchar_t kReplacement = 0xFFFD;
constexpr wchar_t kCarriageReturnSymbol = 0x240D;
constexpr wchar_t kLineFeedSymbol = 0x240A;

// The units of the character at text[pos], which moves past it.
void AppendUnits(std::wstring& out, std::string_view text, std::size_t& pos) {
    char32_t value = 0;
    const std::size_t length = utf8::DecodeGeneralized(text, pos, value);
    if (length == 0) {
        out += kReplacement;
        // One byte is skipped, so decoding resumes at the very next one and the callers' loops
        // still advance.
        ++pos;
        return;
    }
    if (value > 0xFFFF) {
        // U+1F3B5 less 0x10000 is 0xF3B5: its upper bits, 0x3C, give 0xD83C and its low ten,
        // 0x3B5, give 0xDFB5.
        value -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (value >> 10));
        out += static_cast<wchar_t>(0xDC00 + (value & 0x3FF));
    } else {
        out += static_cast<wchar_t>(value);
    }
    pos += length;
}

} // namespace

std::wstring WideFromUtf8(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        AppendUnits(out, text, pos);
    }
    return out;
}

std::string Utf8FromWide(std::wstring_view text) {
    std::u16string units(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        units[i] = static_cast<char16_t>(text[i]);
    }
    return utf8::FromUtf16(units);
}

std::wstring LogDisplayText(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char c = text[pos];
        // Tested before the lone CR: CR CR LF gives the CR symbol, then one line break.
        if (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
            out += L"\r\n";
            pos += 2;
        } else if (c == '\r') {
            out += kCarriageReturnSymbol;
            ++pos;
        } else if (c == '\n') {
            out += kLineFeedSymbol;
            ++pos;
        } else {
            AppendUnits(out, text, pos);
        }
    }
    return out;
}
