// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/win32/dpilayout.h"

#include <utility>

namespace {

constexpr int kBaseDpi = 96;
constexpr wchar_t kScalableFace[] = L"Tahoma";

// The dialog's base units at 96 dpi: the average width and the height of
// MS Sans Serif of 8 points there, the template's font, as the dialog manager
// measures them (the window's tests check them at 96 dpi). Measured in a
// program of another DPI the font would give that DPI's sizes instead.
constexpr SIZE kBaseUnitsAt96 = {6, 13};

// A rectangle of the template, in pixels at dpi.
struct Place {
    int x, y, cx, cy;
};

Place Scaled(SIZE base, UINT dpi, int x, int y, int cx, int cy) {
    const int dpiValue = static_cast<int>(dpi);
    const auto across = [&](int units) { return MulDiv(units, base.cx * dpiValue, 4 * kBaseDpi); };
    const auto down = [&](int units) { return MulDiv(units, base.cy * dpiValue, 8 * kBaseDpi); };
    return {across(x), down(y), across(cx), down(cy)};
}

// The bitmap drawn at width x height with the system's smoothing.
HBITMAP StretchedCopy(HWND dialog, HBITMAP source, int width, int height) {
    BITMAP from{};
    if (source == nullptr || GetObjectW(source, sizeof from, &from) == 0) {
        return nullptr;
    }
    HDC screen = GetDC(dialog);
    HBITMAP copy = CreateCompatibleBitmap(screen, width, height);
    HDC src = CreateCompatibleDC(screen);
    HDC dst = CreateCompatibleDC(screen);
    HGDIOBJ oldSrc = SelectObject(src, source);
    HGDIOBJ oldDst = SelectObject(dst, copy);
    SetStretchBltMode(dst, HALFTONE);
    SetBrushOrgEx(dst, 0, 0, nullptr);
    StretchBlt(dst, 0, 0, width, height, src, 0, 0, from.bmWidth, from.bmHeight, SRCCOPY);
    SelectObject(dst, oldDst);
    SelectObject(src, oldSrc);
    DeleteDC(dst);
    DeleteDC(src);
    ReleaseDC(dialog, screen);
    return copy;
}

} // namespace

void DpiLayout::Apply(HWND dialog, const DialogTemplate& dialogTemplate, UINT dpi, const RECT* at) {
    const bool base = dpi == static_cast<UINT>(kBaseDpi);
    if (dpi == 0 || (base && !m_scaled)) {
        return;
    }
    if (!m_scaled) {
        m_templateFont = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
        m_templateDpi = GetDpiForWindow(dialog);
    }
    const SIZE units = kBaseUnitsAt96;

    // The template's font is sized for the DPI the dialog was made at.
    HFONT font = m_templateFont;
    GdiHandle<HFONT> scalable;
    if (!base || m_templateDpi != dpi) {
        LOGFONTW logFont{};
        logFont.lfHeight = -MulDiv(dialogTemplate.fontPoints, static_cast<int>(dpi), 72);
        logFont.lfWeight = FW_NORMAL;
        logFont.lfCharSet = DEFAULT_CHARSET;
        lstrcpynW(logFont.lfFaceName, kScalableFace, LF_FACESIZE);
        scalable.Reset(CreateFontIndirectW(&logFont));
        font = scalable.Get();
    }
    SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    HWND control = GetWindow(dialog, GW_CHILD);
    for (const DialogItem& item : dialogTemplate.items) {
        if (control == nullptr) {
            break;
        }
        const Place place = Scaled(units, dpi, item.x, item.y, item.cx, item.cy);
        int cx = place.cx;
        int cy = place.cy;
        if (item.kind == ControlKind::Picture) {
            // A picture shows its bitmap at the bitmap's own size: at 96 dpi
            // it is drawn for, so it grows by DPI / 96 from there.
            if (!m_scaled) {
                m_templatePicture =
                    reinterpret_cast<HBITMAP>(SendMessageW(control, STM_GETIMAGE, IMAGE_BITMAP, 0));
            }
            BITMAP bitmap{};
            if (m_templatePicture != nullptr &&
                GetObjectW(m_templatePicture, sizeof bitmap, &bitmap) != 0) {
                cx = MulDiv(bitmap.bmWidth, static_cast<int>(dpi), kBaseDpi);
                cy = MulDiv(bitmap.bmHeight, static_cast<int>(dpi), kBaseDpi);
                GdiHandle<HBITMAP> picture;
                if (!base) {
                    const GdiHandle<HBITMAP> original(static_cast<HBITMAP>(
                        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(item.resourceId),
                                   IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
                    picture.Reset(StretchedCopy(dialog, original.Get(), cx, cy));
                }
                // The control keeps the bitmap it loaded itself and frees it
                // when it goes; a scaled one is ours, and is freed once the
                // control shows another.
                HBITMAP shown = picture ? picture.Get() : m_templatePicture;
                SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(shown));
                m_picture = std::move(picture);
            }
        } else {
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
        SetWindowPos(control, nullptr, place.x, place.y, cx, cy,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        control = GetWindow(control, GW_HWNDNEXT);
    }
    m_font = std::move(scalable);
    m_scaled = !base;

    // The frame around the scaled client area.
    const Place client = Scaled(units, dpi, 0, 0, dialogTemplate.cx, dialogTemplate.cy);
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)),
                             FALSE, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)),
                             dpi);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT now;
    GetWindowRect(dialog, &now);
    const int left = at != nullptr ? at->left : (now.left + now.right - width) / 2;
    const int top = at != nullptr ? at->top : (now.top + now.bottom - height) / 2;
    SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame's edges as they are drawn may differ from what the DPI asks
    // (a window not yet redrawn for it): the client area is what must fit.
    RECT inside;
    GetClientRect(dialog, &inside);
    if (inside.right != client.cx || inside.bottom != client.cy) {
        SetWindowPos(dialog, nullptr, 0, 0, width + client.cx - inside.right,
                     height + client.cy - inside.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(dialog, nullptr, TRUE);
}
