// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sd_bus;

// udisks2, the desktop's service for removable drives, over the system bus.
namespace udisks {

// A block device with a file system, and the drive it is on.
struct Volume {
    std::string objectPath;
    std::string idType; // "vfat", "exfat", ...
    std::vector<std::string> mountPoints;
    std::string drivePath; // "/" when it lies on no drive
    std::string vendor;    // the drive's
    std::string model;
    bool canPowerOff = false;
    bool ejectable = false;
};

struct CallFailure {
    std::string message; // udisks2's own, or the bus's
};

// The system bus, with udisks2's objects asked of it.
class Bus final {
public:
    // nullptr with `why` set: no system bus.
    static std::unique_ptr<Bus> Open(std::string& why);
    ~Bus();
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;

    sd_bus* Raw() const { return m_bus; }

    // Every volume udisks2 knows of; nullopt with `failure` set when udisks2
    // does not answer.
    std::optional<std::vector<Volume>> Volumes(CallFailure& failure);

    // Filesystem.Unmount, Drive.PowerOff and Drive.Eject, without options.
    std::optional<CallFailure> Unmount(const std::string& volumePath);
    std::optional<CallFailure> PowerOff(const std::string& drivePath);
    std::optional<CallFailure> Eject(const std::string& drivePath);

private:
    explicit Bus(sd_bus* bus) : m_bus(bus) {}
    std::optional<CallFailure> CallWithNoOptions(const std::string& path, const char* interface,
                                                 const char* method);

    sd_bus* m_bus;
};

// True for the file systems a player is formatted with.
bool IsFatFamilyType(const std::string& idType);

// The drive says it is an iPod.
bool SaysIpod(const Volume& volume);

} // namespace udisks
