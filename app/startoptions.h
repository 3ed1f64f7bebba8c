// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/songkinds.h"

#include <optional>
#include <string>
#include <vector>

// What the user asked of `plumdeck` on its command line.
struct StartOptions {
    enum class Action { Run, Help, Version, Invalid };
    Action action = Action::Invalid;
    std::string player; // empty: find the player from where the program lies
    std::string error;  // for Invalid: what was wrong
    SongFormats formats = SongFormats::Mp3Only; // --all-formats: every kind the player plays
    bool eject = true;                          // --no-eject: a restore leaves the player mounted
};

// args: what is left of the command line once the toolkit has taken its own
// options (-platform NAME, -style NAME and the like).
StartOptions ParseStartOptions(const std::vector<std::string>& args);

// Whether the command line chooses the toolkit's platform itself
// (-platform NAME or --platform NAME), so that the window can open without
// a display named in the environment.
bool ChoosesPlatform(const std::vector<std::string>& args);

// What the window program answers instead of opening its window: its help,
// its version, a usage error, or that PLAYER is no folder. Each toolkit
// shows it its own way (a console, a message box).
struct StartReply {
    std::string text; // a console ends it with a line break where it has none
    bool error = false;
    int exitCode = 0;
};

// nullopt: the window opens. usage and version: the program's own texts.
std::optional<StartReply> ReplyInsteadOfWindow(const StartOptions& options,
                                               const std::string& usage,
                                               const std::string& version);

extern const std::string kGuiUsage;
extern const std::string kGuiVersion; // --version: version, copyright and licence
