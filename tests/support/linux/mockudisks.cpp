// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/linux/mockudisks.h"

#include <systemd/sd-bus.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs a private D-Bus daemon in place of the system bus and, on it, a dbusmock process that
// answers under the udisks2 name, so tests can act out drives. The bus comes up first and puts its
// address in the environment, where the mock and later sd_bus_open_system calls of this process
// find it. Tests then steer the mock through one shared client connection, and a refused call
// throws std::runtime_error. The destructors stop both processes and put the earlier address back.
constexpr const char* kBusVariable = "DBUS_SYSTEM_BUS_ADDRESS";
constexpr const char* kMockInterface = "org.freedesktop.DBus.Mock";
constexpr const char* kService = "org.freedesktop.UDisks2";
constexpr const char* kManager = "/org/freedesktop/UDisks2";
// Applies to the bus and to the mock separately; a process that exits early ends its wait sooner.
constexpr auto kStartLimit = std::chrono::seconds(20);
constexpr auto kPause = std::chrono::milliseconds(20);

// What the program says goes to `log`, where a failing test can be looked into.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& log) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Appending lets the bus and the mock share one log without overwriting each other's
        // lines.
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ::dup2(out, 1);
        ::dup2(out, 2);
        std::vector<char*> args;
        for (const std::string& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        // execvp finds the end of the arguments by this null pointer.
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    if (pid < 0) {
        throw std::runtime_error("cannot start " + argv[0]);
    }
    return pid;
}

// Blocks until the child is gone, so no zombie stays behind. A pid of 0 or less is skipped because
// kill would take it for a process group or for every process.
void Stop(pid_t pid) {
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
}

// Does not block. True at most once per child, since the waitpid that finds it ended also reaps
// it.
bool Exited(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == pid;
}

void Check(int r, sd_bus_error& error, const std::string& what) {
    // Copied before the error is freed, because freeing it releases the message. The error is
    // freed on success too, so callers have nothing to clean up.
    const std::string message = error.message != nullptr ? error.message : "failed";
    sd_bus_error_free(&error);
    if (r < 0) {
        throw std::runtime_error(what + ": " + message);
    }
}

} // namespace

PrivateSystemBus::PrivateSystemBus() {
    m_address = "unix:path=" + (m_folder / "system_bus_socket");
    // The value is copied because the setenv below may invalidate the pointer. The flag tells a
    // variable that was unset from one that was set but empty, so the destructor can restore
    // either.
    if (const char* previous = std::getenv(kBusVariable)) {
        m_previous = previous;
        m_hadPrevious = true;
    }
    // With --nofork the daemon stays our direct child, so m_daemon is the pid to watch and stop.
    // The session configuration lets an ordinary user own the udisks2 name, which a system bus
    // policy would normally refuse.
    m_daemon = Spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--nosyslog",
                      "--address=" + m_address},
                     LogPath());
    ::setenv(kBusVariable, m_address.c_str(), 1);
    const auto limit = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < limit && !Exited(m_daemon)) {
        sd_bus* bus = nullptr;
        if (sd_bus_open_system(&bus) >= 0 && sd_bus_is_ready(bus) >= 0) {
            // A call answered is a bus that is up.
            sd_bus_error error = SD_BUS_ERROR_NULL;
            sd_bus_message* reply = nullptr;
            if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus", "GetId", &error, &reply, "") >= 0) {
                sd_bus_message_unref(reply);
                // The connection that proved the bus is up becomes the client, and the destructor
                // releases it.
                m_client = bus;
                return;
            }
            sd_bus_error_free(&error);
        }
        // Each failed try drops its connection, which may be null here, and the next one opens
        // afresh.
        sd_bus_flush_close_unref(bus);
        std::this_thread::sleep_for(kPause);
    }
    throw std::runtime_error("the private bus did not start (dbus-daemon)");
}

// The client is flushed and closed while the daemon is still there to receive it.
PrivateSystemBus::~PrivateSystemBus() {
    sd_bus_flush_close_unref(m_client);
    Stop(m_daemon);
    if (m_hadPrevious) {
        ::setenv(kBusVariable, m_previous.c_str(), 1);
    } else {
        ::unsetenv(kBusVariable);
    }
}

std::string PrivateSystemBus::LogPath() const {
    return m_folder / "bus.log";
}

sd_bus* PrivateSystemBus::Client() {
    return m_client;
}

