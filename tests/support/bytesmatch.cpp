// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/bytesmatch.h"

#include <cstdio>
#include <sstream>

namespace {

// Prints the bytes in [from, to) as hex cells. to may lie past the end of data, so the shorter
// side of a size mismatch shows fewer cells or none.
std::string Window(std::span<const std::uint8_t> data, std::size_t from, std::size_t to) {
    std::string out;
    // Two digits, a blank and the terminator fill the four chars exactly.
    char cell[4];
    for (std::size_t k = from; k < to && k < data.size(); ++k) {
        std::snprintf(cell, sizeof cell, "%02X ", data[k]);
        out += cell;
    }
    return out;
}

} // namespace

::testing::AssertionResult BytesMatch(std::span<const std::uint8_t> actual,
                                      std::span<const std::uint8_t> expected) {
    std::size_t first = 0;
    while (first < actual.size() && first < expected.size() && actual[first] == expected[first]) {
        ++first;
    }
    // When one side is a prefix of the other, first stops at the shorter length, so a match needs
    // both ends to be reached.
    if (first == actual.size() && first == expected.size()) {
        return ::testing::AssertionSuccess();
    }
    // Starts up to eight bytes before the difference: first = 20 shows offsets 12 to 27, first = 3
    // shows 0 to 10. Without the test the unsigned subtraction would wrap.
    const std::size_t from = first < 8 ? 0 : first - 8;
    std::ostringstream msg;
    msg << "size " << actual.size() << " (expected " << expected.size() << "), first difference at "
        << first << " (0x" << std::hex << first << std::dec << ")\n  actual   @" << from << ": "
        << Window(actual, from, first + 8) << "\n  expected @" << from << ": "
        << Window(expected, from, first + 8);
    return ::testing::AssertionFailure() << msg.str();
}

::testing::AssertionResult BytesMatch(const std::string& actual,
                                      std::span<const std::uint8_t> expected) {
    return BytesMatch(
        std::span(reinterpret_cast<const std::uint8_t*>(actual.data()), actual.size()), expected);
}

std::vector<std::uint8_t> Hex(const std::string& text) {
    std::vector<std::uint8_t> out;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        // Each token is read in base 16, so "0D" gives 13; stoul throws on a token that does not
        // begin with a number.
        out.push_back(static_cast<std::uint8_t>(std::stoul(token, nullptr, 16)));
    }
    return out;
}
