// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The sort key of a name: ASCII A-Z lowered, and every other valid UTF-8
// character replaced by its simple lowercase mapping. Bytes that are not valid
// UTF-8 are kept as they are. The result does not depend on the user's locale,
// so the same player gives the same song order on every machine.
std::string LowerCopy(std::string_view text);

// The same key, appended to out: many keys can then share one buffer.
void AppendLowerCopy(std::string_view text, std::string& out);
