// SPDX-License-Identifier: GPL-3.0-or-later
// Reparse points (junctions, symbolic links) are never followed: the search
// neither enters a linked folder nor loops through one, and no database file
// is written through a linked folder. The links are made from the Unix side
// before these tests (tests/windows/scripts/linked_tree.sh): Wine cannot
// create them itself, and shows a folder link as a folder with a reparse
// point, a file link as a plain file.
#include "ops/trackscanner.h"
#include "platform/filefind.h"
#include "platform/pathsyntax.h"
#include "scan/deviceroot.h"
#include "tests/core/collectlog.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

namespace {

using List = std::vector<std::string>;

const std::string kTree = pathsyntax::Native(PLUMDECK_TEST_LINKED_TREE);

std::string In(const std::string& relative) {
    return kTree + "\\" + pathsyntax::Native(relative);
}

TEST(ReparsePoints, AFolderLinkIsADirectoryAndALink) {
    CFileFind find;
    ASSERT_TRUE(find.FindFile(In("player/Music")));
    bool sawLoop = false;
    bool more = false;
    do {
        more = find.FindNextFile();
        if (find.GetFileName() == "loop") {
            sawLoop = true;
            EXPECT_TRUE(find.IsDirectory());
            EXPECT_TRUE(find.IsLink());
            CFileFind below;
            EXPECT_FALSE(below.FindFile(find)) << "a link is never listed";
        }
        if (find.GetFileName() == "song.mp3") {
            EXPECT_FALSE(find.IsDirectory());
            EXPECT_FALSE(find.IsLink());
            unsigned char start[3] = {};
            EXPECT_EQ(find.ReadFileStart(start, sizeof start), 3u);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(start), 3), "ID3");
        }
    } while (more);
    EXPECT_TRUE(sawLoop);
}

TEST(ReparsePoints, TheSearchNeitherEntersNorLoops) {
    CollectLog log;
    const std::string root = In("player");
    CTrackScanner scanner(&log, FindDeviceRoot(root));
    scanner.ScanFolder(root);
    // loop (up to the player) and away (off it) are not searched; the file
    // link alias.mp3 is an ordinary entry.
    EXPECT_EQ(scanner.Files(), (List{In("player/Music/alias.mp3"), In("player/Music/song.mp3")}));
}

TEST(ReparsePoints, NoDatabaseFileIsWrittenThroughALinkedFolder) {
    CollectLog log;
    CTrackScanner scanner(&log, FindDeviceRoot(In("player")));
    EXPECT_FALSE(scanner.Restore());
    EXPECT_EQ(ListFolder(In("outside/iTunes")), List{"iTunesPState"});
    EXPECT_EQ(ReadFileBytes(In("outside/iTunes/iTunesPState")), "state");
}

TEST(ReparsePoints, ALinkedDatabaseFileIsReplacedItsTargetUntouched) {
    CollectLog log;
    CTrackScanner scanner(&log, FindDeviceRoot(In("fileplayer")));
    EXPECT_TRUE(scanner.Restore());
    EXPECT_EQ(ReadFileBytes(In("outside/precious")), "do not touch");
    EXPECT_EQ(ReadFileBytes(In("fileplayer/iPod_Control/iTunes/iTunesDB")).size(), 3000u);
}

} // namespace
