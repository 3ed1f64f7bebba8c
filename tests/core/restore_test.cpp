// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/trackscanner.h"
#include "platform/fileexception.h"
#include "restore/sdformat.h"
#include "scan/deviceroot.h"
#include "tests/core/collectlog.h"
#include "tests/core/restorerun.h"
#include "tests/support/bytesmatch.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using List = std::vector<std::string>;

// Relative to the player's top folder. The trailing slash lets a file name be appended directly,
// so the sum is always formed in parentheses before player / turns it into a full path.
const std::string kDb = "iPod_Control/iTunes/";

// The six files a preparation writes, with their sizes.
const std::vector<std::pair<std::string, std::size_t>> kImages = {
    {"iTunesControl", 262144}, {"iTunesDB", 3000},   {"iTunesPlaylists", 0},
    {"iTunesPodcasts", 0},     {"iTunesPrefs", 236}, {"winPrefs", 16}};

// The device path stored in an entry's name field, read back as ASCII.
std::string NameAt(const std::string& sd, std::size_t index) {
    // The field starts 33 bytes into the entry. With the 18-byte header and 558-byte entries that
    // the size checks below expect, index 1 starts at 18 + 558 + 33 = 609. Nothing here checks the
    // length of sd, so a caller has to be sure the entry exists.
    std::string name;
    const std::size_t field = sd::kHeaderSize + index * sd::kEntrySize + 33;
    // The field holds 261 units of two bytes, and only the first byte of each is looked at. That
    // is enough for ASCII paths; a character beyond ASCII would come out wrong or, with a zero low
    // byte, end the name early.
    for (std::size_t k = 0; k < 261; ++k) {
        const char low = sd[field + 2 * k];
        if (low == 0) {
            break;
        }
        name.push_back(low);
    }
    return name;
}

// Songs in subfolders come before those at the top, and the top ones are sorted without regard to
// case, so A.mp3 precedes b.mp3 although it is written last.
TEST(Restore, ThreeSongsGiveTheListInScanOrder) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("Music/Song.mp3", "not really audio");
    player.Write("b.mp3");
    player.Write("A.mp3");
    const RestoreRun run = RunRestore(player);
    EXPECT_TRUE(run.result);
    EXPECT_TRUE(run.lines.empty());
    const std::string sd = ReadFileBytes(player / (kDb + "iTunesSD"));
    // 18 + 3 * 558 = 1692. This is an ASSERT because NameAt and substr below read at fixed offsets
    // and need all three entries to be there.
    ASSERT_EQ(sd.size(), 1692u);
    EXPECT_TRUE(
        BytesMatch(sd.substr(0, 18), Hex("00 00 03 01 06 00 00 00 12 00 00 00 00 00 00 00 00 00")));
    EXPECT_EQ(NameAt(sd, 0), "/Music/Song.mp3");
    EXPECT_EQ(NameAt(sd, 1), "/A.mp3");
    EXPECT_EQ(NameAt(sd, 2), "/b.mp3");
    for (const auto& [name, size] : kImages) {
        EXPECT_EQ(ReadFileBytes(player / (kDb + name)).size(), size) << name;
    }
    // Six images plus iTunesSD make seven entries; an eighth would be something the restore failed
    // to clear away.
    EXPECT_EQ(ListFolder(player / kDb).size(), kImages.size() + 1) << "no temporary files";
}

TEST(Restore, NoSongsChangesNothing) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("notes.txt");
    const RestoreRun run = RunRestore(player);
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.lines, List{"no mp3 files found"});
    EXPECT_EQ(ListFolder(player.Path()), (List{"iPod_Control", "notes.txt"}));
    // Still empty, so the search for songs has to come before the iTunes folder is created.
    EXPECT_TRUE(ListFolder(player / "iPod_Control").empty());
}

