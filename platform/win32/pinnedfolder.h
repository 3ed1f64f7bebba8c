// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/rootpin.h"

#include <cstdint>

// What a RootPin holds on Windows: the pinned folder, open so that nobody can
// rename or delete it meanwhile, and who it is (volume and file index), so
// that a drive letter given to another medium is noticed.
struct RootPin::Handle {
    void* handle = nullptr; // INVALID_HANDLE_VALUE when the root could not be opened
    std::uint32_t volume = 0;
    std::uint64_t index = 0;
};
