// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/check.h"
#include "restore/sdformat.h"
#include "restore/sdreader.h"
#include "restore/songlistcompare.h"
#include "restore/utf16.h"
#include "tests/core/addresslimit.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using List = std::vector<std::string>;

// Checks how a stored song list is compared with the songs on a player, from the bare functions up
// to the command-line program. Names become UTF-16 units for the comparisons, or ListOf builds
// them into a list file that SdReader takes whole or in pieces. The fixture tests run a restore on
// a scratch player, alter the songs or the list, and read the exit code of check: 0 in step, 1 a
// restore is needed, 2 the list cannot be judged. The converter here copies char by char, so it
// holds for ASCII alone.
UnitName U(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

TEST(CompareSongLists, NamesEachKindOfDifference) {
    struct Case {
        List expected;
        List actual;
        List lacking, gone, twice, outOfOrder;
    };
    // In the row that stores /x /a /x /x against /a /x /x, the tree accounts for two of the three
    // copies, so one is too many. The later copy is the surplus: /x /a /x remains, whose first /x
    // stands ahead of /a. Were the first copy the surplus, nothing would be out of order.
    for (const Case& c : std::vector<Case>{
             {{"/a", "/b", "/c"}, {"/a", "/b", "/c"}, {}, {}, {}, {}},
             {{"/a", "/b", "/c"}, {"/a", "/c"}, {"/b"}, {}, {}, {}},
             {{"/a", "/c"}, {"/a", "/b", "/c"}, {}, {"/b"}, {}, {}},
             {{"/a", "/B"}, {"/a", "/b"}, {"/B"}, {"/b"}, {}, {}}, // a rename
             {{"/a", "/b"}, {"/a", "/b", "/a"}, {}, {}, {"/a"}, {}},
             // only the one moved entry is out of order, not everything after it
             {{"/a", "/b", "/c", "/d", "/e"}, {"/e", "/a", "/b", "/c", "/d"}, {}, {}, {}, {"/e"}},
             // of a swapped pair, the one that moved ahead is named
             {{"/a", "/b", "/c", "/d"}, {"/a", "/c", "/b", "/d"}, {}, {}, {}, {"/c"}},
             {{}, {}, {}, {}, {}, {}},
             // a name the tree yields twice is in step stored twice, in any place
             {{"/a", "/x", "/x"}, {"/a", "/x", "/x"}, {}, {}, {}, {}},
             {{"/x", "/a", "/x"}, {"/x", "/a", "/x"}, {}, {}, {}, {}},
             {{"/a", "/x", "/x"}, {"/a", "/x"}, {"/x"}, {}, {}, {}},
             // copies beyond the tree's are the ones too many; of the others,
             // the one ahead of its place is out of order
             {{"/a", "/x", "/x"}, {"/x", "/a", "/x", "/x"}, {}, {}, {"/x"}, {"/x"}},
             {{"/x", "/a", "/x"}, {"/a", "/x", "/x"}, {}, {}, {}, {"/a"}},
         }) {
        std::vector<UnitName> expected;
        std::vector<UnitName> actual;
        for (const auto& name : c.expected) {
            expected.push_back(U(name));
        }
        for (const auto& name : c.actual) {
            actual.push_back(U(name));
        }
        const SdComparison diff = CompareSongLists(expected, actual);
        const std::string label = testing::PrintToString(c.actual);
        EXPECT_EQ(diff.lacking, c.lacking) << label;
        EXPECT_EQ(diff.gone, c.gone) << label;
        EXPECT_EQ(diff.twice, c.twice) << label;
        EXPECT_EQ(diff.outOfOrder, c.outOfOrder) << label;
        // InStep has to hold exactly when all four lists are empty, so a new kind of difference
        // needs a column here and a term in this condition.
        EXPECT_EQ(diff.InStep(),
                  c.lacking.empty() && c.gone.empty() && c.twice.empty() && c.outOfOrder.empty());
    }
}

// The quick test for a list in step says what the full comparison says.
TEST(SameSongList, AgreesWithTheFullComparison) {
    // The path has 305 characters, more than the 261 units passed as the limit below, so an
    // overlong name takes part in the comparison too.
    const std::string longAscii = "/" + std::string(300, 'a') + ".mp3";
    // The second and third paths differ as bytes but are stored alike, as the last check shows, so
    // this list also holds one stored name twice.
    const List paths = {
        "/a.mp3", "/caf\xC3\xA9.mp3", "/caf\xE9.mp3", "/\xF0\x9F\x8E\xB5.mp3", longAscii, "/b"};
    const auto units = [](const List& names) {
        std::vector<UnitName> out;
        for (const std::string& name : names) {
            out.push_back(Utf8ToUtf16(name, 261));
        }
        return out;
    };
    const std::vector<UnitName> same = units(paths);
    // The loop adds three altered lists for each of the six names. With these three and the
    // swapped one, 22 lists are compared.
    std::vector<std::vector<UnitName>> stored = {same, {}, units({"/a.mp3"})};
    for (std::size_t k = 0; k < same.size(); ++k) {
        std::vector<UnitName> changed = same;
        changed[k].push_back('x'); // one unit more
        stored.push_back(changed);
        changed[k].pop_back();
        // The first pop only takes the added unit off again; this second one shortens the name
        // itself.
        changed[k].pop_back(); // one unit less
        stored.push_back(changed);
        changed = same;
        // Flipping this bit keeps the length and changes one unit: /b becomes /B, so a difference
        // in letter case alone has to count.
        changed[k].back() ^= 0x20; // one unit other
        stored.push_back(changed);
    }
    std::vector<UnitName> swapped = same;
    std::swap(swapped[0], swapped[1]);
    stored.push_back(swapped);
    // The quick test takes the UTF-8 paths as views into paths, while the full comparison gets the
    // converted units. Both must reach the same verdict from these two forms.
    const std::vector<std::string_view> views(paths.begin(), paths.end());
    for (const std::vector<UnitName>& list : stored) {
        EXPECT_EQ(SameSongList(views, list), CompareSongLists(same, list).InStep());
    }
    EXPECT_TRUE(SameSongList(views, same));
    EXPECT_TRUE(SameSongList({}, {}));
    // Two spellings that are stored alike.
    EXPECT_TRUE(SameSongList({"/caf\xE9.mp3"}, units({"/caf\xC3\xA9.mp3"})));
}

// Builds a whole list file in memory: 18 header bytes that carry the count, then 558 bytes a name.
// Names are stored in the order given, so a test can also make lists in an order or with repeats
// that no restore of its tree would write.
std::vector<std::uint8_t> ListOf(const List& names) {
    SdHeader header{};
    BuildSdHeader(static_cast<std::uint32_t>(names.size()), header);
    std::vector<std::uint8_t> file(header.begin(), header.end());
    for (const std::string& name : names) {
        SdEntry entry{};
        BuildSdEntry(name, entry);
        file.insert(file.end(), entry.begin(), entry.end());
    }
    return file;
}

TEST(ReadSd, AcceptsWhatTheRestoreWritesRejectsDamage) {
    const std::vector<std::uint8_t> good = ListOf({"/a.mp3", "/M\xC3\xBCsik/\xF0\x9F\x8E\xB5.mp3"});
    const SdReadResult read = ReadSd(good);
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.names.size(), 2u);
    EXPECT_EQ(Utf16ToUtf8(read.names[1]), "/M\xC3\xBCsik/\xF0\x9F\x8E\xB5.mp3");

    // One byte of a good file is overwritten for each case. The offset counts from the start of
    // the file, while the message counts entries from 1 and bytes within the entry from 0.
    struct Damage {
        std::size_t offset;
        std::uint8_t value;
        const char* error;
    };
    // Offset 18 + 558 + 555 skips the header and the first entry, which gives entry 2, byte 555.
    // In the last row 33 + 2 * 100 = 233 lies in the name field far behind the six characters of
    // /a.mp3, so what follows a name is checked as well.
    for (const Damage& d : {
             Damage{2, 3, "the header counts 3 songs but the size holds 2"},
             Damage{4, 0x07, "header byte 4 is wrong"}, Damage{17, 0x01, "header byte 17 is wrong"},
             Damage{18 + 3, 0x00, "entry 1 is damaged at byte 3 of 558"},
             Damage{18 + 558 + 555, 0x00, "entry 2 is damaged at byte 555 of 558"},
             Damage{18 + 33 + 2 * 100, 'x',
                    "entry 1 is damaged at byte 233 of 558"}, // after the end
         }) {
        std::vector<std::uint8_t> bad = good;
        bad[d.offset] = d.value;
        const SdReadResult result = ReadSd(bad);
        EXPECT_FALSE(result.ok) << d.offset;
        // Searching backwards from position 0 matches only at the start, so the message may go on
        // after the expected text.
        EXPECT_EQ(result.error.rfind(d.error, 0), 0u) << result.error;
        // Damage in the second entry must drop the first name too: a failed read hands out no
        // partial list.
        EXPECT_TRUE(result.names.empty());
    }
    // The sizes fall short of the header, just past it, and one byte to either side of a file with
    // one entry. From 17 bytes up the header still counts two songs, yet the size is what gets
    // reported, so it is judged before the count.
    for (std::size_t size : {0u, 17u, 19u, 18u + 557u, 18u + 559u}) {
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + std::min(size, good.size()));
        cut.resize(size, 0);
        EXPECT_EQ(ReadSd(cut).error, "size " + std::to_string(size) + " is not 18 + 558 x n bytes");
    }
}

