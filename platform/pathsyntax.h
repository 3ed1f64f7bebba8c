// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How this system writes paths. The program builds its paths with '/', as the
// path table is written; a system whose separator is '\' shows and joins with
// that instead, and takes either when it reads a path.
namespace pathsyntax {

// The separator this system joins and shows paths with.
char Separator();

// True for every character this system takes as a separator.
bool IsSeparator(char c);

// relative with each '/' written as this system's separator.
std::string Native(std::string relative);

// One character of a name as this system stores names: the length and value
// of the sequence at text[pos], 0 when it is not one (see utf8::Decode). On
// Windows, whose names are UTF-16, an unpaired surrogate in its generalised
// three-byte form counts as a character, so the player's entry holds the unit
// the name holds; on Linux those bytes are three bytes of a name that is not
// UTF-8.
std::size_t DecodeNameCharacter(std::string_view text, std::size_t pos, char32_t& value);

} // namespace pathsyntax
