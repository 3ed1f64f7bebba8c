#include "app/maindialogtemplate.h"

#include "app/resource.h"
#include "platform/dialog/messages.h"

namespace {

// The one-line notice along the bottom of the window.
constexpr const char* kCredit =
    "Plumdeck puts your songs back on the iPod shuffle. No iTunes needed.";

// The warning above the buttons; it says nothing, and the place stays.
constexpr const char* kWarning = "";

constexpr unsigned kDialogStyle =
    ws::kPopup | ws::kVisible | ws::kCaption | ws::kSysMenu | ws::kModalFrame | ws::kAppWindow;

// In template order, which is the tab order and the z-order (first on top).
constexpr DialogItem kItems[] = {
    // id, kind, text, bitmap, x, y, width, height, styles
    {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 252, 168, 42, 16, ws::kVisible | ws::kTabStop},
    {IDC_RESTORE, ControlKind::PushButton, "Restore and update database", 0, 128, 168, 108, 16,
     ws::kVisible | ws::kTabStop},
    {IDC_LOG, ControlKind::Edit, "", 0, 72, 16, 224, 112,
     ws::kVisible | ws::kTabStop | ws::kMultiline | ws::kAutoVScroll},
    {IDC_CLOSE, ControlKind::PushButton, "Close", 0, 252, 168, 41, 16, ws::kVisible | ws::kTabStop},
    {IDC_INFO, ControlKind::StaticText, "Files found on the iPod:", 0, 72, 4, 224, 8,
     ws::kVisible | ws::kGroup | ws::kNoWordWrap},
    {IDC_CREDIT, ControlKind::StaticText, kCredit, 0, 4, 188, 292, 10, ws::kVisible | ws::kGroup},
    {-1, ControlKind::StaticText, kWarning, 0, 72, 132, 224, 32, ws::kVisible | ws::kGroup},
    {IDC_PICTURE, ControlKind::Picture, "", IDB_SIDE, 4, 16, 61, 150, ws::kVisible},
};

constexpr DialogTemplate kMainDialog = {
    IDD_MAIN,            // id
    "Plumdeck 1.0 beta", // caption
    "MS Sans Serif",     // font face
    8,                   // font size in points
    0,                   // x: centred when shown
    0,                   // y
    300,                 // width
    205,                 // height
    kDialogStyle,        // popup with a caption and a close box; no resizing
    kItems,              // controls
};

} // namespace

const DialogTemplate& MainDialogTemplate() {
    return kMainDialog;
}
