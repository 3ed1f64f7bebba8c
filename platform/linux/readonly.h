// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// True when the entry exists but carries no write permission bit for anyone.
// That is how the FAT read-only attribute shows, and it is honoured for root
// as well.
bool IsReadOnlyMode(unsigned mode);
