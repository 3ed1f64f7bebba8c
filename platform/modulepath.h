// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The full path of the running executable; empty when the system does not tell.
std::string GetModulePath();

// The path made absolute with every link resolved; the input unchanged when it
// cannot be resolved.
std::string CanonicalPath(const std::string& path);
