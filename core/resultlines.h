// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The lines that end a restore, the same in the window and on the command line.
namespace resultlines {

inline constexpr const char* kDone = "Done. Plugoff player and enjoy listening to your music.";
// The blank at the end is part of the text.
inline constexpr const char* kFailed = "Action failed. :( ";
// Why a restore changed nothing: the player it was to work on has gone.
inline constexpr const char* kPlayerRemoved = "The player was removed during the search.";

// After a successful restore, whether the player could be ejected.
inline std::string EjectedLine() {
    return "The player was ejected: you can unplug it now.";
}
inline std::string NotEjectedLine(const std::string& reason) {
    return "The player could not be ejected (" + reason + "): eject it before you unplug it.";
}

// The window, started with no player, waits for one.
inline constexpr const char* kPlugIn =
    "Plug in the iPod shuffle: Plumdeck lists it as soon as it is there.";
// A player listed in the window was unplugged before its restore.
inline constexpr const char* kUnplugged = "The player was removed.";

} // namespace resultlines
