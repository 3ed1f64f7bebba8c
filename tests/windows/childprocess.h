// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// Starts a program with a command line (the program's own quoted path comes
// first) and waits for it at most timeoutMs. Returns its exit code, or nothing
// when it could not start or did not end in time (it is then terminated).
std::optional<unsigned long> RunAndWait(const std::wstring& program, const std::wstring& arguments,
                                        unsigned long timeoutMs);

// The full path of the running program, from GetModuleFileNameW.
std::wstring OwnModulePath();
