// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/utf8check.h"

#include <unicode/utf8.h>

bool IsValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t pos = 0;
    while (pos < length) {
        UChar32 c = 0;
        // U8_NEXT moves pos past the character or the ill-formed bytes, and makes c negative for
        // the latter. Empty text skips the loop and is valid.
        U8_NEXT(bytes, pos, length, c);
        if (c < 0) {
            return false;
        }
    }
    return true;
}
