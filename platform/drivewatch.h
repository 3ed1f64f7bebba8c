// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

// A mounted drive that could be a player.
struct WatchedDrive {
    std::string top; // the top folder of its file system
    // The drive itself says it is an iPod (Apple's iPod), whatever its top
    // folder holds: a player the user has just formatted.
    bool saysIpod = false;
};

// Tells when drives come and go. The drive service of the desktop is asked
// where there is one (udisks2 on Linux); without one, the mount table is
// watched, so that a player mounted by hand still shows.
//
// A program waits for Descriptor() to report PollEvents() (its own poll or
// its toolkit's event loop), then calls Process(); where Descriptor() is -1
// the system tells the window itself (Windows: WM_DEVICECHANGE), and the
// window asks Drives() again when it is told.
class DriveWatch {
public:
    virtual ~DriveWatch() = default;

    virtual int Descriptor() const = 0;
    // POLLIN or POLLPRI (the mount table's change shows as an exception).
    virtual short PollEvents() const = 0;
    // Takes what has arrived; true when the drives may have changed.
    virtual bool Process() = 0;
    // The mounted drives that could be players, in the system's order.
    virtual std::vector<WatchedDrive> Drives() = 0;
    // For a program with no event loop of its own: returns once the drives
    // may have changed.
    virtual void Wait() = 0;
};

std::unique_ptr<DriveWatch> WatchDrives();
