// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Removes a folder tree given by a \\?\ path, read-only files included;
// links and junctions inside are removed themselves, never followed.
void RemoveTree(const std::wstring& path);
