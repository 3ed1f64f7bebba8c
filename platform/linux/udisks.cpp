// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/udisks.h"

#include "platform/linux/sdbus.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>

namespace udisks {

namespace {

// Talks to udisks2 over the system bus to list volumes and to unmount, power off or eject them.
// Open must succeed first: it loads the sd-bus table that the code after it, destructors included,
// reaches through Loaded. Volumes fetches the whole object tree in one call, gathers facts per
// object path in nested dictionary walks, and then joins each file system to its drive by path.
// The three actions share one helper that sends an empty options dictionary and waits with a long
// timeout. Errors travel as negative errno values until they become text for the caller.
constexpr const char* kService = "org.freedesktop.UDisks2";
constexpr const char* kManager = "/org/freedesktop/UDisks2";
constexpr const char* kBlock = "org.freedesktop.UDisks2.Block";
constexpr const char* kFilesystem = "org.freedesktop.UDisks2.Filesystem";
constexpr const char* kDrive = "org.freedesktop.UDisks2.Drive";
// In microseconds, as sd_bus_call takes it: 10 * 60 * 1000 * 1000 is 600,000,000, or ten minutes.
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
        // The service's own message says more than an errno, so it wins when there is one. Codes
        // arrive negative, hence the sign change for strerror.
        if (error.message != nullptr && *error.message != '\0') {
            return error.message;
        }
        return std::strerror(-code);
    }
};

