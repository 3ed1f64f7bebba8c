// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/rootpin.h"

// What a RootPin holds on Linux: the pinned folder, opened with O_PATH.
struct RootPin::Handle {
    int fd = -1;
};
