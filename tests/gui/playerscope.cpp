/*
 * Ties the window's player folder to an object's lifetime; the destructor brings back no earlier
 * folder, so scopes must not be nested.
 */
#include "tests/gui/playerscope.h"

#include "app/startoptions.h"

PlayerScope::PlayerScope(const std::string& folder) {
    SetWindowPlayer(folder);
}

PlayerScope::~PlayerScope() {
    SetWindowPlayer("");
}
