// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/win32/gdihandle.h"

#include <windows.h>

// The release functions behind GdiHandle and IconHandle, taking void* to fit OwnedHandle's
// parameter.
void DeleteGdiObject(void* handle) {
    DeleteObject(static_cast<HGDIOBJ>(handle));
}

void DestroyIconHandle(void* handle) {
    DestroyIcon(static_cast<HICON>(handle));
}
