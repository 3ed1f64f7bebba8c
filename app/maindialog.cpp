// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/maindialog.h"

#include "app/resource.h"

namespace {

// The one-line notice along the bottom of the window.
constexpr const char* kCredit =
    "Plumdeck puts your songs back on the iPod shuffle. No iTunes needed.";

// The warning above the buttons; it says nothing, and the place stays.
constexpr const char* kWarning = "";

// In template order, which is the tab order and the z-order (first on top).
constexpr DialogItem kItems[] = {
    // id, kind, text, bitmap, x, y, width, height, flags
    {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 252, 168, 42, 16,
     ctl::kVisible | ctl::kTabStop},
    {IDC_RESTORE, ControlKind::PushButton, "Restore and update database", 0, 128, 168, 108, 16,
     ctl::kVisible | ctl::kTabStop},
    {IDC_LOG, ControlKind::LogBox, "", 0, 72, 16, 224, 112, ctl::kVisible | ctl::kTabStop},
    {IDC_CLOSE, ControlKind::PushButton, "Close", 0, 252, 168, 41, 16,
     ctl::kVisible | ctl::kTabStop},
    {IDC_INFO, ControlKind::StaticText, "Files found on the iPod:", 0, 72, 4, 224, 8,
     ctl::kVisible | ctl::kGroup | ctl::kNoWordWrap},
    {IDC_CREDIT, ControlKind::StaticText, kCredit, 0, 4, 188, 292, 10, ctl::kVisible | ctl::kGroup},
    {-1, ControlKind::StaticText, kWarning, 0, 72, 132, 224, 32, ctl::kVisible | ctl::kGroup},
    {IDC_PICTURE, ControlKind::Picture, "", IDB_SIDE, 4, 16, 61, 150, ctl::kVisible},
};

constexpr DialogTemplate kMainDialog = {
    IDD_MAIN,            // id
    "Plumdeck 1.0 beta", // caption
    "MS Sans Serif",     // font face
    8,                   // font size in points
    300,                 // width
    205,                 // height
    kItems,              // controls
};

} // namespace

const DialogTemplate& MainDialogTemplate() {
    return kMainDialog;
}
