#include "scan/lowercopy.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace {

void AppendUtf8(std::string& out, UChar32 c) {
    char buffer[U8_MAX_LENGTH];
    int32_t length = 0;
    // u_tolower always returns a valid code point, so the append cannot fail.
    U8_APPEND_UNSAFE(buffer, length, c);
    out.append(buffer, static_cast<std::size_t>(length));
}

} // namespace

std::string LowerCopy(std::string text) {
    std::size_t i = 0;
    // Most names are ASCII: lower in place until the first byte above 0x7F.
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
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    auto pos = static_cast<int32_t>(i);
    while (pos < length) {
        const int32_t start = pos;
        UChar32 c = 0;
        U8_NEXT(bytes, pos, length, c);
        if (c < 0) {
            // Not valid UTF-8: keep the offending bytes exactly.
            out.append(text, static_cast<std::size_t>(start),
                       static_cast<std::size_t>(pos - start));
        } else if (c < 0x80) {
            out.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c));
        } else {
            AppendUtf8(out, u_tolower(c));
        }
    }
    return out;
}
