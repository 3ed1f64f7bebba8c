// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/soak/procstats.h"

#include <dirent.h>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define PLUMDECK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLUMDECK_ASAN 1
#endif
#endif

#ifdef PLUMDECK_ASAN
// From the sanitizer runtime (declared here: GCC ships no header for them).
extern "C" void __sanitizer_purge_allocator();
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

std::size_t OpenDescriptorCount() {
    DIR* dir = ::opendir("/proc/self/fd");
    if (dir == nullptr) {
        // A working listing holds at least its own descriptor, so 0 can only mean failure.
        return 0;
    }
    std::size_t count = 0;
    while (const dirent* entry = ::readdir(dir)) {
        // Skips "." and ".."; the descriptor entries are plain numbers.
        if (entry->d_name[0] != '.') {
            ++count;
        }
    }
    ::closedir(dir);
    return count;
}

std::size_t ResidentKiB() {
#ifdef PLUMDECK_ASAN
    __sanitizer_purge_allocator();
#else
    ::malloc_trim(0);
#endif
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            // Past the six characters of the label, >> skips the blanks and stops before the unit:
            // "VmRSS:  5120 kB" gives 5120.
            std::istringstream fields(line.substr(6));
            std::size_t kib = 0;
            fields >> kib;
            return kib;
        }
    }
    return 0;
}

std::size_t HeapInUseBytes() {
#ifdef PLUMDECK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = ::mallinfo2();
    // uordblks covers blocks in use inside the arenas; large blocks that malloc maps on their own
    // are counted in hblkhd alone, so a leak of those would not show without it.
    return info.uordblks + info.hblkhd;
#endif
}

bool UnderAddressSanitizer() {
#ifdef PLUMDECK_ASAN
    return true;
#else
    return false;
#endif
}
