// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/dialogtemplate.h"
#include "app/win32/gdihandle.h"

#include <windows.h>

// The dialog on a screen of more (or fewer) than 96 dots per inch. The
// dialog manager sizes a dialog by its font, and MS Sans Serif is a bitmap
// font with a few sizes only: above 96 dpi the window would grow by the
// nearest size's steps (too wide at 120 dpi, not at all from 144 to 192
// dpi), while the labels' fonts grow with the DPI and no longer fit, and a
// picture keeps its size in pixels. So at any other DPI every control is
// placed where the template puts it at 96 dpi, scaled by DPI / 96, the
// controls take Tahoma of the template's size in points (a font that scales),
// and the side picture is drawn anew at the scaled size. A window that opens
// at 96 dpi is left as the dialog manager made it; one that comes back to
// 96 dpi gets the template's places and picture again, and its font when it
// was made at 96 dpi.
class DpiLayout {
public:
    // Lays out dialog (made from dialogTemplate, its children in template
    // order) for dpi. The frame keeps its centre, or with at (the place the
    // system suggests on WM_DPICHANGED) takes its top left corner.
    void Apply(HWND dialog, const DialogTemplate& dialogTemplate, UINT dpi,
               const RECT* at = nullptr);

private:
    bool m_scaled = false;
    HFONT m_templateFont = nullptr;      // the dialog manager's, not ours
    UINT m_templateDpi = 0;              // the DPI it was made for
    HBITMAP m_templatePicture = nullptr; // the picture control's own, not ours
    GdiHandle<HFONT> m_font;             // the controls' font, above or below 96 dpi
    GdiHandle<HBITMAP> m_picture;        // the side picture at the scaled size
};
