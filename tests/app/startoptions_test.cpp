// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the window program.
#include "app/startoptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each row is one whole command line with everything the parser must report for it. Action, player
// and formats are compared even when the action is Help or Invalid, so what a refused line leaves
// behind is pinned too: after "--all-formats a b" the player is empty, not "a", while formats
// stays All.
TEST(StartOptions, AllFormatsStandsAnywhereBesideThePlayer) {
    struct Case {
        std::vector<std::string> args;
        StartOptions::Action action;
        std::string player;
        SongFormats formats;
    };
    using A = StartOptions::Action;
    // An empty line is valid and runs with an empty player. "--all-format" is refused, so a
    // shortened option is neither completed nor taken for a player's path.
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
        // The rows have no names, so the printed arguments tell which one failed.
        const std::string label = testing::PrintToString(c.args);
        EXPECT_EQ(options.action, c.action) << label;
        EXPECT_EQ(options.player, c.player) << label;
        EXPECT_EQ(options.formats, c.formats) << label;
    }
}

} // namespace

namespace {

// --keep-state and --books reach the window from anywhere on its command
// line, as --all-formats does, and are named in its help.
TEST(StartOptions, KeepStateAndBooksStandAnywhereBesideThePlayer) {
    struct Case {
        std::vector<std::string> args;
        StartOptions::Action action;
        std::string player;
        bool keepState;
        bool books;
    };
    using A = StartOptions::Action;
    // Both flags start out false and are set independently, in either order. In the "--keep" row
    // the path after the unknown option must not show up as the player.
    for (const Case& c : std::vector<Case>{
             {{}, A::Run, "", false, false},
             {{"--keep-state"}, A::Run, "", true, false},
             {{"--books", "/media/me/IPOD"}, A::Run, "/media/me/IPOD", false, true},
             {{"/media/me/IPOD", "--books", "--keep-state"}, A::Run, "/media/me/IPOD", true, true},
             {{"--keep-state", "--all-formats", "--help"}, A::Help, "", true, false},
             {{"--keep", "/media/me/IPOD"}, A::Invalid, "", false, false},
             {{"--book"}, A::Invalid, "", false, false},
         }) {
        const StartOptions options = ParseStartOptions(c.args);
        const std::string label = testing::PrintToString(c.args);
        EXPECT_EQ(options.action, c.action) << label;
        EXPECT_EQ(options.player, c.player) << label;
        // The two flags are read through Options(), not from the parsed result directly as action
        // and player are.
        EXPECT_EQ(options.Options().keepState, c.keepState) << label;
        EXPECT_EQ(options.Options().books, c.books) << label;
    }
    // The line break, two spaces and trailing space match only an option that begins its own help
    // line, not a mention within a sentence.
    EXPECT_NE(kGuiUsage.find("\n  --keep-state "), std::string::npos) << kGuiUsage;
    EXPECT_NE(kGuiUsage.find("\n  --books "), std::string::npos) << kGuiUsage;
}

} // namespace
