// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Whether text is well-formed UTF-8, judged by ICU rather than by our own
// decoder, so the harnesses do not check the code with itself.
bool IsValidUtf8(std::string_view text);
