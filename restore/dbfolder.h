// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <string>
#include <vector>

class FolderFlush;
class RootPin;

// The file operations of the database folder. Each path is relative to the
// pinned player root and is reached from the pin.

// Exists: the entry is there (a link counts as itself, whatever it points to).
bool FileExists(const RootPin& player, const std::string& path);
// Deletes a file; false when the delete failed (read-only, a folder, missing).
bool RemoveFile(const RootPin& player, const std::string& path);
// Creates a folder; false when it exists already or cannot be made.
bool MakeFolder(const RootPin& player, const std::string& path);

// Brings the player's database folder into a known state: folders made, state
// files removed, fixed images written (those that already hold their image
// are left as they are). Fails only when a state file exists and cannot be
// removed (then no image has been written), with a line that names the file
// and the system's reason. A removed state file is on the medium when it
// returns, before any new song list can be; other changes are left to flush
// (marked in flush, the database folder's). The state files in spared stay:
// they belong to the new list as they did to the old.
Result<void> PrepareDbFolder(const RootPin& player, FolderFlush& flush,
                             const std::vector<const std::string*>& spared = {});
