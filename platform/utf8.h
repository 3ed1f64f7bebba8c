// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8, the encoding of every name the program handles. One decoder serves
// the sort keys, the player's UTF-16 names and the names read back from the
// player, so all three agree on what is valid. (It lives with the platform
// because a system with UTF-16 file names needs it for every path, too.)
namespace utf8 {

// Length and value of the valid UTF-8 sequence at text[pos], or 0 when the
// bytes there are not one (overlong forms, surrogates and values above
// U+10FFFF are not valid). pos must be below text.size().
std::size_t Decode(std::string_view text, std::size_t pos, char32_t& value);

// As Decode, but a surrogate (U+D800 to U+DFFF) in its three-byte form is
// taken too: the generalised UTF-8 (WTF-8) of a UTF-16 name holding an
// unpaired surrogate.
std::size_t DecodeGeneralized(std::string_view text, std::size_t pos, char32_t& value);

// Appends the UTF-8 form of a code point (at most U+10FFFF); a surrogate gets
// its generalised three-byte form.
void Append(std::string& out, char32_t value);

// The same form written to out, and its length.
std::size_t Encode(char32_t value, char (&out)[4]);

// UTF-16 units, as Windows names are, to generalised UTF-8: a pair becomes
// its character, an unpaired surrogate its own three bytes, so every name
// comes back whole from ToUtf16.
std::string FromUtf16(std::u16string_view units);

// Generalised UTF-8 to UTF-16 units; a byte that is not part of a sequence
// becomes the unit of the same number, as in a player's name field.
std::u16string ToUtf16(std::string_view text);

} // namespace utf8
