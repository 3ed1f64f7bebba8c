/*
 * Sets the player folder for an object's lifetime, then empties it.
 */
#include "tests/support/playerscope.h"

#include "platform/modulepath.h"

PlayerScope::PlayerScope(const std::string& folder) {
    SetPlayerFolder(folder);
}

PlayerScope::~PlayerScope() {
    SetPlayerFolder("");
}
