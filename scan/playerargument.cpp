#include "scan/playerargument.h"

#include "platform/fsops.h"

std::string PlayerSyntaxError(const std::string& argument) {
    if (argument.empty()) {
        return "PLAYER is empty";
    }
    if (argument.starts_with('-')) {
        return "unknown option '" + argument + "'";
    }
    return {};
}

std::string PlayerArgumentError(const std::string& argument) {
    if (std::string error = PlayerSyntaxError(argument); !error.empty()) {
        return error;
    }
    if (!IsFolder(argument)) {
        return argument + ": no such folder (name the top folder of the player)";
    }
    return {};
}
