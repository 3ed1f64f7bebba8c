// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The program keeps every text in UTF-8; the window's controls take UTF-16.
// A name read from the disk may hold half of a surrogate pair on its own: it
// travels in the generalised form of UTF-8 (three bytes, as if it were a code
// point) and comes out here as the same unit, so it shows as the file system
// gave it. Any other byte that is not UTF-8 shows as U+FFFD.
std::wstring WideFromUtf8(std::string_view text);

// The other way: a unit without its partner becomes its three-byte form.
std::string Utf8FromWide(std::wstring_view text);

// What the log box shows for a log text: CR LF is a line break; a CR or an LF
// on its own is none and shows as its symbol (U+240D, U+240A), as in the
// Linux window.
std::wstring LogDisplayText(std::string_view text);
