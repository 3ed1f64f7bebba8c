// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/activity.h"

#include <atomic>

namespace activity {
namespace {

// Process-wide totals, raised by the Count functions and copied out by Read; relaxed order
// suffices, as they guard no other data.
std::atomic<std::uint64_t> folders{0};
std::atomic<std::uint64_t> songs{0};
std::atomic<std::uint64_t> bytesWritten{0};

} // namespace

void CountFolder() {
    folders.fetch_add(1, std::memory_order_relaxed);
}

void CountSongs(std::uint64_t count) {
    songs.fetch_add(count, std::memory_order_relaxed);
}

void CountBytesWritten(std::uint64_t count) {
    bytesWritten.fetch_add(count, std::memory_order_relaxed);
}

Snapshot Read() {
    // Three separate loads: a count made between them may show in one field and not another.
    return {folders.load(std::memory_order_relaxed), songs.load(std::memory_order_relaxed),
            bytesWritten.load(std::memory_order_relaxed)};
}

} // namespace activity