TEST(Restore, RemovesAllThreeStateFiles) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("a.mp3");
    for (const char* state : {"iTunesPState", "iTunesStats", "iTunesShuffle"}) {
        player.Write(kDb + state, "stale");
    }
    EXPECT_TRUE(RunRestore(player).result);
    for (const char* state : {"iTunesPState", "iTunesStats", "iTunesShuffle"}) {
        EXPECT_FALSE(PathExists(player / (kDb + state))) << state;
    }
}

// A state file that stays (read-only, or a folder of that name) stops the
// preparation at once: the earlier state file is gone, the later one kept and
// no image or song list is written.
TEST(Restore, StateFileThatCannotBeRemovedStopsBeforeAnyImage) {
    // The system's words for why a folder, or a read-only file, stays.
    const auto SystemReason = [](bool folder) -> std::string {
#ifdef _WIN32
        // The parameter has no use in this branch, since both cases give the same words there; the
        // cast keeps the compiler from warning.
        static_cast<void>(folder);
        return "Access denied";
#else
        return folder ? "Is a directory" : "Permission denied";
#endif
    };
    // Both rounds must end alike. A fresh player is made in each, because the first round already
    // removes iTunesPState.
    for (const bool asFolder : {false, true}) {
        ScratchDir player(ScratchDir::Layout::Player);
        player.Write("a.mp3");
        player.Write(kDb + "iTunesPState", "stale");
        player.Write(kDb + "iTunesShuffle", "stale");
        // An existing list with known content makes an overwritten or emptied iTunesSD visible,
        // not just a newly created one.
        player.Write(kDb + "iTunesSD", "old list");
        if (asFolder) {
            player.MakeFolder(kDb + "iTunesStats");
        } else {
            // On Linux a file's own mode does not stop unlink, which asks only for write access to
            // the folder. The expected refusal therefore depends on the restore respecting the
            // read-only mode itself; a bare unlink would remove the file and fail this test.
            player.Write(kDb + "iTunesStats", "stale");
            ::chmod((player / (kDb + "iTunesStats")).c_str(), 0444);
        }
        const RestoreRun run = RunRestore(player);
        EXPECT_FALSE(run.result);
        // The file and the system's reason, on the line before the failure's.
        EXPECT_EQ(
            run.lines,
            (List{"Cannot remove " + player / (kDb + "iTunesStats") + ": " + SystemReason(asFolder),
                  "Cannot restore db directory. Might be damaged or access denied."}));
        // This listing fixes the order of removal: iTunesPState is gone, iTunesStats stopped the
        // run, and iTunesShuffle was not reached. It also shows that none of the six images was
        // created.
        EXPECT_EQ(ListFolder(player / kDb), (List{"iTunesSD", "iTunesShuffle", "iTunesStats"}))
            << (asFolder ? "folder" : "read-only file");
        EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesSD")), "old list");
    }
}

TEST(Restore, LongerFilesAreCutToSize) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("a.mp3");
    // Longer than the largest image, 262144 bytes, so every file has to shrink. A write that
    // replaced only the leading bytes would leave a tail of x and the old length.
    const std::string big(300000, 'x');
    for (const auto& [name, size] : kImages) {
        player.Write(kDb + name, big);
    }
    player.Write(kDb + "iTunesSD", big);
    EXPECT_TRUE(RunRestore(player).result);
    for (const auto& [name, size] : kImages) {
        EXPECT_EQ(ReadFileBytes(player / (kDb + name)).size(), size) << name;
    }
    EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesSD")).size(), 18u + 558u);
}

TEST(Restore, SecondRunWritesIdenticalBytes) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("x/y.mp3");
    player.Write("z.mp3");
    ASSERT_TRUE(RunRestore(player).result);
    // Holds the images in kImages order with iTunesSD last, the order in which the second pass
    // compares them.
    std::vector<std::string> first;
    for (const auto& [name, size] : kImages) {
        first.push_back(ReadFileBytes(player / (kDb + name)));
    }
    first.push_back(ReadFileBytes(player / (kDb + "iTunesSD")));
    ASSERT_TRUE(RunRestore(player).result);
    std::size_t k = 0;
    for (const auto& [name, size] : kImages) {
        EXPECT_EQ(ReadFileBytes(player / (kDb + name)), first[k++]) << name;
    }
    // The loop has moved k past the six images, so it now points at the song list stored last.
    EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesSD")), first[k]);
}

