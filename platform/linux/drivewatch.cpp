// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/drivewatch.h"

#include "platform/linux/udisks.h"
#include "platform/volumes.h"

#include "platform/linux/sdbus.h"

#include <array>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Waits on the watch's descriptor until it reports a change.
void WaitOn(DriveWatch& watch) {
    while (!watch.Process()) {
        pollfd watched{watch.Descriptor(), watch.PollEvents(), 0};
        if (watched.fd < 0) {
            return;
        }
        ::poll(&watched, 1, -1);
    }
}

// Without udisks2: the kernel marks /proc/self/mountinfo (POLLPRI) whenever
// something is mounted or unmounted, until the file is read again.
class MountTableWatch final : public DriveWatch {
public:
    MountTableWatch() : m_fd(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC)) {
        if (m_fd >= 0) {
            m_table = ReadTable();
        }
    }
    ~MountTableWatch() override {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    MountTableWatch(const MountTableWatch&) = delete;
    MountTableWatch& operator=(const MountTableWatch&) = delete;

    int Descriptor() const override { return m_fd; }
    short PollEvents() const override { return POLLPRI; }

    // Reading the table to its end is what clears the mark; the table is
    // kept, so that only a real change counts (a mark may also come from a
    // mount elsewhere in the namespace that shows nowhere else).
    bool Process() override {
        if (m_fd < 0) {
            return false;
        }
        const std::string table = ReadTable();
        const bool changed = table != m_table;
        m_table = table;
        return changed;
    }

    std::vector<WatchedDrive> Drives() override {
        std::vector<WatchedDrive> drives;
        for (std::string& top : CandidatePlayerRoots()) {
            drives.push_back({std::move(top), false});
        }
        return drives;
    }

    void Wait() override { WaitOn(*this); }

private:
    std::string ReadTable() {
        std::string table;
        ::lseek(m_fd, 0, SEEK_SET);
        std::array<char, 4096> buffer{};
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer.data(), buffer.size());
            if (got <= 0) {
                break;
            }
            table.append(buffer.data(), static_cast<std::size_t>(got));
        }
        return table;
    }

    int m_fd;
    std::string m_table;
};

// udisks2's view: its file systems of the FAT family that are mounted. Any
// change of its objects (a drive added or removed, a file system mounted or
// unmounted, the service itself starting or stopping) asks for a new look.
// Once the bus itself is gone it tells nothing more, and has no descriptor
// left to wait on: the mount table takes over, as it would have at the start.
class UdisksWatch final : public DriveWatch {
public:
    explicit UdisksWatch(std::unique_ptr<udisks::Bus> bus) : m_bus(std::move(bus)) {}
    ~UdisksWatch() override {
        for (sd_bus_slot* slot : m_slots) {
            sdbus::Loaded().sd_bus_slot_unref(slot);
        }
    }
    UdisksWatch(const UdisksWatch&) = delete;
    UdisksWatch& operator=(const UdisksWatch&) = delete;

    // False when the bus takes none of the signals asked for.
    bool Subscribe() {
        static constexpr std::array<const char*, 3> kMatches = {
            "type='signal',sender='org.freedesktop.UDisks2',"
            "interface='org.freedesktop.DBus.ObjectManager'",
            "type='signal',sender='org.freedesktop.UDisks2',"
            "interface='org.freedesktop.DBus.Properties',member='PropertiesChanged'",
            "type='signal',sender='org.freedesktop.DBus',member='NameOwnerChanged',"
            "arg0='org.freedesktop.UDisks2'",
        };
        for (std::size_t k = 0; k < kMatches.size(); ++k) {
            if (sdbus::Loaded().sd_bus_add_match(m_bus->Raw(), &m_slots[k], kMatches[k], Changed,
                                                 this) < 0) {
                return false;
            }
        }
        return true;
    }

    int Descriptor() const override {
        return m_table ? m_table->Descriptor() : sdbus::Loaded().sd_bus_get_fd(m_bus->Raw());
    }
    short PollEvents() const override {
        if (m_table) {
            return m_table->PollEvents();
        }
        const int events = sdbus::Loaded().sd_bus_get_events(m_bus->Raw());
        return static_cast<short>(events < 0 ? POLLIN : events | POLLIN);
    }

    bool Process() override {
        if (m_table) {
            return m_table->Process();
        }
        Drain();
        const bool changed = m_changed;
        m_changed = false;
        return changed;
    }

    std::vector<WatchedDrive> Drives() override {
        std::vector<WatchedDrive> drives;
        // What arrives while the objects are asked for is already in the
        // answer, or asks for one more look. After the last look allowed
        // here, a change that came after its answer is kept for Process to
        // report: dropped, it would leave the drives as that answer had them
        // until udisks2 next said anything.
        for (int look = 0; look < 4 && !m_table; ++look) {
            m_changed = false;
            drives = Look();
            Drain();
            if (!m_changed) {
                break;
            }
        }
        return m_table ? m_table->Drives() : drives;
    }

    void Wait() override { WaitOn(*this); }

private:
    static int Changed(sd_bus_message*, void* watch, sd_bus_error*) {
        static_cast<UdisksWatch*>(watch)->m_changed = true;
        return 0;
    }

    // A negative answer is a bus that is closed (sd-bus closes it on any
    // failure of the connection): what udisks2 said of its drives no longer
    // holds.
    void Drain() {
        int r = 0;
        while ((r = sdbus::Loaded().sd_bus_process(m_bus->Raw(), nullptr)) > 0) {
        }
        if (r < 0 && !m_table) {
            m_table = std::make_unique<MountTableWatch>();
            m_changed = true;
        }
    }

    std::vector<WatchedDrive> Look() {
        std::vector<WatchedDrive> drives;
        udisks::CallFailure failure;
        const auto volumes = m_bus->Volumes(failure);
        if (!volumes) {
            return drives; // the service is gone: no drive it knows of
        }
        for (const udisks::Volume& volume : *volumes) {
            if (!udisks::IsFatFamilyType(volume.idType)) {
                continue;
            }
            for (const std::string& point : volume.mountPoints) {
                drives.push_back({point, udisks::SaysIpod(volume)});
            }
        }
        return drives;
    }

    std::unique_ptr<udisks::Bus> m_bus;
    std::array<sd_bus_slot*, 3> m_slots{};
    bool m_changed = false;
    std::unique_ptr<MountTableWatch> m_table; // once the bus is lost
};

} // namespace

std::unique_ptr<DriveWatch> WatchDrives() {
    std::string why;
    if (std::unique_ptr<udisks::Bus> bus = udisks::Bus::Open(why)) {
        udisks::CallFailure failure;
        if (bus->Volumes(failure)) {
            auto watch = std::make_unique<UdisksWatch>(std::move(bus));
            if (watch->Subscribe()) {
                return watch;
            }
        }
    }
    return std::make_unique<MountTableWatch>();
}
