// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class RootPin;

// Removes every plain file named as our temporary files are (see tempname.h)
// directly in folder (relative to the pinned root): the leftovers of writers that were
// killed or lost their player. The folder is reached without following a link
// on its way, and a link, folder or anything else of that name is left alone,
// so nothing off the player can be removed. Call it only while no writer of
// ours works in that folder, that is under its FolderLock. Failures are
// passed over: a leftover that stays does no harm.
void RemoveStaleTempFiles(const RootPin& player, const std::string& folder);
