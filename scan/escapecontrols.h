// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A name as a person may safely see it: each control character is written as
// a visible escape, so that a crafted name can neither send commands to a
// terminal nor split one line into two. Tab, line feed and carriage return
// become \t, \n and \r; the other C0 controls and DEL become \xHH (Escape is
// \x1b); the C1 controls U+0080 to U+009F become \u0080 to \u009f. A byte that
// is no part of a well-formed UTF-8 character (a name written in another
// encoding) becomes \xHH too, so that it shows as what it is, never as a raw
// byte or a replacement character. Everything else, a backslash included,
// stays as it is, and a name with none of these comes back unchanged.
std::string EscapeControls(std::string text);
