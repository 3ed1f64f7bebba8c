// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A name as a person may safely see it: each control character is written as
// a visible escape, so that a crafted name can neither send commands to a
// terminal nor split one line into two. Tab, line feed and carriage return
// become \t, \n and \r; the other C0 controls and DEL become \xHH (Escape is
// \x1b); the C1 controls U+0080 to U+009F become \u0080 to \u009f, and a byte
// of 80 to 9F that is no part of a UTF-8 character becomes \xHH, as a
// terminal reading Latin-1 would take it for a C1 control. Everything else, a
// backslash and other stray bytes included, stays as it is, and a name
// without control characters comes back unchanged. Every text shown on a
// terminal goes through here.
std::string EscapeControls(std::string text);