// Needs the bus address already in the environment: --system makes dbusmock join whatever bus that
// variable names.
MockUdisks::MockUdisks() {
    m_mock =
        Spawn({PLUMDECK_DBUSMOCK_PYTHON, "-m", "dbusmock", "--system", "-t", PLUMDECK_UDISKS2_MOCK},
              LogPath());
    const auto limit = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < limit && !Exited(m_mock)) {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        int owned = 0;
        // A started process is not enough, as Python takes time to load; the wait ends when the
        // bus reports an owner for the udisks2 name.
        if (sd_bus_call_method(Client(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                               "org.freedesktop.DBus", "NameHasOwner", &error, &reply, "s",
                               kService) >= 0 &&
            sd_bus_message_read(reply, "b", &owned) >= 0 && owned != 0) {
            sd_bus_message_unref(reply);
            return;
        }
        sd_bus_message_unref(reply);
        sd_bus_error_free(&error);
        std::this_thread::sleep_for(kPause);
    }
    // The destructor does not run when the constructor throws, so the mock is stopped here.
    Stop(m_mock);
    throw std::runtime_error("the udisks2 stand-in did not start (python3-dbusmock)");
}

MockUdisks::~MockUdisks() {
    Stop(m_mock);
}

std::string MockUdisks::DrivePath(const std::string& name) {
    return std::string(kManager) + "/drives/" + name;
}

// For "sdb" this gives /org/freedesktop/UDisks2/block_devices/sdb1, while DrivePath keeps the name
// unchanged.
std::string MockUdisks::BlockPath(const std::string& name) {
    return std::string(kManager) + "/block_devices/" + name + "1";
}

void MockUdisks::AddDrive(const std::string& name, const std::string& vendor,
                          const std::string& model, const std::string& idType, bool canPowerOff,
                          bool ejectable) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    // Each b in the signature reads an int from the variable arguments, which is what a bool is
    // promoted to.
    const int r = sd_bus_call_method(Client(), kService, kManager, kMockInterface, "AddDrive",
                                     &error, nullptr, "ssssbb", name.c_str(), vendor.c_str(),
                                     model.c_str(), idType.c_str(), canPowerOff, ejectable);
    Check(r, error, "AddDrive");
}

void MockUdisks::AddOddDrive(const std::string& name) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    const int r = sd_bus_call_method(Client(), kService, kManager, kMockInterface, "AddOddDrive",
                                     &error, nullptr, "s", name.c_str());
    Check(r, error, "AddOddDrive");
}

void MockUdisks::Mount(const std::string& name, const std::string& folder) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    const int r = sd_bus_call_method(Client(), kService, kManager, kMockInterface, "MountDrive",
                                     &error, nullptr, "ss", name.c_str(), folder.c_str());
    Check(r, error, "MountDrive");
}

void MockUdisks::MountAfterAnswers(const std::string& name, const std::string& folder,
                                   unsigned answers) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    const int r =
        sd_bus_call_method(Client(), kService, kManager, kMockInterface, "MountAfterAnswers",
                           &error, nullptr, "ssu", name.c_str(), folder.c_str(), answers);
    Check(r, error, "MountAfterAnswers");
}

void MockUdisks::Unplug(const std::string& name) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    const int r = sd_bus_call_method(Client(), kService, kManager, kMockInterface, "UnplugDrive",
                                     &error, nullptr, "s", name.c_str());
    Check(r, error, "UnplugDrive");
}

void MockUdisks::FailNext(const std::string& method, const std::string& errorName,
                          const std::string& message) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    const int r =
        sd_bus_call_method(Client(), kService, kManager, kMockInterface, "FailNext", &error,
                           nullptr, "sss", method.c_str(), errorName.c_str(), message.c_str());
    Check(r, error, "FailNext");
}

std::vector<std::string> MockUdisks::Calls() {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    const int r = sd_bus_call_method(Client(), kService, kManager, kMockInterface, "Calls", &error,
                                     &reply, "");
    Check(r, error, "Calls");
    char** calls = nullptr;
    std::vector<std::string> out;
    // The array and its strings are allocated for the caller, so each string is freed once copied,
    // then the array itself. A null array gives an empty result.
    if (sd_bus_message_read_strv(reply, &calls) >= 0 && calls != nullptr) {
        for (char** call = calls; *call != nullptr; ++call) {
            out.emplace_back(*call);
            std::free(*call);
        }
        std::free(calls);
    }
    sd_bus_message_unref(reply);
    return out;
}
