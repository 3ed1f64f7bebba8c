// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/playerargument.h"

#include "platform/fsops.h"

// Vets a PLAYER argument before use, testing for emptiness first so that a blank one gets its own
// message.
Result<void> CheckPlayerArgument(const std::string& argument) {
    if (argument.empty()) {
        return Failure{"PLAYER is empty"};
    }
    if (!IsFolder(argument)) {
        return Failure{argument + ": no such folder (name the top folder of the player)"};
    }
    return {};
}
