// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>

// The programs are started from the player, a drive anyone can write to: a
// library of a system name planted beside them must never be loaded in
// their place. Called first thing in each program (which imports nothing
// but kernel32 and the C runtime with its image; the other system libraries
// load on first call, see plumdeck_delay_imports), it leaves the system
// folder the one place libraries are looked for from then on.
//
// Some system libraries load others by name alone in ways that pass the
// search order by (Wine's own delay loads do); each of preload is loaded
// from the system folder here, so that such a later load finds it loaded.
void RestrictLibrarySearch(std::initializer_list<const wchar_t*> preload = {});
