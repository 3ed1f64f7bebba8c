#include "scan/lowercopy.h"

#include "platform/utf8.h"
#include "scan/lowertable.h"

void AppendLowerCopy(std::string_view text, std::string& out) {
    std::size_t i = 0;
    // Most names are ASCII: copy them lowered until the first byte above 0x7F.
    for (; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            break;
        }
        out.push_back(static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte));
    }
    while (i < text.size()) {
        char32_t c = 0;
        const std::size_t length = utf8::Decode(text, i, c);
        if (length == 0) {
            // Not valid UTF-8: keep the offending byte exactly.
            out.push_back(text[i]);
            ++i;
            continue;
        }
        i += length;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c));
        } else {
            // A lowered character is always a valid one, so the append is safe.
            utf8::Append(out, SimpleLowercase(c));
        }
    }
}

std::string LowerCopy(std::string text) {
    // Most names are ASCII: lower in place, without a second string.
    std::size_t i = 0;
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
    AppendLowerCopy(std::string_view(text).substr(i), out);
    return out;
}
