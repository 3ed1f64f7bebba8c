// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The simple (one to one) lowercase mapping of a Unicode code point, the one
// ICU's u_tolower gives, from a table built into the program: Windows has no
// ICU, and both systems must sort names alike. Values that are not code
// points, and code points without a lowercase, come back unchanged.
char32_t SimpleLowercase(char32_t c);
