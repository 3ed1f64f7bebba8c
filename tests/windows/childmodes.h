// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a test program does when started as a child:
//   --child-crash                  writes through a null pointer
//   --child-expect-argument TEXT   exits 0 when TEXT is kUnicodeArgument
//   --child-expect-module-prefix P exits 0 when its own path starts with P
// Any other use exits 2.
int RunChildMode(int argc, wchar_t** argv);

// Greek, CJK and a character beyond the BMP: none is in any ANSI code page
// together with the others.
inline constexpr wchar_t kUnicodeArgument[] = L"\u03A9\u00E9\u65E5\U0001F600";
