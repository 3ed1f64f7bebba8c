// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The system's words for a Win32 error code, in UTF-8, without the final
// full stop and line break.
std::string SystemReason(unsigned long error);
