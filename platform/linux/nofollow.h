// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/linux/filedescriptor.h"

#include <string>

class RootPin;

// Opens a folder below the pinned root for use with the *at() calls, starting
// at the pinned folder and never following a symbolic link on the way. Any
// link met there lies inside the player tree and may point anywhere: refusing
// it keeps every write on the player. Invalid, with errno set, when the folder
// is not below the root, or a component is missing, not a folder or a link.
FileDescriptor OpenFolderBelow(const RootPin& player, const std::string& folder);
