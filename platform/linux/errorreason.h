// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The system's words for an errno value.
std::string ErrorReason(int error);
