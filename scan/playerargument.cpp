// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/playerargument.h"

#include "platform/fsops.h"

// Checks a named PLAYER in two steps, empty text first so that it gets its own message.
std::string PlayerArgumentError(const std::string& argument) {
    if (argument.empty()) {
        return "PLAYER is empty";
    }
    if (!IsFolder(argument)) {
        return argument + ": no such folder (name the top folder of the player)";
    }
    return {};
}
