// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/win32/templateex.h"

#include "app/win32/templatebytes.h"
#include "app/win32/widetext.h"

#include <windows.h>

#include <cstring>

namespace {

std::u16string Utf16Of(const char* text) {
    const std::wstring wide = WideFromUtf8(text);
    return std::u16string(wide.begin(), wide.end());
}

// The Win32 control that stands for each kind of the table, with its styles.
TemplateItem ItemOf(const DialogItem& item) {
    TemplateItem out;
    out.x = item.x;
    out.y = item.y;
    out.cx = item.cx;
    out.cy = item.cy;
    out.id = item.id;
    out.text = Utf16Of(item.text);
    DWORD style = WS_CHILD;
    switch (item.kind) {
    case ControlKind::PushButton:
        // A plain push button: none is the default until it has the focus.
        out.windowClass = ControlClass::Button;
        style |= BS_PUSHBUTTON;
        break;
    case ControlKind::LogBox:
        // Read-only, so no typing reaches it; wraps (no ES_AUTOHSCROLL);
        // scrolls itself down as the caret moves. The bar is there from the
        // start so that it tracks the text once shown; the view hides it.
        out.windowClass = ControlClass::Edit;
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL;
        break;
    case ControlKind::StaticText:
        out.windowClass = ControlClass::Static;
        style |= ((item.flags & ctl::kNoWordWrap) != 0 ? SS_LEFTNOWORDWRAP : SS_LEFT) | SS_NOPREFIX;
        break;
    case ControlKind::Picture:
        out.windowClass = ControlClass::Static;
        style |= SS_BITMAP;
        out.resourceId = item.resourceId;
        break;
    }
    if ((item.flags & ctl::kVisible) != 0) {
        style |= WS_VISIBLE;
    }
    if ((item.flags & ctl::kTabStop) != 0) {
        style |= WS_TABSTOP;
    }
    if ((item.flags & ctl::kGroup) != 0) {
        style |= WS_GROUP;
    }
    out.style = style;
    return out;
}

} // namespace

std::vector<std::uint32_t> TemplateExOf(const DialogTemplate& dialog) {
    TemplateHeader header;
    // A fixed frame with a caption and a close box; no minimise or maximise
    // box. DS_CENTER: it opens in the middle of the screen.
    header.style =
        WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    header.exStyle = WS_EX_APPWINDOW; // a button of its own in the task bar
    header.cx = dialog.cx;
    header.cy = dialog.cy;
    header.caption = Utf16Of(dialog.caption);
    header.fontPoints = dialog.fontPoints;
    header.fontWeight = FW_NORMAL;
    header.fontCharset = DEFAULT_CHARSET;
    header.fontFace = Utf16Of(dialog.fontFace);

    std::vector<TemplateItem> items;
    for (const DialogItem& item : dialog.items) {
        items.push_back(ItemOf(item));
    }
    const std::vector<std::uint8_t> bytes = BuildTemplateBytes(header, items);
    std::vector<std::uint32_t> words((bytes.size() + 3) / 4, 0);
    std::memcpy(words.data(), bytes.data(), bytes.size());
    return words;
}
