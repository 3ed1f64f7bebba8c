// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the window program.
#include "app/startoptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds argument lists to ParseStartOptions and compares three fields of the result, so the option
// has to work before and after the player's path. The fields are compared for help and refused
// lines too: two paths give Invalid with an empty player, yet the formats stay All.
TEST(StartOptions, AllFormatsStandsAnywhereBesideThePlayer) {
    struct Case {
        std::vector<std::string> args;
        StartOptions::Action action;
        std::string player;
        SongFormats formats;
    };
    using A = StartOptions::Action;
    for (const Case& c : std::vector<Case>{
             {{}, A::Run, "", SongFormats::Mp3Only},
             {{"/media/me/IPOD"}, A::Run, "/media/me/IPOD", SongFormats::Mp3Only},
             {{"--all-formats"}, A::Run, "", SongFormats::All},
             {{"--all-formats", "/media/me/IPOD"}, A::Run, "/media/me/IPOD", SongFormats::All},
             {{"/media/me/IPOD", "--all-formats"}, A::Run, "/media/me/IPOD", SongFormats::All},
             {{"--all-formats", "--help"}, A::Help, "", SongFormats::All},
             {{"--all-formats", "a", "b"}, A::Invalid, "", SongFormats::All},
             {{"--all-format"}, A::Invalid, "", SongFormats::Mp3Only},
         }) {
        const StartOptions options = ParseStartOptions(c.args);
        // The printed arguments tell which row failed, since all rows run through the same three
        // checks.
        const std::string label = testing::PrintToString(c.args);
        EXPECT_EQ(options.action, c.action) << label;
        EXPECT_EQ(options.player, c.player) << label;
        EXPECT_EQ(options.formats, c.formats) << label;
    }
}

} // namespace
