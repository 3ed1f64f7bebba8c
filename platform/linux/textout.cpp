// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/textout.h"

// A terminal takes UTF-8 as it is.
void WriteText(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

void PrepareStandardStreams() {}