// The two kinds of file are treated differently: a read-only image is passed over and the restore
// still succeeds, while a read-only song list makes it fail with a reason.
TEST(Restore, ReadOnlyImageIsSkippedReadOnlyListFails) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("a.mp3");
    player.Write(kDb + "iTunesDB", "mine");
    ::chmod((player / (kDb + "iTunesDB")).c_str(), 0444);
    EXPECT_TRUE(RunRestore(player).result);
    EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesDB")), "mine");

    // iTunesDB is still read-only from the first half. The single line expected below shows that
    // skipping it is not reported.
    player.Write(kDb + "iTunesSD", "old");
    ::chmod((player / (kDb + "iTunesSD")).c_str(), 0444);
    const RestoreRun run = RunRestore(player);
    EXPECT_FALSE(run.result);
    const std::string named = "Cannot write " + player / (kDb + "iTunesSD") + ": ";
#ifdef _WIN32
    // The reason in the system's own words, which Windows gives in the
    // language it is set to.
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_TRUE(run.lines[0].starts_with(named)) << run.lines[0];
    // Longer than the prefix alone, so some reason must follow the colon, whatever its language.
    EXPECT_GT(run.lines[0].size(), named.size()) << run.lines[0];
#else
    EXPECT_EQ(run.lines, List{named + "Permission denied"});
#endif
    EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesSD")), "old");
}

#ifndef _WIN32
// Links made here: Linux only (tests/windows/reparse_test.cpp has Windows's).
TEST(Restore, LinkedDatabaseFileLeavesItsTargetUntouched) {
    ScratchDir player(ScratchDir::Layout::Player);
    ScratchDir outside;
    player.Write("a.mp3");
    // The link is placed by hand before any restore has run, and symlink does not create missing
    // parent folders.
    player.MakeFolder(kDb);
    outside.Write("precious", "do not touch");
    ASSERT_EQ(::symlink((outside / "precious").c_str(), (player / (kDb + "iTunesDB")).c_str()), 0);
    EXPECT_TRUE(RunRestore(player).result);
    EXPECT_EQ(ReadFileBytes(outside / "precious"), "do not touch");
    // The target holds 12 bytes and is unchanged, so reading 3000 here proves that the link was
    // replaced by a file of the player's own, not written through.
    EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesDB")).size(), 3000u);
}

TEST(Restore, LinkedDatabaseFolderIsNotEntered) {
    for (const std::string linked : {"iPod_Control", "iPod_Control/iTunes"}) {
        // The Player layout already has a real iPod_Control, and symlink fails on a name that is
        // taken. The round that links that folder therefore starts from an empty one.
        ScratchDir player(linked == "iPod_Control" ? ScratchDir::Layout::Empty
                                                   : ScratchDir::Layout::Player);
        ScratchDir outside;
        player.Write("a.mp3");
        // Reachable as iPod_Control/iTunes/iTunesPState in both rounds. A restore that followed
        // the link would delete this state file, and the listings below would show it.
        outside.Write("iTunes/iTunesPState", "state");
        outside.Write("iTunesSD", "outside");
        const std::string target = linked == "iPod_Control" ? outside.Path() : outside / "iTunes";
        ASSERT_EQ(::symlink(target.c_str(), (player / linked).c_str()), 0);
        const RestoreRun run = RunRestore(player);
        EXPECT_FALSE(run.result) << linked;
        EXPECT_FALSE(run.lines.empty()) << linked << ": a failure says why";
        EXPECT_EQ(ListFolder(outside.Path()), (List{"iTunes", "iTunesSD"})) << linked;
        EXPECT_EQ(ListFolder(outside / "iTunes"), List{"iTunesPState"}) << linked;
        EXPECT_EQ(ReadFileBytes(outside / "iTunesSD"), "outside");
    }
}

#endif

} // namespace
