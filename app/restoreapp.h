// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/songkinds.h"
#include "scan/deviceroot.h"

#include <utility>

class RestoreWindow;

// The application object: runs the main dialog once on the player found at
// the start, and ends the process.
class CRestoreApp final {
public:
    // eject: a successful restore ejects the player (--no-eject: not).
    explicit CRestoreApp(DeviceRoot player, SongFormats formats = SongFormats::Mp3Only,
                         bool eject = true)
        : m_player(std::move(player)), m_formats(formats), m_eject(eject) {}

    // Runs the dialog modally; always false, so no event or message loop
    // follows. Each toolkit runs its own RestoreWindow.
    bool InitInstance();

    // The dialog while it runs; none before and after.
    RestoreWindow* m_pMainWnd = nullptr;

private:
    DeviceRoot m_player;
    SongFormats m_formats;
    bool m_eject;
};
