// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/linux/filedescriptor.h"

#include <string>

class RootPin;

// Opens a folder below the pinned root for use with the *at() calls, starting
// at the pinned folder and never following a symbolic link on the way. Any
// link met there lies inside the player tree and may point anywhere: refusing
// it keeps every write on the player. folder is relative to the root ("" or
// "." for the root itself). Invalid, with errno set, when the folder is not
// below the root, or a component is missing, not a folder or a link.
FileDescriptor OpenFolderBelow(const RootPin& player, const std::string& folder);

// The folder of the entry at path (relative to the root), opened as above,
// and the entry's own name in it. Invalid when there is no name (a trailing
// slash, the root itself).
FileDescriptor OpenParentBelow(const RootPin& player, const std::string& path, std::string& name);
