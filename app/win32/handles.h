// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Win32 handle types the view's headers name, declared the way windows.h
// declares them, so that windows.h and its macros stay in the .cpp files.
struct HWND__;
struct HDC__;
struct HBRUSH__;
struct HFONT__;
struct HICON__;
using HWND = HWND__*;
using HDC = HDC__*;
using HBRUSH = HBRUSH__*;
using HFONT = HFONT__*;
using HICON = HICON__*;
