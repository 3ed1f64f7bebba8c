// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The hidden name a new file is written under, beside its target, until it is
// complete and takes the target's place: ".NAME.plumdeck-PROCESS-N" (the
// process and a counter within it keep concurrent writers apart).
std::string TempNameFor(std::string_view name, unsigned long process, unsigned counter);

// TempNameFor with the next number of this process's counter: unique within
// the process by the counter and across processes by their ids.
std::string NextTempName(std::string_view name, unsigned long process);

// True for a name of that pattern. A writer that was killed leaves such a
// file behind; nothing else on a player is named so.
bool IsTempName(std::string_view name);
