// SPDX-License-Identifier: GPL-3.0-or-later
// The search against a tree that changes under it and trees of great depth:
// a folder swapped for a link to somewhere else while the search runs is never
// entered, and a chain of thousands of folders is searched whole, in order,
// with few descriptors and no deep recursion.
#include "ops/trackscanner.h"
#include "scan/deviceroot.h"
#include "tests/soak/deeptree.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

class QuietLog final : public LogSink {
public:
    void AppendLine(std::string) override {}
};

std::vector<std::string> Scan(const std::string& folder) {
    QuietLog log;
    CTrackScanner scanner(&log, FindDeviceRoot(folder));
    scanner.ScanFolder(folder);
    return scanner.Files();
}

// Swaps two names at once, as a hostile process on the same machine would.
bool Exchange(const std::string& a, const std::string& b) {
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

// Another thread keeps swapping a music folder (and one below it) with links
// to a folder outside the player, for as long as the search is run again and
// again. However the swaps fall, no listing may hold a name from outside.
TEST(WalkRace, FolderSwappedForALinkIsNeverEntered) {
    ScratchDir outside;
    outside.Write("stolen.mp3");
    outside.Write("Deeper/stolen too.mp3");
    ScratchDir player;
    player.MakeFolder("iPod_Control");
    player.Write("Music/inside.mp3");
    player.Write("Music/Album/track.mp3");
    player.Write("top.mp3");
    ASSERT_EQ(::symlink(outside.Path().c_str(), (player / "Bait").c_str()), 0);
    ASSERT_EQ(::symlink(outside.Path().c_str(), (player / "Music/Bait").c_str()), 0);
    if (!Exchange(player / "Bait", player / "Music") ||
        !Exchange(player / "Bait", player / "Music")) {
        GTEST_SKIP() << "this file system cannot swap two names at once: " << std::strerror(errno);
    }

    std::atomic<bool> stop{false};
    std::atomic<long> swaps{0};
    std::thread swapper([&] {
        // Bounded even if the search never ends: at most this many swaps.
        for (long k = 0; k < 2'000'000 && !stop.load(); ++k) {
            const bool deep = k % 2 == 1;
            if (Exchange(player / (deep ? "Music/Bait" : "Bait"),
                         player / (deep ? "Music/Album" : "Music"))) {
                swaps.fetch_add(1);
            }
        }
    });
    std::size_t outsideSeen = 0;
    std::size_t musicSeen = 0;
    for (int run = 0; run < 400; ++run) {
        for (const std::string& path : Scan(player.Path())) {
            if (path.find("stolen") != std::string::npos) {
                if (++outsideSeen <= 5) {
                    ADD_FAILURE() << "listed from outside the player: " << path;
                }
            }
            if (path.find("inside.mp3") != std::string::npos) {
                ++musicSeen;
            }
        }
    }
    stop = true;
    swapper.join();
    EXPECT_EQ(outsideSeen, 0u);
    EXPECT_GT(swaps.load(), 0);
    // The race was real: the music folder was found in some runs.
    EXPECT_GT(musicSeen, 0u);
}

// A chain of 2,200 folders, with a song at several depths and, part way down,
// a second folder that can only be opened once the search has come back up
// from the bottom. The command line runs with few descriptors, so folders far
// above the bottom must be let go on the way down and found again.
TEST(WalkDepth, ChainOfThousandsOfFoldersIsSearchedWhole) {
    constexpr std::size_t kDepth = 2200;
    ScratchDir player;
    player.MakeFolder("iPod_Control");
    player.Write("top.mp3");
    const std::string top = "chain";
    DeepTree tree(player.Path(), top);
    std::string relative;
    std::vector<std::string> levelSongs; // by depth, deepest last
    std::string side;                    // the side folder's song
    std::string sideParent;
    for (std::size_t level = 1; level <= kDepth; ++level) {
        relative += (level == 1 ? "" : "/") + std::string("d");
        if (level % 700 == 0 || level == kDepth) {
            tree.AddFile(relative + "/song" + std::to_string(level) + ".mp3");
            levelSongs.push_back(top + "/" + relative + "/song" + std::to_string(level) + ".mp3");
        }
        if (level == 10) {
            sideParent = top + "/" + relative;
            tree.AddFile(relative + "/side/side.mp3");
            side = sideParent + "/side/side.mp3";
        }
    }
    tree.AddFile(relative + "/last.mp3"); // beside the deepest song, sorted before it
    // Bottom up: the deepest folder's songs, then each level's song on the way
    // up; the side folder and the chain below level 10 in the listing order.
    std::vector<std::string> chainPart;
    chainPart.push_back(top + "/" + relative + "/last.mp3");
    for (auto song = levelSongs.rbegin(); song != levelSongs.rend(); ++song) {
        chainPart.push_back(*song);
    }
    std::vector<std::string> expected;
    for (const auto& entry : std::filesystem::directory_iterator(player / sideParent)) {
        if (entry.path().filename() == "side") {
            expected.push_back(side);
        } else {
            expected.insert(expected.end(), chainPart.begin(), chainPart.end());
        }
    }
    expected.push_back("top.mp3");
    std::string lines;
    for (std::string& path : expected) {
        path = player / path;
        lines += path + "\n";
    }

    EXPECT_EQ(Scan(player.Path()), expected);
    const ProgramResult list =
        RunShell("ulimit -n 128 && exec \"$1\" list \"$2\"", {CliPath(), player.Path()});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.out, lines);
}

} // namespace
