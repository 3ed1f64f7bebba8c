// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/scratchdir.h"

#include <string>
#include <sys/types.h>
#include <vector>

struct sd_bus;

// A private D-Bus daemon, started for one test and made the system bus of
// this process and of the programs it starts (DBUS_SYSTEM_BUS_ADDRESS); the
// address it had before comes back when the test ends. Nothing of the
// machine's own bus is seen or touched.
class PrivateSystemBus {
public:
    PrivateSystemBus();
    virtual ~PrivateSystemBus();
    PrivateSystemBus(const PrivateSystemBus&) = delete;
    PrivateSystemBus& operator=(const PrivateSystemBus&) = delete;

    const std::string& Address() const { return m_address; }
    // The daemon itself, for a test in which the bus goes away.
    pid_t DaemonPid() const { return m_daemon; }
    // What the daemon and the services on the bus said: the stand-in for
    // udisks2 writes a line for each call it answers.
    std::string LogPath() const;

protected:
    sd_bus* Client();

private:
    ScratchDir m_folder;
    std::string m_address;
    std::string m_previous;
    bool m_hadPrevious = false;
    pid_t m_daemon = -1;
    sd_bus* m_client = nullptr;
};

// The same bus with python-dbusmock standing in for udisks2 on it
// (tests/support/linux/udisks2_mock.py): drives are plugged in, mounted and
// pulled out at the test's word, with the signals udisks2 sends for each.
class MockUdisks final : public PrivateSystemBus {
public:
    MockUdisks();
    ~MockUdisks() override;

    // A USB drive named `name` (sdb, sdc, ...) with one partition of idType.
    void AddDrive(const std::string& name, const std::string& vendor, const std::string& model,
                  const std::string& idType, bool canPowerOff = true, bool ejectable = true);
    // A drive with one partition, each of whose properties has a type
    // udisks2 never gives it.
    void AddOddDrive(const std::string& name);
    void Mount(const std::string& name, const std::string& folder);
    // Each of the next `answers` answers of GetManagedObjects is followed
    // by a change of the drive it does not hold, its signal sent before the
    // answer; with the last one the drive's file system is mounted on folder.
    void MountAfterAnswers(const std::string& name, const std::string& folder, unsigned answers);
    void Unplug(const std::string& name);
    // The next call of method (Unmount, PowerOff, Eject) fails so.
    void FailNext(const std::string& method, const std::string& errorName,
                  const std::string& message);
    // "Unmount /org/freedesktop/UDisks2/block_devices/sdb1", ... in order.
    std::vector<std::string> Calls();

    static std::string DrivePath(const std::string& name);
    static std::string BlockPath(const std::string& name);

private:
    pid_t m_mock = -1;
};
