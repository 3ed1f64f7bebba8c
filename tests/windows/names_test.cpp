// SPDX-License-Identifier: GPL-3.0-or-later
// Names beyond the ANSI code page and paths beyond MAX_PATH: the search finds
// them, the player's entries hold exactly the name's UTF-16 units, and the
// database is written below a root that is itself longer than MAX_PATH.
#include "ops/trackscanner.h"
#include "platform/pathsyntax.h"
#include "platform/win32/apipath.h"
#include "restore/sdformat.h"
#include "restore/utf16.h"
#include "scan/deviceroot.h"
#include "tests/core/collectlog.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using List = std::vector<std::string>;

List Scan(const std::string& root) {
    CollectLog log;
    CTrackScanner scanner(&log, FindDeviceRoot(root));
    scanner.ScanFolder(root);
    return scanner.Files();
}

// The units an entry's name field holds, up to the first zero.
std::vector<std::uint16_t> EntryUnits(const std::string& devicePath) {
    SdEntry entry{};
    BuildSdEntry(devicePath, entry);
    std::vector<std::uint16_t> units;
    for (std::size_t k = 0; k < sd::kNameUnits; ++k) {
        const auto unit = static_cast<std::uint16_t>(entry[sd::kEntryName + 2 * k] |
                                                     (entry[sd::kEntryName + 2 * k + 1] << 8));
        if (unit == 0) {
            break;
        }
        units.push_back(unit);
    }
    return units;
}

std::vector<std::uint16_t> UnitsOf(const std::wstring& text) {
    return std::vector<std::uint16_t>(text.begin(), text.end());
}

TEST(UnicodeNames, BeyondTheAnsiCodePageAreFoundAndStoredUnitForUnit) {
    const std::vector<std::wstring> names = {
        L"\u03A9\u03BC\u03AD\u03B3\u03B1.mp3",         // Greek
        L"\u65E5\u672C\u8A9E\u306E\u6B4C.mp3",         // Japanese
        L"\U0001F600 beyond the BMP.mp3",              // a surrogate pair
        L"\u0416\u0443\u043A \u2014 \u0161\u010D.mp3", // Cyrillic, a dash, Czech
    };
    ScratchDir player;
    for (const std::wstring& name : names) {
        player.Write("Music/" + Narrow(name), "ID3");
    }
    const List found = Scan(player.Path());
    ASSERT_EQ(found.size(), names.size());
    for (const std::wstring& name : names) {
        const std::string path = player / ("Music/" + Narrow(name));
        EXPECT_NE(std::find(found.begin(), found.end(), path), found.end()) << path;
        std::string device = path;
        ToDevicePath(device, player.Path());
        EXPECT_EQ(EntryUnits(device), UnitsOf(L"/Music/" + name));
    }
}

TEST(UnicodeNames, AnUnpairedSurrogateRoundTripsAndIsStoredAsItself) {
    // Wine cannot make such a file on a Unix file system, so the way from the
    // wide name to the entry is checked without one.
    const std::wstring name = L"/a\xD800z.mp3";
    const std::string utf8 = Narrow(name);
    EXPECT_EQ(utf8, "/a\xED\xA0\x80z.mp3");
    EXPECT_EQ(Wide(utf8), name);
    EXPECT_EQ(EntryUnits(utf8), UnitsOf(name));
    EXPECT_EQ(Utf16Length(utf8), name.size());
    const std::wstring low = L"\xDC00";
    EXPECT_EQ(Wide(Narrow(low)), low);
}

TEST(UnicodeNames, TheListPipesOutAsUtf8Lines) {
    ScratchDir player(ScratchDir::Layout::Player);
    const std::string name = Narrow(L"\u65E5\u672C \U0001F600.mp3");
    player.Write(name);
    const ProgramResult result = RunProgram({CliPath(), "list", player.Path()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, player / name + "\n") << "UTF-8 bytes, \"\\n\" as on Linux";
}

// The lines for a person go to stderr, in the same UTF-8 as stdout when it
// is no console: here the line of a song whose name is too long for the
// player, which the listing names and still lists.
TEST(UnicodeNames, TheLinesOnStderrPipeOutAsUtf8Too) {
    ScratchDir player(ScratchDir::Layout::Player);
    std::wstring folder(70, L'\u65E5');
    const std::string deep = Narrow(folder + L"/" + folder + L"/" + folder + L"/" + folder);
    const std::string song = deep + "/s.mp3";
    player.Write(song);
    const ProgramResult result = RunProgram({CliPath(), "list", player.Path()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, player / song + "\n");
    const std::string device = "/" + song;
    EXPECT_EQ(result.err, "Name too long for the player (" + std::to_string(Utf16Length(device)) +
                              " characters, at most 261), left out: " + device + "\n");
}

TEST(LongPaths, TreesDeeperThanMaxPathAreSearchedAndWritten) {
    ScratchDir scratch;
    std::string deep;
    for (int level = 0; level < 12; ++level) {
        deep += std::string(30, static_cast<char>('a' + level)) + "/";
    }
    ASSERT_GT((scratch / deep).size(), 360u);
    // The root itself lies beyond MAX_PATH; below it one song as deep again,
    // and one whose name the player can hold.
    scratch.Write(deep + "player/Music/" + deep + "deep.mp3", "ID3");
    scratch.Write(deep + "player/Music/short.mp3", "ID3");
    scratch.MakeFolder(deep + "player/iPod_Control");
    const std::string root = scratch / (deep + "player");
    const std::string deepSong = root + "\\" + pathsyntax::Native("Music/" + deep + "deep.mp3");
    EXPECT_EQ(Scan(root), (List{deepSong, root + "\\Music\\short.mp3"}));

    CollectLog log;
    CTrackScanner scanner(&log, FindDeviceRoot(root));
    ASSERT_TRUE(scanner.Restore());
    ASSERT_EQ(log.lines.size(), 1u) << "the deep song's name is too long for the player";
    EXPECT_TRUE(log.lines[0].starts_with("Name too long for the player")) << log.lines[0];
    const std::string sd = ReadFileBytes(root + "\\iPod_Control\\iTunes\\iTunesSD");
    ASSERT_EQ(sd.size(), 18u + 558u);
    SdEntry expected{};
    BuildSdEntry("/Music/short.mp3", expected);
    EXPECT_EQ(sd.substr(sd::kHeaderSize), std::string(expected.begin(), expected.end()));
    EXPECT_EQ(ReadFileBytes(root + "\\iPod_Control\\iTunes\\iTunesDB").size(), 3000u);
}

} // namespace
