// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The lines that end a restore, the same in the window and on the command line.
namespace resultlines {

inline constexpr const char* kDone = "Done. Plugoff player and enjoy listening to your music.";
// The blank at the end is part of the text.
inline constexpr const char* kFailed = "Action failed. :( ";
// Why a restore changed nothing: the player it was to work on has gone.
inline constexpr const char* kPlayerRemoved = "The player was removed during the search.";

} // namespace resultlines
