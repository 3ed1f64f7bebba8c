// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Decodes UTF-8 bytes into UTF-16 code units, pairs above U+FFFF. A byte that
// is not part of valid UTF-8 becomes the unit of the same number, so every
// name still yields something the player can store. At most maxUnits units are
// produced; a character whose pair would not fit whole is left out. Where the
// system's names are UTF-16 (Windows), an unpaired surrogate in its
// generalised UTF-8 form becomes its own unit again.
std::vector<std::uint16_t> Utf8ToUtf16(std::string_view text, std::size_t maxUnits);

// The same units into out, which has room for maxUnits; returns how many.
std::size_t Utf8ToUtf16(std::string_view text, std::uint16_t* out, std::size_t maxUnits);

// UTF-16 units back to UTF-8 for showing a name; a unit that is half of a
// pair on its own becomes U+FFFD.
std::string Utf16ToUtf8(const std::vector<std::uint16_t>& units);

// The number of units Utf8ToUtf16 gives for the whole text, without a limit.
std::size_t Utf16Length(std::string_view text);
