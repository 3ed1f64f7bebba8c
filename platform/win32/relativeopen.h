// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win32/ownedhandle.h"

#include <string>

// The Windows counterpart of openat: a file reached from an open folder by a
// name relative to it ("iPod_Control\iTunes\iTunesSD"), never through a
// drive letter or a full path. What is reached lies below that folder, on
// its volume, whatever the folder's name or drive letter leads to by now:
// a letter given to another player meanwhile cannot send a write there.

// As CreateFileW does, with the native call's access, share, disposition
// (FILE_OPEN, FILE_CREATE, ...) and options (FILE_DIRECTORY_FILE, ...); the
// handle is synchronous. On failure the handle is invalid and error holds
// the Win32 code CreateFileW would have set (ERROR_FILE_EXISTS for a name
// that FILE_CREATE finds taken).
OwnedHandle OpenRelative(void* from, const std::wstring& name, unsigned long access,
                         unsigned long share, unsigned long disposition, unsigned long options,
                         unsigned long attributes, unsigned long& error);

// Gives the open file the name relative to the open folder to, replacing a
// file of that name when replace is set. It stays on to's volume: the
// system never copies it elsewhere. False with the Win32 code in error.
bool RenameRelative(void* file, void* to, const std::wstring& name, bool replace,
                    unsigned long& error);