// The list read in pieces cut anywhere gives what it gives read whole.
TEST(SdReader, PiecesCutAnywhereReadAsTheWhole) {
    const std::vector<std::uint8_t> good = ListOf({"/a.mp3", "/b.mp3", "/c/d.mp3"});
    std::vector<std::uint8_t> damaged = good;
    // This byte lies in the last entry, so the reader has taken two good names before it meets the
    // damage and must still end without names.
    damaged[18 + 558 * 2 + 555] = 0;
    std::vector<std::uint8_t> badHeader = good;
    badHeader[5] = 1;
    for (const std::vector<std::uint8_t>& file : {good, damaged, badHeader}) {
        const SdReadResult whole = ReadSd(file);
        // The sizes sit around the 18-byte header and the 558-byte entry, so cuts fall inside, at
        // and just past their ends. With 557, the first piece holds the header and 539 bytes of
        // entry 1. With 5000, all 1692 bytes come at once.
        for (std::size_t piece : {1u, 7u, 17u, 18u, 19u, 557u, 558u, 559u, 1000u, 5000u}) {
            SdReader reader(file.size());
            for (std::size_t at = 0; at < file.size(); at += piece) {
                // The result of Feed is left aside on purpose of the comparison: pieces keep
                // coming after a bad header, and Finish must still report the first error as the
                // whole read does.
                reader.Feed(std::span(file).subspan(at, std::min(piece, file.size() - at)));
            }
            const SdReadResult read = reader.Finish();
            EXPECT_EQ(read.ok, whole.ok) << piece;
            EXPECT_EQ(read.error, whole.error) << piece;
            EXPECT_EQ(read.names, whole.names) << piece;
        }
    }
    // A file that ended early, or went on past its size, is judged by that.
    SdReader shorter(good.size());
    // 1692 - 558 leaves 1134 bytes, a valid size for two entries, so only the size given to the
    // constructor can show that the end is missing.
    shorter.Feed(std::span(good).first(good.size() - 558));
    EXPECT_EQ(shorter.Finish().error, "size 1134 is not the 1692 bytes it had when opened");
    SdReader longer(good.size() - 558);
    // The reader was told 1134 bytes and gets 1692. Feed refuses the excess at once, and Finish
    // has to stay failed.
    EXPECT_FALSE(longer.Feed(good));
    EXPECT_FALSE(longer.Finish().ok);
}

