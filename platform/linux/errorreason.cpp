// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/errorreason.h"

#include <cstring>

// Copies the text strerror gives into a string the caller owns.
std::string ErrorReason(int error) {
    return std::strerror(error);
}
