// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 to UTF-16 as the name field stores it, and back for showing a name:
// surrogates only ever in whole pairs, the cut at the unit limit falls between
// characters, valid UTF-8 comes back unchanged, and any units read from a
// player come back as valid UTF-8.
#include "restore/utf16.h"
#include "tests/fuzz/check.h"
#include "tests/fuzz/utf8check.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <unicode/utf16.h>
#include <unicode/utf8.h>
#include <vector>

namespace {

constexpr std::size_t kNameUnits = 261;

bool IsHigh(std::uint16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLow(std::uint16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Every high surrogate followed by a low one, no low surrogate on its own.
bool PairsWhole(const std::vector<std::uint16_t>& units) {
    for (std::size_t k = 0; k < units.size(); ++k) {
        if (IsHigh(units[k])) {
            if (k + 1 == units.size() || !IsLow(units[k + 1])) {
                return false;
            }
            ++k;
        } else if (IsLow(units[k])) {
            return false;
        }
    }
    return true;
}

// What the decoding must give, worked out with ICU: a character as its units
// while it fits whole, each byte of an ill-formed sequence as the unit of the
// same number. consumed is how many bytes of text the units stand for.
std::vector<std::uint16_t> Reference(const std::string& text, std::size_t maxUnits,
                                     std::size_t& consumed) {
    std::vector<std::uint16_t> units;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t pos = 0;
    consumed = 0;
    while (pos < length) {
        const int32_t start = pos;
        UChar32 c = 0;
        U8_NEXT(bytes, pos, length, c);
        if (c < 0) {
            for (int32_t k = start; k < pos; ++k) {
                if (units.size() == maxUnits) {
                    return units;
                }
                units.push_back(bytes[k]);
                consumed = static_cast<std::size_t>(k + 1);
            }
            continue;
        }
        if (units.size() + static_cast<std::size_t>(U16_LENGTH(c)) > maxUnits) {
            return units;
        }
        if (c > 0xFFFF) {
            units.push_back(U16_LEAD(c));
            units.push_back(U16_TRAIL(c));
        } else {
            units.push_back(static_cast<std::uint16_t>(c));
        }
        consumed = static_cast<std::size_t>(pos);
    }
    return units;
}

void CheckDecoding(const std::string& text, std::size_t maxUnits) {
    const std::vector<std::uint16_t> units = Utf8ToUtf16(text, maxUnits);
    FUZZ_CHECK(units.size() <= maxUnits);
    FUZZ_CHECK(PairsWhole(units));
    std::size_t consumed = 0;
    FUZZ_CHECK(units == Reference(text, maxUnits, consumed));

    const std::string shown = Utf16ToUtf8(units);
    FUZZ_CHECK(IsValidUtf8(shown));
    if (IsValidUtf8(text)) {
        // Whole when it fits, otherwise the longest run of whole characters.
        FUZZ_CHECK(shown == text.substr(0, consumed));
        if (consumed < text.size()) {
            FUZZ_CHECK(units.size() + 1 >= maxUnits);
        }
    }
}

// Units as a player may hold them, any sequence at all.
void CheckUnitsBack(const std::string& raw) {
    std::vector<std::uint16_t> units;
    for (std::size_t k = 0; k + 1 < raw.size(); k += 2) {
        units.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(raw[k]) |
                                                   (static_cast<unsigned char>(raw[k + 1]) << 8)));
    }
    const std::string shown = Utf16ToUtf8(units);
    FUZZ_CHECK(IsValidUtf8(shown));
    if (PairsWhole(units)) {
        FUZZ_CHECK(Utf8ToUtf16(shown, units.size()) == units);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // Mostly the name field's own limit, sometimes any other.
    const std::size_t maxUnits =
        in.ConsumeBool() ? kNameUnits : in.ConsumeIntegralInRange<std::size_t>(0, 600);
    const std::string text = in.ConsumeRemainingBytesAsString();
    CheckDecoding(text, maxUnits);
    CheckUnitsBack(text);
    return 0;
}