// What one object of the tree says, for the interfaces read here.
struct ObjectFacts {
    // These three record which interfaces the object was seen to have, even if none of their
    // properties could be read.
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

// Reads a variant holding a string ('s') or an object path ('o'). The container must be left again
// on success, or the next read would start inside the variant. The text belongs to the message, so
// it is copied out.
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
    // sd-bus writes a D-Bus boolean into an int, so a bool must not be passed to it directly.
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
    // Three levels are entered or read in turn: the variant, the outer array, and each inner byte
    // array as one block. The two exits at the end undo the two enters.
    int r = sdbus::Loaded().sd_bus_message_enter_container(m, 'v', "aay");
    if (r < 0) {
        return r;
    }
    r = sdbus::Loaded().sd_bus_message_enter_container(m, 'a', "ay");
    if (r < 0) {
        return r;
    }
    // Zero means more elements follow, a positive result the end of the array, and a negative one
    // an error, which is checked after the loop.
    while ((r = sdbus::Loaded().sd_bus_message_at_end(m, 0)) == 0) {
        const void* bytes = nullptr;
        std::size_t size = 0;
        r = sdbus::Loaded().sd_bus_message_read_array(m, 'y', &bytes, &size);
        if (r < 0) {
            return r;
        }
        std::string point(static_cast<const char*>(bytes), size);
        // The NUL would otherwise count as part of the std::string and make comparisons with
        // ordinary paths fail.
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

// Walks a D-Bus dictionary (an array of dict entries): for each entry its key
// is read and handed, with the message at its value, to value(), which reads
// or skips the value. A negative result stops the walk and is returned.
template <typename Value>
int ForEachEntry(sd_bus_message* m, const char* entry, char keyType, Value value) {
    const sdbus::Calls& bus = sdbus::Loaded();
    // The array is entered with the braced type and each entry with the bare one: for "sv" these
    // are "{sv}" and "sv".
    const std::string entryType = std::string("{") + entry + "}";
    int r = bus.sd_bus_message_enter_container(m, 'a', entryType.c_str());
    if (r < 0) {
        return r;
    }
    // Entering gives 0 once the array has no more entries, which ends the loop without an error.
    while ((r = bus.sd_bus_message_enter_container(m, 'e', entry)) > 0) {
        const char* key = nullptr;
        r = bus.sd_bus_message_read_basic(m, keyType, &key);
        if (r >= 0) {
            r = value(std::string(key));
        }
        // Leaving the entry works only if value() consumed the whole value, which is why unwanted
        // properties are skipped and not just ignored.
        if (r >= 0) {
            r = bus.sd_bus_message_exit_container(m);
        }
        if (r < 0) {
            return r;
        }
    }
    if (r < 0) {
        return r;
    }
    return bus.sd_bus_message_exit_container(m);
}

// The value of one property, read into facts or skipped.
int ReadProperty(sd_bus_message* m, const std::string& interface, const std::string& property,
                 ObjectFacts& facts) {
    // The interface is compared along with the property name, since different interfaces may use
    // the same name.
    if (interface == kBlock && property == "IdType") {
        return ReadString(m, 's', facts.idType);
    }
    if (interface == kBlock && property == "Drive") {
        return ReadString(m, 'o', facts.drivePath);
    }
    if (interface == kFilesystem && property == "MountPoints") {
        return ReadMountPoints(m, facts.mountPoints);
    }
    if (interface == kDrive && property == "Vendor") {
        return ReadString(m, 's', facts.vendor);
    }
    if (interface == kDrive && property == "Model") {
        return ReadString(m, 's', facts.model);
    }
    if (interface == kDrive && property == "CanPowerOff") {
        return ReadBool(m, facts.canPowerOff);
    }
    if (interface == kDrive && property == "Ejectable") {
        return ReadBool(m, facts.ejectable);
    }
    // Even an unwanted value has to be consumed to bring the message to the end of its entry.
    return sdbus::Loaded().sd_bus_message_skip(m, "v");
}

// A value of a type the property never has is passed over, as if it were not
// given (sd-bus refuses to enter a variant of other contents, and leaves the
// message where it was): one odd object must not make every other drive
// unreadable.
int OrSkipped(sd_bus_message* m, int r) {
    // Only a type mismatch is turned into a skip; other errors go on up and end the whole walk.
    return r == -ENXIO ? sdbus::Loaded().sd_bus_message_skip(m, "v") : r;
}

// One interface's a{sv}.
int ReadProperties(sd_bus_message* m, const std::string& interface, ObjectFacts& facts) {
    return ForEachEntry(m, "sv", 's', [&](const std::string& property) {
        return OrSkipped(m, ReadProperty(m, interface, property, facts));
    });
}

// GetManagedObjects' a{oa{sa{sv}}}: each object's interfaces and their
// properties.
int ReadObjects(sd_bus_message* m, std::map<std::string, ObjectFacts>& objects) {
    return ForEachEntry(m, "oa{sa{sv}}", 'o', [&](const std::string& path) {
        // The entry is created even for objects with no interface of interest; Volumes filters
        // those out later by their flags.
        ObjectFacts& facts = objects[path];
        return ForEachEntry(m, "sa{sv}", 's', [&](const std::string& interface) {
            // Or-ed so that a later interface of the same object does not clear what an earlier
            // one set.
            facts.block = facts.block || interface == kBlock;
            facts.filesystem = facts.filesystem || interface == kFilesystem;
            facts.drive = facts.drive || interface == kDrive;
            return ReadProperties(m, interface, facts);
        });
    });
}

// Changes ASCII letters only, so the result does not depend on the locale.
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
    // Nothing else here may touch the bus before this succeeds, since the table's function
    // pointers could still be null.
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
    // The Bus takes over the connection, and its destructor flushes and closes it.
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
    // The tree is read in full before any joining, because a block device may come before the
    // drive it refers to.
    std::map<std::string, ObjectFacts> objects;
    r = ReadObjects(reply.message, objects);
    if (r < 0) {
        failure.message = std::string("unreadable answer from udisks2: ") + std::strerror(-r);
        return std::nullopt;
    }
    std::vector<Volume> volumes;
    for (const auto& [path, facts] : objects) {
        // A block device without a file system, such as a whole partitioned disk, offers nothing
        // to unmount.
        if (!facts.block || !facts.filesystem) {
            continue;
        }
        Volume volume;
        volume.objectPath = path;
        volume.idType = facts.idType;
        volume.mountPoints = facts.mountPoints;
        volume.drivePath = facts.drivePath.empty() ? "/" : facts.drivePath;
        // When the path leads to no known drive, the vendor and model stay empty and both
        // abilities stay false, but the volume is still listed.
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
        // Appends a dictionary of zero entries: the methods expect an options argument even when
        // there are no options.
        r = sdbus::Loaded().sd_bus_message_append(call, "a{sv}", 0);
    }
    if (r >= 0) {
        r = sdbus::Loaded().sd_bus_call(m_bus, call, kEjectTimeoutUs, &error.error, &reply.message);
    }
    // Reached on success and failure alike, so the request is released on both; a null message is
    // accepted.
    sdbus::Loaded().sd_bus_message_unref(call);
    if (r < 0) {
        return CallFailure{error.Text(r)};
    }
    // An empty optional means success; a value carries the reason for the failure.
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

// Matches the exact, lower-case type names, so "ntfs" or an empty type gives false.
bool IsFatFamilyType(const std::string& idType) {
    return idType == "vfat" || idType == "msdos" || idType == "exfat";
}

// The vendor must match in full but the model only at its start: "Apple" with "iPod nano" passes,
// "Apple" with "My iPod" does not.
bool SaysIpod(const Volume& volume) {
    return Lowered(volume.vendor) == "apple" && Lowered(volume.model).find("ipod") == 0;
}

} // namespace udisks