// Read against the paths a restore would write, a list that names them one
// for one says so and keeps no names; any other list reads as it does alone,
// wherever it first differs, and a damaged entry is named by its place.
TEST(SdReader, AgainstTheExpectedPathsKeepsNamesOnlyWhereTheyDiffer) {
    const List paths = {"/a.mp3", "/M\xC3\xBCsik/b.mp3", "/c/d.mp3"};
    const std::vector<std::string_view> expected(paths.begin(), paths.end());
    std::vector<std::uint8_t> damaged = ListOf(paths);
    damaged[18 + 558 + 555] = 0;
    const struct {
        List stored;
        bool same;
    } cases[] = {
        {paths, true},
        {{"/a.mp3", "/x.mp3", "/c/d.mp3"}, false},                        // differs in the middle
        {{"/c/d.mp3", "/a.mp3", "/M\xC3\xBCsik/b.mp3"}, false},           // at the start
        {{"/a.mp3", "/M\xC3\xBCsik/b.mp3"}, false},                       // one entry fewer
        {{"/a.mp3", "/M\xC3\xBCsik/b.mp3", "/c/d.mp3", "/a.mp3"}, false}, // one more
        {{}, false},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> file = ListOf(c.stored);
        for (std::size_t piece : {1u, 557u, 559u, 5000u}) {
            SdReader reader(file.size(), &expected);
            for (std::size_t at = 0; at < file.size(); at += piece) {
                reader.Feed(std::span(file).subspan(at, std::min(piece, file.size() - at)));
            }
            const SdReadResult read = reader.Finish();
            ASSERT_TRUE(read.ok) << read.error;
            EXPECT_EQ(read.sameAsExpected, c.same) << c.stored.size() << " " << piece;
            // A list that differs late must still return the names that matched before it. With
            // /x.mp3 in second place, /a.mp3 has already compared equal and has to appear in the
            // result all the same.
            EXPECT_EQ(read.names, c.same ? std::vector<UnitName>{} : ReadSd(file).names)
                << c.stored.size() << " " << piece;
        }
    }
    SdReader reader(damaged.size(), &expected);
    reader.Feed(damaged);
    // The stored paths are the expected ones, so matching names must not hide a wrong byte
    // elsewhere in the entry.
    EXPECT_EQ(reader.Finish().error, "entry 2 is damaged at byte 555 of 558");
}

