// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/udisks.h"

#include "platform/linux/sdbus.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>

namespace udisks {

namespace {

constexpr const char* kService = "org.freedesktop.UDisks2";
constexpr const char* kManager = "/org/freedesktop/UDisks2";
constexpr const char* kBlock = "org.freedesktop.UDisks2.Block";
constexpr const char* kFilesystem = "org.freedesktop.UDisks2.Filesystem";
constexpr const char* kDrive = "org.freedesktop.UDisks2.Drive";
constexpr std::uint64_t kEjectTimeoutUs = 10ull * 60 * 1000 * 1000;

// Frees what sd-bus handed out when the scope ends.
struct Reply final {
    sd_bus_message* message = nullptr;
    ~Reply() { sdbus::Loaded().sd_bus_message_unref(message); }
};
struct Error final {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    ~Error() { sdbus::Loaded().sd_bus_error_free(&error); }
    std::string Text(int code) const {
        if (error.message != nullptr && *error.message != '\0') {
            return error.message;
        }
        return std::strerror(-code);
    }
};

// What one object of the tree says, for the interfaces read here.
struct ObjectFacts {
    bool block = false;
    bool filesystem = false;
    bool drive = false;
    std::string idType;
    std::string drivePath;
    std::vector<std::string> mountPoints;
    std::string vendor;
    std::string model;
    bool canPowerOff = false;
    bool ejectable = false;
};

int ReadString(sd_bus_message* m, char type, std::string& out) {
    const char* text = nullptr;
    int r = sdbus::Loaded().sd_bus_message_enter_container(m, 'v', type == 'o' ? "o" : "s");
    if (r < 0) {
        return r;
    }
    r = sdbus::Loaded().sd_bus_message_read_basic(m, type, &text);
    if (r < 0) {
        return r;
    }
    out = text != nullptr ? text : "";
    return sdbus::Loaded().sd_bus_message_exit_container(m);
}

int ReadBool(sd_bus_message* m, bool& out) {
    int value = 0;
    int r = sdbus::Loaded().sd_bus_message_enter_container(m, 'v', "b");
    if (r < 0) {
        return r;
    }
    r = sdbus::Loaded().sd_bus_message_read_basic(m, 'b', &value);
    if (r < 0) {
        return r;
    }
    out = value != 0;
    return sdbus::Loaded().sd_bus_message_exit_container(m);
}

// MountPoints: byte arrays, each ending with a NUL.
int ReadMountPoints(sd_bus_message* m, std::vector<std::string>& out) {
    int r = sdbus::Loaded().sd_bus_message_enter_container(m, 'v', "aay");
    if (r < 0) {
        return r;
    }
    r = sdbus::Loaded().sd_bus_message_enter_container(m, 'a', "ay");
    if (r < 0) {
        return r;
    }
    while ((r = sdbus::Loaded().sd_bus_message_at_end(m, 0)) == 0) {
        const void* bytes = nullptr;
        std::size_t size = 0;
        r = sdbus::Loaded().sd_bus_message_read_array(m, 'y', &bytes, &size);
        if (r < 0) {
            return r;
        }
        std::string point(static_cast<const char*>(bytes), size);
        while (!point.empty() && point.back() == '\0') {
            point.pop_back();
        }
        out.push_back(point);
    }
    if (r < 0) {
        return r;
    }
    r = sdbus::Loaded().sd_bus_message_exit_container(m);
    if (r < 0) {
        return r;
    }
    return sdbus::Loaded().sd_bus_message_exit_container(m);
}

// One interface's a{sv}.
int ReadProperties(sd_bus_message* m, const std::string& interface, ObjectFacts& facts) {
    int r = sdbus::Loaded().sd_bus_message_enter_container(m, 'a', "{sv}");
    if (r < 0) {
        return r;
    }
    while ((r = sdbus::Loaded().sd_bus_message_enter_container(m, 'e', "sv")) > 0) {
        const char* name = nullptr;
        r = sdbus::Loaded().sd_bus_message_read_basic(m, 's', &name);
        if (r < 0) {
            return r;
        }
        const std::string property = name;
        if (interface == kBlock && property == "IdType") {
            r = ReadString(m, 's', facts.idType);
        } else if (interface == kBlock && property == "Drive") {
            r = ReadString(m, 'o', facts.drivePath);
        } else if (interface == kFilesystem && property == "MountPoints") {
            r = ReadMountPoints(m, facts.mountPoints);
        } else if (interface == kDrive && property == "Vendor") {
            r = ReadString(m, 's', facts.vendor);
        } else if (interface == kDrive && property == "Model") {
            r = ReadString(m, 's', facts.model);
        } else if (interface == kDrive && property == "CanPowerOff") {
            r = ReadBool(m, facts.canPowerOff);
        } else if (interface == kDrive && property == "Ejectable") {
            r = ReadBool(m, facts.ejectable);
        } else {
            r = sdbus::Loaded().sd_bus_message_skip(m, "v");
        }
        if (r < 0) {
            return r;
        }
        r = sdbus::Loaded().sd_bus_message_exit_container(m);
        if (r < 0) {
            return r;
        }
    }
    if (r < 0) {
        return r;
    }
    return sdbus::Loaded().sd_bus_message_exit_container(m);
}

// GetManagedObjects' a{oa{sa{sv}}}.
int ReadObjects(sd_bus_message* m, std::map<std::string, ObjectFacts>& objects) {
    int r = sdbus::Loaded().sd_bus_message_enter_container(m, 'a', "{oa{sa{sv}}}");
    if (r < 0) {
        return r;
    }
    while ((r = sdbus::Loaded().sd_bus_message_enter_container(m, 'e', "oa{sa{sv}}")) > 0) {
        const char* path = nullptr;
        r = sdbus::Loaded().sd_bus_message_read_basic(m, 'o', &path);
        if (r < 0) {
            return r;
        }
        ObjectFacts& facts = objects[path];
        r = sdbus::Loaded().sd_bus_message_enter_container(m, 'a', "{sa{sv}}");
        if (r < 0) {
            return r;
        }
        while ((r = sdbus::Loaded().sd_bus_message_enter_container(m, 'e', "sa{sv}")) > 0) {
            const char* name = nullptr;
            r = sdbus::Loaded().sd_bus_message_read_basic(m, 's', &name);
            if (r < 0) {
                return r;
            }
            const std::string interface = name;
            facts.block = facts.block || interface == kBlock;
            facts.filesystem = facts.filesystem || interface == kFilesystem;
            facts.drive = facts.drive || interface == kDrive;
            r = ReadProperties(m, interface, facts);
            if (r < 0) {
                return r;
            }
            r = sdbus::Loaded().sd_bus_message_exit_container(m);
            if (r < 0) {
                return r;
            }
        }
        if (r < 0) {
            return r;
        }
        r = sdbus::Loaded().sd_bus_message_exit_container(m);
        if (r < 0) {
            return r;
        }
        r = sdbus::Loaded().sd_bus_message_exit_container(m);
        if (r < 0) {
            return r;
        }
    }
    if (r < 0) {
        return r;
    }
    return sdbus::Loaded().sd_bus_message_exit_container(m);
}

std::string Lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
    }
    return text;
}

} // namespace

