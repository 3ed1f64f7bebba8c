// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Splits "a/b/c" into "a/b" and "c"; "/c" gives "/" and "c"; "c" gives "." and "c".
void SplitPath(const std::string& path, std::string& folder, std::string& name);