// Expected paths of every length up to past sixty-four bytes, stored as they
// are or with one byte changed (another letter, another case) at each place:
// only the very same path reads as expected.
TEST(SdReader, AnyChangedByteOfAnExpectedPathIsSeen) {
    for (std::size_t length = 2; length <= 80; ++length) {
        std::string path = "/";
        for (std::size_t k = 1; k < length; ++k) {
            // The letters run from b to z and then start again at a, so neighbouring bytes differ
            // and each one after the slash is lower case.
            path.push_back(static_cast<char>('a' + k % 26));
        }
        const std::vector<std::string_view> expected = {path};
        const auto read = [&expected](const std::string& stored) {
            const std::vector<std::uint8_t> file = ListOf({stored});
            SdReader reader(file.size(), &expected);
            reader.Feed(file);
            const SdReadResult result = reader.Finish();
            // A changed path still makes a well-formed entry. Without this check a failed read
            // could pass for a difference that was noticed.
            EXPECT_TRUE(result.ok) << result.error;
            return result.sameAsExpected;
        };
        ASSERT_TRUE(read(path)) << path;
        for (std::size_t at = 1; at < length; ++at) {
            // Taking 0x20 from a lower-case letter gives its capital, b to B. Neither replacement
            // can equal the original letter, so each changed path really differs.
            for (const char other : {'A', static_cast<char>(path[at] - 0x20)}) {
                std::string changed = path;
                changed[at] = other;
                EXPECT_FALSE(read(changed)) << changed;
            }
        }
        EXPECT_FALSE(read(path + "x")) << path;
        EXPECT_FALSE(read(path.substr(0, length - 1))) << path;
    }
}

