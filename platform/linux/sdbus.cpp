// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/sdbus.h"

#include <dlfcn.h>

#include <mutex>

namespace sdbus {

namespace {

// Fills a static table with sd-bus functions looked up by name in libsystemd, on the first Load
// and once for all threads. Load gives the table out only when every symbol was found, while
// Loaded returns it unchecked, so a successful Load must come first.
Calls g_calls{};
const Calls* g_loaded = nullptr;
const char* g_why = nullptr;

void LoadOnce() {
    // The library stays loaded for the rest of the program.
    void* library = dlopen("libsystemd.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        g_why = "libsystemd.so.0 cannot be loaded";
        return;
    }
    bool complete = true;
// One missing symbol leaves complete false, whatever the later lookups find.
#define PLUMDECK_SDBUS_FIND(name)                                                                  \
    g_calls.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                     \
    complete = complete && g_calls.name != nullptr;
    PLUMDECK_SDBUS_CALLS(PLUMDECK_SDBUS_FIND)
#undef PLUMDECK_SDBUS_FIND
    if (!complete) {
        g_why = "libsystemd.so.0 lacks sd-bus calls this program needs";
        return;
    }
    g_loaded = &g_calls;
}

} // namespace

const Calls* Load(const char*& why) {
    static std::once_flag once;
    std::call_once(once, LoadOnce);
    // A failed attempt is not repeated: later calls get the same reason.
    why = g_why;
    return g_loaded;
}

const Calls& Loaded() {
    return g_calls;
}

} // namespace sdbus
