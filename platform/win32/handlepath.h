// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Where an open file really is, as the system resolved its name: the path
// (behind the \\?\ prefix) of the file the handle refers to, empty when the
// system cannot say.
std::wstring FinalPathOf(void* handle);

// True when the open entry is the entry called name directly in the open
// folder. A link is resolved when it is opened by name (Wine shows a Unix
// link to a file as a plain file and opens its target), so only this tells
// a link in the folder from the file itself.
bool IsEntryOf(void* folder, void* entry, const std::wstring& name);
