// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <systemd/sd-bus.h>

// sd-bus, from the system's libsystemd, loaded the first time a program asks
// for the bus rather than when it starts: listing and checking a player never
// talk to the bus, and loading the library with those it needs would cost
// them a good part of their start-up. The calls keep their sd-bus names, as
// members of the one table.
namespace sdbus {

#define PLUMDECK_SDBUS_CALLS(X)                                                                    \
    X(sd_bus_add_match)                                                                            \
    X(sd_bus_call)                                                                                 \
    X(sd_bus_call_method)                                                                          \
    X(sd_bus_error_free)                                                                           \
    X(sd_bus_flush_close_unref)                                                                    \
    X(sd_bus_get_events)                                                                           \
    X(sd_bus_get_fd)                                                                               \
    X(sd_bus_message_append)                                                                       \
    X(sd_bus_message_at_end)                                                                       \
    X(sd_bus_message_enter_container)                                                              \
    X(sd_bus_message_exit_container)                                                               \
    X(sd_bus_message_new_method_call)                                                              \
    X(sd_bus_message_read_array)                                                                   \
    X(sd_bus_message_read_basic)                                                                   \
    X(sd_bus_message_skip)                                                                         \
    X(sd_bus_message_unref)                                                                        \
    X(sd_bus_open_system)                                                                          \
    X(sd_bus_process)                                                                              \
    X(sd_bus_set_allow_interactive_authorization)                                                  \
    X(sd_bus_slot_unref)

struct Calls {
#define PLUMDECK_SDBUS_MEMBER(name) decltype(&::name) name;
    PLUMDECK_SDBUS_CALLS(PLUMDECK_SDBUS_MEMBER)
#undef PLUMDECK_SDBUS_MEMBER
};

// The table, or nullptr (with why set) when libsystemd cannot be loaded.
const Calls* Load(const char*& why);

// The table once Load has given it; only for code that holds a bus, which
// Load came before.
const Calls& Loaded();

} // namespace sdbus
