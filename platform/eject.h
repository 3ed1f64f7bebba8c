// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

struct EjectOutcome {
    bool ejected = false;
    std::string reason; // when not ejected: why, in the system's own words
};

// Unmounts the file system whose top folder is `top` and then powers off or
// ejects its drive, so that it can be unplugged without losing a write.
EjectOutcome EjectDrive(const std::string& top);
