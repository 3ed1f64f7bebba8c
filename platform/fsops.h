// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class RootPin;

// Every path here but IsFolder's is relative to the pinned root.

// Create folder below the pinned root, without following a link on the way,
// so a linked parent can never make us create a folder off the player. False
// on any failure, an existing folder included (every caller ignores it).
bool CreateFolder(const RootPin& player, const std::string& path);

// Makes sure path is a folder below the pinned root, creating it when missing
// (its parent must be there). False when it is not one afterwards, with the
// system's reason: the creation's when it failed for another reason than the
// folder being there, otherwise why it cannot be opened (a link or a file in
// its place).
bool EnsureFolder(const RootPin& player, const std::string& path, std::string& reason);

// True when the entry is there below the pinned root (a link counts as
// itself, whatever it points to).
bool EntryExists(const RootPin& player, const std::string& path);

// Puts the folder's own changes (the renames and removals of its entries)
// on the medium, so that they outlast the player being pulled out. Once
// after a batch of CFile replacements is enough: each file's data is on the
// medium before its rename. Where the system writes each rename through by
// itself (Windows), there is nothing left to do. Best effort: a folder that
// cannot be flushed keeps its changes as the system writes them back.
void FlushFolder(const RootPin& player, const std::string& folder);

// True when path names a folder (following links, as a name typed by the user
// would be).
bool IsFolder(const std::string& path);
