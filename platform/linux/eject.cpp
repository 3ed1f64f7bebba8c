// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/eject.h"

#include "platform/linux/udisks.h"

EjectOutcome EjectDrive(const std::string& top) {
    constexpr const char* kNeedsUdisks =
        "ejecting needs the udisks2 service, which does not answer";
    EjectOutcome outcome;
    std::string why;
    const std::unique_ptr<udisks::Bus> bus = udisks::Bus::Open(why);
    if (!bus) {
        outcome.reason = kNeedsUdisks;
        return outcome;
    }
    udisks::CallFailure failure;
    const auto volumes = bus->Volumes(failure);
    if (!volumes) {
        outcome.reason = kNeedsUdisks;
        return outcome;
    }
    const udisks::Volume* found = nullptr;
    for (const udisks::Volume& volume : *volumes) {
        for (const std::string& point : volume.mountPoints) {
            if (point == top) {
                found = &volume;
            }
        }
    }
    if (found == nullptr) {
        outcome.reason = "udisks2 knows no drive mounted on " + top;
        return outcome;
    }
    std::optional<udisks::CallFailure> failed = bus->Unmount(found->objectPath);
    // Powering the drive off is what lets it go safely; a drive that cannot
    // be powered off may still be ejected, and one that can neither is safe
    // once its file system is unmounted.
    if (!failed && found->drivePath != "/") {
        if (found->canPowerOff) {
            failed = bus->PowerOff(found->drivePath);
        } else if (found->ejectable) {
            failed = bus->Eject(found->drivePath);
        }
    }
    if (failed) {
        outcome.reason = failed->message;
        return outcome;
    }
    outcome.ejected = true;
    return outcome;
}
