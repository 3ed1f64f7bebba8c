// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>

class RootPin;

// Removes the temporary files of targets (file names directly in folder,
// relative to the pinned root) that writers left when they were killed or
// lost their player: each a name exactly as the writer makes it for one of
// targets (see IsTempNameOf), a plain writable file with no other link.
// Anything else stays, a read-only file, a link, a folder or a foreign file
// of a like name among them, so that nothing ours did not write, and nothing
// off the player, can be removed. The folder is reached without following a
// link on its way. Call it only while no writer of ours works in that
// folder, that is under its FolderLock. Failures are passed over: a leftover
// that stays does no harm.
void RemoveStaleTempFiles(const RootPin& player, const std::string& folder,
                          std::span<const std::string> targets);
