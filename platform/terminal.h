// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>

// True when the stream writes to a terminal a person is looking at.
bool IsTerminal(std::FILE* stream);
