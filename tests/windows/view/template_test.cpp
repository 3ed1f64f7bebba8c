// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog template in memory: its bytes field by field, and the dialog the
// system makes of it: size, places, styles and the program's pictures.
#include "app/resource.h"
#include "app/win32/templatebytes.h"
#include "tests/windows/view/dialogdriver.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <iomanip>
#include <sstream>
#include <vector>

namespace {

// The first differing offset and the bytes around it.
std::string HexWindow(const std::vector<std::uint8_t>& got, const std::vector<std::uint8_t>& want) {
    std::size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) {
        ++at;
    }
    std::ostringstream out;
    out << "first difference at offset " << at << "\n";
    const std::size_t from = at >= 8 ? at - 8 : 0;
    for (const auto* bytes : {&got, &want}) {
        out << (bytes == &got ? "got: " : "want:");
        for (std::size_t i = from; i < from + 16 && i < bytes->size(); ++i) {
            out << ' ' << std::hex << std::setw(2) << std::setfill('0') << int((*bytes)[i]);
        }
        out << "\n";
    }
    return out.str();
}

TEST(TemplateBytes, HeaderAndItemsFieldByField) {
    TemplateHeader header;
    header.style = 0x80C800C4; // WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME
    header.exStyle = 0x00040000;
    header.cx = 300;
    header.cy = 205;
    header.caption = u"Ab";
    header.fontPoints = 8;
    header.fontWeight = 400;
    header.fontCharset = 1;
    header.fontFace = u"MS";
    TemplateItem button;
    button.style = 0x50010000;
    button.x = 252;
    button.y = 168;
    button.cx = 42;
    button.cy = 16;
    button.id = 2;
    button.windowClass = ControlClass::Button;
    button.text = u"C";
    TemplateItem picture;
    picture.style = 0x5000000E;
    picture.x = -1; // negative coordinates are signed 16-bit fields
    picture.id = -1;
    picture.windowClass = ControlClass::Static;
    picture.resourceId = 131;

    const std::vector<std::uint8_t> want = {
        0x01, 0x00,             // dlgVer
        0xFF, 0xFF,             // signature
        0x00, 0x00, 0x00, 0x00, // helpID
        0x00, 0x00, 0x04, 0x00, // exStyle
        0xC4, 0x00, 0xC8, 0x80, // style
        0x02, 0x00,             // cDlgItems
        0x00, 0x00, 0x00, 0x00, // x, y
        0x2C, 0x01, 0xCD, 0x00, // cx 300, cy 205
        0x00, 0x00,             // no menu
        0x00, 0x00,             // the standard class
        'A', 0, 'b', 0, 0, 0,   // caption
        0x08, 0x00,             // point size
        0x90, 0x01,             // weight 400
        0x00,                   // italic
        0x01,                   // charset
        'M', 0, 'S', 0, 0, 0,   // face; 48 bytes, on a DWORD boundary
        // the button, from offset 48
        0x00, 0x00, 0x00, 0x00, // helpID
        0x00, 0x00, 0x00, 0x00, // exStyle
        0x00, 0x00, 0x01, 0x50, // style
        0xFC, 0x00, 0xA8, 0x00, // x 252, y 168
        0x2A, 0x00, 0x10, 0x00, // cx 42, cy 16
        0x02, 0x00, 0x00, 0x00, // id
        0xFF, 0xFF, 0x80, 0x00, // class: the button atom
        'C', 0, 0, 0,           // text
        0x00, 0x00,             // no creation data; 82 bytes so far
        0x00, 0x00,             // padding to a DWORD boundary
        // the picture, from offset 84
        0x00, 0x00, 0x00, 0x00, // helpID
        0x00, 0x00, 0x00, 0x00, // exStyle
        0x0E, 0x00, 0x00, 0x50, // style
        0xFF, 0xFF, 0x00, 0x00, // x -1, y 0
        0x00, 0x00, 0x00, 0x00, // cx, cy
        0xFF, 0xFF, 0xFF, 0xFF, // id -1
        0xFF, 0xFF, 0x82, 0x00, // class: the static atom
        0xFF, 0xFF, 0x83, 0x00, // text: resource 131
        0x00, 0x00,             // no creation data
    };
    const std::vector<std::uint8_t> got = BuildTemplateBytes(header, {button, picture});
    ASSERT_EQ(got.size(), want.size()) << HexWindow(got, want);
    EXPECT_EQ(got, want) << HexWindow(got, want);
}

