// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one way into windows.h, for the .cpp files of this folder only. Its
// macros would rename our own members (CFileFind::FindNextFile became
// FindNextFileW), so the names we use ourselves are taken back here; the
// Win32 calls are made by their W names.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef CreateDirectory
#undef CreateFile
#undef DeleteFile
#undef FindFirstFile
#undef FindNextFile
#undef GetModuleFileName
#undef MoveFile
#undef RemoveDirectory