// Gives each test its own player with three songs and a list written by a real restore, so a test
// starts in step and has to answer only for its own change. The list holds /Music/one.mp3,
// /Music/two.mp3 and /three.mp3 in that order. If the restore fails, the assertion in SetUp keeps
// the test body from running.
class CheckPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        player.Write("Music/one.mp3");
        player.Write("Music/two.mp3");
        player.Write("three.mp3");
        ASSERT_EQ(Cli("restore").exitCode, 0);
    }
    ProgramResult Cli(const char* command) const {
        return RunProgram({CliPath(), command, player.Path()});
    }
    std::string SdPath() const { return player / "iPod_Control/iTunes/iTunesSD"; }

    ScratchDir player{ScratchDir::Layout::Player};
};

TEST_F(CheckPlayerTest, InStepRightAfterARestore) {
    const ProgramResult result = Cli("check");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "iTunesSD is in step with the player: 3 songs.\n");
    EXPECT_TRUE(result.err.empty());
}

TEST_F(CheckPlayerTest, AddedRemovedAndRenamedSongsNeedARestore) {
    player.Write("Music/new.mp3");
    EXPECT_EQ(Cli("check").out, "not in the list: /Music/new.mp3\nA restore is needed.\n");
    // Taking the new song away first undoes the earlier step, so the next check reports the
    // removal alone.
    ASSERT_EQ(std::remove((player / "Music/new.mp3").c_str()), 0);
    ASSERT_EQ(std::remove((player / "three.mp3").c_str()), 0);
    const ProgramResult removed = Cli("check");
    EXPECT_EQ(removed.exitCode, 1);
    EXPECT_EQ(removed.out, "in the list but gone: /three.mp3\nA restore is needed.\n");
    // By way of another name: Wine does not rename a file to its own name in
    // another letter case.
    ASSERT_EQ(std::rename((player / "Music/one.mp3").c_str(), (player / "Music/tmp").c_str()), 0);
    ASSERT_EQ(std::rename((player / "Music/tmp").c_str(), (player / "Music/One.mp3").c_str()), 0);
    // With the removed song back in place, the rename is the one difference left. It shows as two
    // lines, since names that differ in letter case count as different songs.
    player.Write("three.mp3");
    EXPECT_EQ(Cli("check").out,
              "not in the list: /Music/One.mp3\nin the list but gone: /Music/one.mp3\n"
              "A restore is needed.\n");
}

TEST_F(CheckPlayerTest, SwappedEntriesAreOutOfOrder) {
    std::string sd = ReadFileBytes(SdPath());
    // The first entry has to be saved before the next line overwrites it. The header stays as it
    // is, because a swap changes neither count nor size.
    const std::string first = sd.substr(18, 558);
    sd.replace(18, 558, sd.substr(18 + 558, 558));
    sd.replace(18 + 558, 558, first);
    player.Write("iPod_Control/iTunes/iTunesSD", sd);
    const ProgramResult result = Cli("check");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "out of order: /Music/two.mp3\nA restore is needed.\n");
}

