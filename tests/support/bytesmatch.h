// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

// Compares sizes first, then bytes; on a mismatch names the first differing
// offset and shows a hex window of both sides around it.
::testing::AssertionResult BytesMatch(std::span<const std::uint8_t> actual,
                                      std::span<const std::uint8_t> expected);
::testing::AssertionResult BytesMatch(const std::string& actual,
                                      std::span<const std::uint8_t> expected);

// Parses "0D F2 0C F1 ..." (any blanks and newlines between bytes).
std::vector<std::uint8_t> Hex(const std::string& text);
