// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/drivewatch.h"

#include "platform/volumes.h"
#include "platform/win32/winapi.h"

namespace {

constexpr DWORD kLookAgainMs = 500;

// Windows tells every top-level window of a drive that comes or goes
// (WM_DEVICECHANGE): the window asks for the drives again then, and there is
// nothing to wait on here.
class RemovableDrives final : public DriveWatch {
public:
    int Descriptor() const override { return -1; }
    short PollEvents() const override { return 0; }
    bool Process() override { return false; }
    std::vector<WatchedDrive> Drives() override {
        std::vector<WatchedDrive> drives;
        for (std::string& top : CandidatePlayerRoots()) {
            drives.push_back({std::move(top), false});
        }
        return drives;
    }
    // A console program has no window to be told: it looks again shortly.
    void Wait() override { Sleep(kLookAgainMs); }
};

} // namespace

std::unique_ptr<DriveWatch> WatchDrives() {
    return std::make_unique<RemovableDrives>();
}