std::unique_ptr<Bus> Bus::Open(std::string& why) {
    const char* unloadable = nullptr;
    if (sdbus::Load(unloadable) == nullptr) {
        why = std::string("no system bus: ") + unloadable;
        return nullptr;
    }
    sd_bus* bus = nullptr;
    const int r = sdbus::Loaded().sd_bus_open_system(&bus);
    if (r < 0) {
        why = std::string("no system bus: ") + std::strerror(-r);
        return nullptr;
    }
    // Unmounting may need the user's password: let the service ask for it.
    sdbus::Loaded().sd_bus_set_allow_interactive_authorization(bus, 1);
    return std::unique_ptr<Bus>(new Bus(bus));
}

Bus::~Bus() {
    sdbus::Loaded().sd_bus_flush_close_unref(m_bus);
}

std::optional<std::vector<Volume>> Bus::Volumes(CallFailure& failure) {
    Error error;
    Reply reply;
    int r = sdbus::Loaded().sd_bus_call_method(
        m_bus, kService, kManager, "org.freedesktop.DBus.ObjectManager", "GetManagedObjects",
        &error.error, &reply.message, "");
    if (r < 0) {
        failure.message = error.Text(r);
        return std::nullopt;
    }
    std::map<std::string, ObjectFacts> objects;
    r = ReadObjects(reply.message, objects);
    if (r < 0) {
        failure.message = std::string("unreadable answer from udisks2: ") + std::strerror(-r);
        return std::nullopt;
    }
    std::vector<Volume> volumes;
    for (const auto& [path, facts] : objects) {
        if (!facts.block || !facts.filesystem) {
            continue;
        }
        Volume volume;
        volume.objectPath = path;
        volume.idType = facts.idType;
        volume.mountPoints = facts.mountPoints;
        volume.drivePath = facts.drivePath.empty() ? "/" : facts.drivePath;
        if (const auto drive = objects.find(volume.drivePath);
            drive != objects.end() && drive->second.drive) {
            volume.vendor = drive->second.vendor;
            volume.model = drive->second.model;
            volume.canPowerOff = drive->second.canPowerOff;
            volume.ejectable = drive->second.ejectable;
        }
        volumes.push_back(std::move(volume));
    }
    return volumes;
}

std::optional<CallFailure> Bus::CallWithNoOptions(const std::string& path, const char* interface,
                                                  const char* method) {
    Error error;
    Reply reply;
    // Unmounting a drive that is still being written to takes as long as the
    // writes do, which the bus's own 25 seconds may cut short; a service
    // that does not answer in ten minutes will not.
    sd_bus_message* call = nullptr;
    int r = sdbus::Loaded().sd_bus_message_new_method_call(m_bus, &call, kService, path.c_str(),
                                                           interface, method);
    if (r >= 0) {
        r = sdbus::Loaded().sd_bus_message_append(call, "a{sv}", 0);
    }
    if (r >= 0) {
        r = sdbus::Loaded().sd_bus_call(m_bus, call, kEjectTimeoutUs, &error.error, &reply.message);
    }
    sdbus::Loaded().sd_bus_message_unref(call);
    if (r < 0) {
        return CallFailure{error.Text(r)};
    }
    return std::nullopt;
}

std::optional<CallFailure> Bus::Unmount(const std::string& volumePath) {
    return CallWithNoOptions(volumePath, kFilesystem, "Unmount");
}

std::optional<CallFailure> Bus::PowerOff(const std::string& drivePath) {
    return CallWithNoOptions(drivePath, kDrive, "PowerOff");
}

std::optional<CallFailure> Bus::Eject(const std::string& drivePath) {
    return CallWithNoOptions(drivePath, kDrive, "Eject");
}

bool IsFatFamilyType(const std::string& idType) {
    return idType == "vfat" || idType == "msdos" || idType == "exfat";
}

bool SaysIpod(const Volume& volume) {
    return Lowered(volume.vendor) == "apple" && Lowered(volume.model).find("ipod") == 0;
}

} // namespace udisks
