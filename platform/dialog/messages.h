#pragma once

// Message numbers, notification codes and command identifiers that message
// tables name. The values are those of the platform the dialog was designed on,
// so tables read as they would there.

// Window messages.
inline constexpr unsigned WM_PAINT = 0x000F;
inline constexpr unsigned WM_CTLCOLOR = 0x0019;
inline constexpr unsigned WM_QUERYDRAGICON = 0x0037;
inline constexpr unsigned WM_COMMAND = 0x0111;
// A message the parent passes back to the control it concerns.
inline constexpr unsigned WM_REFLECT_BASE = 0xBC00;
inline constexpr unsigned WM_CTLCOLOR_REFLECT = WM_REFLECT_BASE + WM_CTLCOLOR;

// Control notifications carried by WM_COMMAND.
inline constexpr unsigned BN_CLICKED = 0x0000;
inline constexpr unsigned EN_SETFOCUS = 0x0100;

// Standard commands.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int ID_HELP = 0xE146;

// What a colour request is for.
inline constexpr unsigned CTLCOLOR_MSGBOX = 0;
inline constexpr unsigned CTLCOLOR_EDIT = 1;
inline constexpr unsigned CTLCOLOR_LISTBOX = 2;
inline constexpr unsigned CTLCOLOR_BTN = 3;
inline constexpr unsigned CTLCOLOR_DLG = 4;
inline constexpr unsigned CTLCOLOR_SCROLLBAR = 5;
inline constexpr unsigned CTLCOLOR_STATIC = 6;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;

// Scroll bars.
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;

// RedrawWindow flags.
inline constexpr unsigned RDW_INVALIDATE = 0x0001;
inline constexpr unsigned RDW_ERASE = 0x0004;
inline constexpr unsigned RDW_UPDATENOW = 0x0100;

// Background modes of a device context.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Font weights.
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

// System colours.
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_BTNFACE = 15;
