// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/win32/widetext.h"

#include "platform/utf8.h"

namespace {

constexpr wchar_t kReplacement = 0xFFFD;
constexpr wchar_t kCarriageReturnSymbol = 0x240D;
constexpr wchar_t kLineFeedSymbol = 0x240A;

bool IsSurrogate(unsigned unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// ED A0..BF 80..BF: a surrogate written as a three-byte sequence.
std::size_t DecodeSurrogate(std::string_view text, std::size_t pos, unsigned& unit) {
    if (pos + 2 >= text.size() || static_cast<unsigned char>(text[pos]) != 0xED) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(text[pos + 1]);
    const auto third = static_cast<unsigned char>(text[pos + 2]);
    if (second < 0xA0 || second > 0xBF || (third & 0xC0) != 0x80) {
        return 0;
    }
    unit = 0xD000u | ((second & 0x3Fu) << 6) | (third & 0x3Fu);
    return 3;
}

void AppendUnits(std::wstring& out, std::string_view text, std::size_t& pos) {
    char32_t value = 0;
    if (const std::size_t length = utf8::Decode(text, pos, value); length != 0) {
        if (value > 0xFFFF) {
            value -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (value >> 10));
            out += static_cast<wchar_t>(0xDC00 + (value & 0x3FF));
        } else {
            out += static_cast<wchar_t>(value);
        }
        pos += length;
        return;
    }
    unsigned unit = 0;
    if (const std::size_t length = DecodeSurrogate(text, pos, unit); length != 0) {
        out += static_cast<wchar_t>(unit);
        pos += length;
        return;
    }
    out += kReplacement;
    ++pos;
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
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto unit = static_cast<unsigned>(text[i]) & 0xFFFF;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) {
            const auto low = static_cast<unsigned>(text[i + 1]) & 0xFFFF;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                utf8::Append(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        if (IsSurrogate(unit)) {
            out += static_cast<char>(0xE0 | (unit >> 12));
            out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            utf8::Append(out, unit);
        }
    }
    return out;
}

std::wstring LogDisplayText(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char c = text[pos];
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
