// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <chrono>
#include <thread>

// Asks attempt again and again until it says it is done (true) or limit has
// passed (false): soon at first, then every tenth of a second. For what the
// system will not wait on with a deadline of its own, and what others hold
// for a fraction of a second to a few seconds: a lock, a file being read.
template <typename Attempt> bool AskAgain(std::chrono::milliseconds limit, Attempt attempt) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::chrono::milliseconds pause(2);
    for (;;) {
        if (attempt()) {
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(100));
    }
}