TEST_F(CheckPlayerTest, MissingOrMalformedListCannotBeChecked) {
    const std::string good = ReadFileBytes(SdPath());
    std::mt19937 random(7);
    std::string noise(18 + 558 * 2, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    struct Case {
        std::string content;
        std::string line;
    };
    for (const Case& c : {
             Case{good.substr(0, good.size() - 100),
                  "iTunesSD is malformed: size 1592 is not 18 + 558 x n bytes\n"},
             Case{"", "iTunesSD is malformed: size 0 is not 18 + 558 x n bytes\n"},
             Case{good.substr(0, 18 + 558 * 2),
                  "iTunesSD is malformed: the header counts 3 songs but the size holds 2\n"},
             Case{noise, "iTunesSD is malformed: "},
         }) {
        player.Write("iPod_Control/iTunes/iTunesSD", c.content);
        const ProgramResult result = Cli("check");
        EXPECT_EQ(result.exitCode, 2) << c.line;
        EXPECT_EQ(result.err.rfind(c.line, 0), 0u) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(ReadFileBytes(SdPath()), c.content) << "check writes nothing";
    }
    ASSERT_EQ(std::remove(SdPath().c_str()), 0);
    const ProgramResult missing = Cli("check");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "iTunesSD is missing: " + SdPath() + " (a restore writes it)\n");
    EXPECT_EQ(missing.out, "");
    EXPECT_FALSE(PathExists(SdPath()));
}

// Users, rights and address-space limits of Linux; tests/windows has the
// Windows cases of unreadable files.
#ifndef _WIN32
// Root reads every file, so the list is read as the unprivileged "nobody".
TEST_F(CheckPlayerTest, UnreadableListSaysWhy) {
    if (!IsRoot()) {
        GTEST_SKIP() << "needs root to run the check as another user (nobody)";
    }
    if (RunShell("command -v setpriv >/dev/null").exitCode != 0) {
        GTEST_SKIP() << "setpriv is missing: cannot drop root rights for this case";
    }
    // The tree and the program must be reachable by nobody; the list is not.
    for (const std::string& folder : {player.Path(), player / "Music", player / "iPod_Control",
                                      player / "iPod_Control/iTunes"}) {
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    }
    ASSERT_EQ(::chmod(SdPath().c_str(), 0600), 0);
    ScratchDir bin;
    ASSERT_EQ(::chmod(bin.Path().c_str(), 0755), 0);
    const std::string cli = bin / "plumdeck-cli";
    std::filesystem::copy_file(CliPath(), cli);
    const ProgramResult result = RunProgram({"setpriv", "--reuid=65534", "--regid=65534",
                                             "--clear-groups", cli, "check", player.Path()});
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_EQ(result.err, "iTunesSD cannot be read: " + SdPath() + ": Permission denied\n");
    EXPECT_EQ(result.out, "");
}

// A list far larger than the memory the program may have is read in pieces,
// never whole. The files are sparse: only their first bytes are written.
TEST_F(CheckPlayerTest, HugeListIsReadInBoundedMemory) {
    if (const std::optional<std::string> why = NoAddressLimit()) {
        GTEST_SKIP() << *why;
    }
    constexpr std::uint64_t kEntries = 2'886'000; // 1.5 GiB of entries
    constexpr std::uint64_t kSize = 18 + 558 * kEntries;
    const std::vector<std::uint8_t> first = ListOf({"/three.mp3"});
    struct Case {
        std::string start; // the bytes written at the start of the sparse file
        std::uint64_t size;
        std::string line;
    };
    SdHeader header{};
    BuildSdHeader(static_cast<std::uint32_t>(kEntries), header);
    const std::string valid(header.begin(), header.end());
    const std::string entry(first.begin() + 18, first.end());
    for (const Case& c : {
             Case{"", 1536ull << 20,
                  "iTunesSD is malformed: size 1610612736 is not 18 + 558 x n bytes\n"},
             Case{valid + entry, kSize,
                  "iTunesSD is malformed: entry 2 is damaged at byte 1 of 558\n"},
         }) {
        player.Write("iPod_Control/iTunes/iTunesSD", c.start);
        ASSERT_EQ(::truncate(SdPath().c_str(), static_cast<off_t>(c.size)), 0);
        const ProgramResult result =
            RunProgram({"prlimit", "--as=1073741824", "--", CliPath(), "check", player.Path()});
        EXPECT_EQ(result.exitCode, 2) << result.err;
        EXPECT_EQ(result.err, c.line);
        EXPECT_EQ(result.out, "");
    }
    ASSERT_EQ(::truncate(SdPath().c_str(), 0), 0);
}
#endif

} // namespace