RECT PlaceOf(HWND dialog, HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

TEST(MainDialog, IsTheTemplateInDialogUnits) {
    ShownWindow shown;
    ASSERT_TRUE(shown.created);
    HWND dialog = shown.Dialog();
    RECT units{0, 0, 4, 8};
    ASSERT_TRUE(MapDialogRect(dialog, &units));
    EXPECT_EQ(units.right, 6);
    EXPECT_EQ(units.bottom, 13);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, 450);
    EXPECT_EQ(client.bottom, 333);
    EXPECT_EQ(WindowText(dialog), L"Plumdeck 1.0 beta");

    const struct {
        int id;
        const wchar_t* text;
        RECT pixels; // left, top, right, bottom
    } expected[] = {
        {IDCANCEL, L"Cancel", {378, 273, 441, 299}},
        {IDC_RESTORE, L"Restore and update database", {192, 273, 354, 299}},
        {IDC_LOG, L"", {108, 26, 444, 208}},
        {IDC_CLOSE, L"Close", {378, 273, 440, 299}},
        {IDC_INFO, L"Files found on the iPod:", {108, 7, 444, 20}},
        {IDC_CREDIT,
         L"Plumdeck puts your songs back on the iPod shuffle. No iTunes needed.",
         {6, 306, 444, 322}},
        {IDC_PICTURE, nullptr, {6, 26, 97, 269}}, // the size of its bitmap, 91 x 243
    };
    for (const auto& item : expected) {
        SCOPED_TRACE(item.id);
        HWND control = GetDlgItem(dialog, item.id);
        ASSERT_NE(control, nullptr);
        const RECT place = PlaceOf(dialog, control);
        EXPECT_EQ(place.left, item.pixels.left);
        EXPECT_EQ(place.top, item.pixels.top);
        EXPECT_EQ(place.right, item.pixels.right);
        EXPECT_EQ(place.bottom, item.pixels.bottom);
        if (item.text != nullptr) {
            EXPECT_EQ(WindowText(control), item.text);
        }
    }
    // The warning: no id, so found by its place in the z-order, below the credit.
    HWND warning = GetWindow(GetDlgItem(dialog, IDC_CREDIT), GW_HWNDNEXT);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(GetDlgCtrlID(warning), -1);
    const RECT place = PlaceOf(dialog, warning);
    EXPECT_EQ(place.left, 108);
    EXPECT_EQ(place.top, 215);
    EXPECT_EQ(place.right - place.left, 336);
    EXPECT_EQ(place.bottom - place.top, 52);
    // The first control of the template lies on top.
    EXPECT_EQ(GetWindow(dialog, GW_CHILD), GetDlgItem(dialog, IDCANCEL));
}

TEST(MainDialog, FrameAndControlStyles) {
    ShownWindow shown;
    ASSERT_TRUE(shown.created);
    const LONG_PTR frame = GetWindowLongPtrW(shown.Dialog(), GWL_STYLE);
    EXPECT_EQ(frame & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(frame & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    EXPECT_NE(GetWindowLongPtrW(shown.Dialog(), GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);

    const LONG_PTR log = GetWindowLongPtrW(shown.Control(IDC_LOG), GWL_STYLE);
    EXPECT_EQ(log & (ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL),
              ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL);
    EXPECT_EQ(log & (ES_AUTOHSCROLL | WS_HSCROLL | WS_BORDER), 0); // wraps, no border
    EXPECT_EQ(log & WS_VSCROLL, 0) << "the bar is hidden at start";
    EXPECT_EQ(GetWindowLongPtrW(shown.Control(IDC_LOG), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    // No limit: the most a multiline box takes.
    EXPECT_EQ(static_cast<DWORD>(SendMessageW(shown.Control(IDC_LOG), EM_GETLIMITTEXT, 0, 0)),
              0xFFFFFFFFu);
    for (const int id : {IDCANCEL, IDC_RESTORE, IDC_CLOSE}) {
        SCOPED_TRACE(id);
        const LONG_PTR button = GetWindowLongPtrW(shown.Control(id), GWL_STYLE);
        EXPECT_EQ(button & BS_TYPEMASK, BS_PUSHBUTTON) << "no default button in the template";
        EXPECT_NE(button & WS_TABSTOP, 0);
    }
    EXPECT_EQ(GetWindowLongPtrW(shown.Control(IDC_INFO), GWL_STYLE) & SS_TYPEMASK,
              SS_LEFTNOWORDWRAP);
    EXPECT_EQ(GetWindowLongPtrW(shown.Control(IDC_CREDIT), GWL_STYLE) & SS_TYPEMASK, SS_LEFT);
}

TEST(Resources, IconPictureAndManifestAreInTheProgram) {
    HINSTANCE self = GetModuleHandleW(nullptr);
    HICON icon = static_cast<HICON>(
        LoadImageW(self, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, 32, 32, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, 32);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    DestroyIcon(icon);
    EXPECT_NE(FindResourceW(self, MAKEINTRESOURCEW(IDR_MAINFRAME), RT_GROUP_ICON), nullptr);

    HBITMAP side = static_cast<HBITMAP>(
        LoadImageW(self, MAKEINTRESOURCEW(IDB_SIDE), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(side, nullptr);
    BITMAP bitmap{};
    GetObjectW(side, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 91);
    EXPECT_EQ(bitmap.bmHeight, 243);
    EXPECT_EQ(bitmap.bmBitsPixel, 24);
    DeleteObject(side);

    HRSRC manifest = FindResourceW(self, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(manifest, nullptr);
    const auto* text = static_cast<const char*>(LockResource(LoadResource(self, manifest)));
    const std::string xml(text, SizeofResource(self, manifest));
    for (const char* needle :
         {"Microsoft.Windows.Common-Controls", "PerMonitorV2", "level=\"asInvoker\""}) {
        EXPECT_NE(xml.find(needle), std::string::npos) << needle;
    }
}

TEST(Resources, TheManifestBringsCommonControlsSix) {
    // The manifest has the system load the controls of the side-by-side
    // assembly of version 6 (Wine's copy reports 5.81 as its version, so the
    // assembly's folder tells).
    HMODULE controls = LoadLibraryW(L"comctl32.dll");
    ASSERT_NE(controls, nullptr);
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(controls, path.data(), MAX_PATH));
    CharLowerW(path.data());
    EXPECT_NE(path.find(L"\\winsxs\\"), std::wstring::npos)
        << std::string(path.begin(), path.end());
    EXPECT_NE(path.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6."),
              std::wstring::npos);
    FreeLibrary(controls);
}

} // namespace
