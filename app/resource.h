// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Identifiers of the window's resources and controls.

inline constexpr int IDR_MAINFRAME = 128; // icon group: 32 x 32 and 16 x 16
inline constexpr int IDB_SIDE = 131;      // bitmap beside the log box, 91 x 243
inline constexpr int IDD_MAIN = 102;      // the main dialog

// The platform's own command ids; windows.h defines them where it is included.
#ifndef IDCANCEL
#define IDCANCEL 2
#endif

inline constexpr int IDC_RESTORE = 1000;
inline constexpr int IDC_LOG = 1003;
inline constexpr int IDC_CLOSE = 1004;
inline constexpr int IDC_INFO = 1005;
inline constexpr int IDC_CREDIT = 1006;
inline constexpr int IDC_PICTURE = 1007;
