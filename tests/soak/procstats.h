// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// What this process holds, read from the system and the allocator, for runs
// that must not grow.

// Entries of /proc/self/fd (the listing's own descriptor included, so two
// counts compare like with like).
std::size_t OpenDescriptorCount();

// VmRSS of /proc/self/status in KiB, after handing freed memory back to the
// system, so what is left is mostly memory still in use.
std::size_t ResidentKiB();

// Bytes the allocator has handed out and not got back: a leak shows here to
// the byte, where VmRSS only shows it by the page.
std::size_t HeapInUseBytes();

// Under AddressSanitizer freed memory waits in a quarantine and fresh shadow
// pages stay resident, so VmRSS climbs without a leak; HeapInUseBytes and
// LeakSanitizer still tell the truth. Each byte written also costs far more.
bool UnderAddressSanitizer();
