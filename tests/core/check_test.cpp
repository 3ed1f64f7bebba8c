#include "cli/check.h"
#include "restore/sdformat.h"
#include "restore/sdreader.h"
#include "restore/songlistcompare.h"
#include "restore/utf16.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using List = std::vector<std::string>;

UnitName U(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

TEST(CompareSongLists, NamesEachKindOfDifference) {
    struct Case {
        List expected;
        List actual;
        List lacking, gone, twice, outOfOrder;
    };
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
        EXPECT_EQ(diff.InStep(),
                  c.lacking.empty() && c.gone.empty() && c.twice.empty() && c.outOfOrder.empty());
    }
}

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

    struct Damage {
        std::size_t offset;
        std::uint8_t value;
        const char* error;
    };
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
        EXPECT_EQ(result.error.rfind(d.error, 0), 0u) << result.error;
        EXPECT_TRUE(result.names.empty());
    }
    for (std::size_t size : {0u, 17u, 19u, 18u + 557u, 18u + 559u}) {
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + std::min(size, good.size()));
        cut.resize(size, 0);
        EXPECT_EQ(ReadSd(cut).error, "size " + std::to_string(size) + " is not 18 + 558 x n bytes");
    }
}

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

    ScratchDir player;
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
    ASSERT_EQ(std::remove((player / "Music/new.mp3").c_str()), 0);
    ASSERT_EQ(std::remove((player / "three.mp3").c_str()), 0);
    const ProgramResult removed = Cli("check");
    EXPECT_EQ(removed.exitCode, 1);
    EXPECT_EQ(removed.out, "in the list but gone: /three.mp3\nA restore is needed.\n");
    // By way of another name: Wine does not rename a file to its own name in
    // another letter case.
    ASSERT_EQ(std::rename((player / "Music/one.mp3").c_str(), (player / "Music/tmp").c_str()), 0);
    ASSERT_EQ(std::rename((player / "Music/tmp").c_str(), (player / "Music/One.mp3").c_str()), 0);
    player.Write("three.mp3");
    EXPECT_EQ(Cli("check").out,
              "not in the list: /Music/One.mp3\nin the list but gone: /Music/one.mp3\n"
              "A restore is needed.\n");
}

TEST_F(CheckPlayerTest, SwappedEntriesAreOutOfOrder) {
    std::string sd = ReadFileBytes(SdPath());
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
        EXPECT_EQ(result.out.rfind(c.line, 0), 0u) << result.out;
        EXPECT_EQ(ReadFileBytes(SdPath()), c.content) << "check writes nothing";
    }
    ASSERT_EQ(std::remove(SdPath().c_str()), 0);
    const ProgramResult missing = Cli("check");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.out, "iTunesSD is missing: " + SdPath() + " (a restore writes it)\n");
    EXPECT_FALSE(PathExists(SdPath()));
}

} // namespace
