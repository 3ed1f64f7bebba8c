// SPDX-License-Identifier: GPL-3.0-or-later
// --all-formats: every kind of song the player plays, each with its own type
// and flags in the entry, in the order .mp3 files have always had; without the
// option, .mp3 files only and the very bytes of before.
#include "core/songkinds.h"
#include "restore/sdformat.h"
#include "restore/sdreader.h"
#include "restore/utf16.h"
#include "tests/support/bytesmatch.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"
#include "tests/support/textlines.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

using List = std::vector<std::string>;

const std::string kSd = "iPod_Control/iTunes/iTunesSD";

// What a plain check says of the mode it took from the list, on stderr.
const std::string kListHoldsOtherKinds = "The list holds songs other than .mp3 files: compared "
                                         "with a restore of every kind (as with --all-formats).\n";
const std::string kListHoldsMp3Only = "The list holds .mp3 files only: compared with a restore "
                                      "of .mp3 files only (--all-formats takes every kind).\n";

struct KindCase {
    const char* name;
    bool mp3Only;                // a song without the option
    std::optional<SongKind> all; // what it is with the option
};

TEST(SongKindOf, EndingsInAnyLetterCaseNamesOnly) {
    const SongKind mp3 = songkinds::kMp3;
    for (const KindCase& c : std::vector<KindCase>{
             {"a.mp3", true, mp3},
             {"A.MP3", true, mp3},
             {".mp3", true, mp3},
             {"a.m4a", false, SongKind{2, true, false}},
             {"a.M4A", false, SongKind{2, true, false}},
             {"a.m4p", false, SongKind{2, true, false}},
             {"a.M4p", false, SongKind{2, true, false}},
             {"a.m4b", false, SongKind{2, false, true}},
             {"book.M4B", false, SongKind{2, false, true}},
             {"a.aa", false, SongKind{1, false, true}},
             {"a.AA", false, SongKind{1, false, true}},
             {".aa", false, SongKind{1, false, true}},
             {"a.wav", false, SongKind{4, false, false}},
             {"a.WaV", false, SongKind{4, false, false}},
             {"a.m4a.txt", false, std::nullopt},
             {"a.m4v", false, std::nullopt},
             {"a.aac", false, std::nullopt},
             {"aa", false, std::nullopt},
             {"a.wave", false, std::nullopt},
             {"m4a", false, std::nullopt},
             {"/Music/folder.wav/in.txt", false, std::nullopt},
             {"/Music/\xC3\xA9t\xC3\xA9.m4b", false, SongKind{2, false, true}},
         }) {
        EXPECT_EQ(SongKindOf(c.name, SongFormats::Mp3Only).has_value(), c.mp3Only) << c.name;
        if (c.mp3Only) {
            EXPECT_EQ(SongKindOf(c.name, SongFormats::Mp3Only), mp3) << c.name;
        }
        EXPECT_EQ(SongKindOf(c.name, SongFormats::All), c.all) << c.name;
    }
}

// The type field and the two flags, by hand; every other byte is the .mp3
// entry's.
struct EntryCase {
    const char* path;
    const char* type;  // bytes 27-29
    const char* flags; // bytes 555-557: shuffle, bookmark, unknown
};

const std::vector<EntryCase> kEntryCases = {
    {"/a.mp3", "00 00 01", "01 00 00"}, {"/a.m4a", "00 00 02", "01 00 00"},
    {"/a.M4P", "00 00 02", "01 00 00"}, {"/a.m4b", "00 00 02", "00 01 00"},
    {"/a.aa", "00 00 01", "00 01 00"},  {"/a.Wav", "00 00 04", "00 00 00"},
};

TEST(SdEntry, KindFillsTypeAndFlagsOnly) {
    for (const EntryCase& c : kEntryCases) {
        SdEntry mp3{};
        BuildSdEntry(c.path, mp3);
        SdEntry entry{};
        entry.fill(0xEE);
        BuildSdEntry(c.path, entry, EntryKindOf(std::string(c.path)));
        std::vector<std::uint8_t> expected(mp3.begin(), mp3.end());
        const std::vector<std::uint8_t> type = Hex(c.type);
        const std::vector<std::uint8_t> flags = Hex(c.flags);
        std::copy(type.begin(), type.end(), expected.begin() + 27);
        std::copy(flags.begin(), flags.end(), expected.begin() + 555);
        EXPECT_TRUE(BytesMatch(entry, expected)) << c.path;
    }
}

std::vector<std::uint8_t> ListOf(const std::vector<std::pair<std::string, SongKind>>& songs) {
    SdHeader header{};
    BuildSdHeader(static_cast<std::uint32_t>(songs.size()), header);
    std::vector<std::uint8_t> file(header.begin(), header.end());
    for (const auto& [name, kind] : songs) {
        SdEntry entry{};
        BuildSdEntry(name, entry, kind);
        file.insert(file.end(), entry.begin(), entry.end());
    }
    return file;
}

TEST(ReadSd, TakesEveryKindWithItsOwnBytesOnly) {
    std::vector<std::pair<std::string, SongKind>> songs;
    for (const EntryCase& c : kEntryCases) {
        songs.emplace_back(c.path, EntryKindOf(std::string(c.path)));
    }
    const SdReadResult read = ReadSd(ListOf(songs));
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.names.size(), kEntryCases.size());
    EXPECT_EQ(Utf16ToUtf8(read.names[3]), "/a.m4b");

    // The bytes of another kind than the name's are written by neither mode.
    struct Wrong {
        const char* path;
        SongKind kind;
        std::size_t byte;
    };
    for (const Wrong& w :
         {Wrong{"/a.mp3", songkinds::kAac, 29}, Wrong{"/a.mp3", songkinds::kAudible, 555},
          Wrong{"/a.m4a", songkinds::kMp3, 29}, Wrong{"/a.m4b", songkinds::kAac, 555},
          Wrong{"/a.aa", songkinds::kMp3, 555}, Wrong{"/a.aa", songkinds::kAudiobook, 29},
          Wrong{"/a.wav", songkinds::kAudiobook, 29}, Wrong{"/notes.txt", songkinds::kWav, 29}}) {
        const SdReadResult bad = ReadSd(ListOf({{"/ok.mp3", songkinds::kMp3}, {w.path, w.kind}}));
        EXPECT_FALSE(bad.ok) << w.path;
        EXPECT_EQ(bad.error, "entry 2 is damaged at byte " + std::to_string(w.byte) + " of 558")
            << w.path;
    }
}

// A player with every kind of song in one folder, out of order and in mixed
// letter case, a subfolder that must come first, and files that are no song.
class AllFormatsTree : public testing::Test {
protected:
    void SetUp() override {
        player.MakeFolder("iPod_Control");
        for (const char* file : {"Music/d.WAV", "Music/B.m4a", "Music/e.mp3", "Music/a.AA",
                                 "Music/C.M4B", "Music/f.m4p", "Music/Sub/z.m4a", "Music/Sub/y.mp3",
                                 "Music/cover.jpg", "Music/clip.m4v", "top.wav"}) {
            player.Write(file, "x");
        }
    }
    ProgramResult Cli(std::vector<std::string> args) const {
        args.insert(args.begin(), CliPath());
        args.push_back(player.Path());
        return RunProgram(args);
    }
    std::string Sd() const { return ReadFileBytes(player / kSd); }

    ScratchDir player;
};

TEST_F(AllFormatsTree, EveryKindInTheMp3OrderWithItsTypeAndFlags) {
    const ProgramResult restore = Cli({"restore", "--all-formats"});
    ASSERT_EQ(restore.exitCode, 0) << restore.out << restore.err;

    // Subfolders first, then the folder's own songs by name without regard to
    // case, whatever their kind.
    struct Stored {
        const char* path;
        const char* type;
        const char* flags;
    };
    const std::vector<Stored> expected = {
        {"/Music/Sub/y.mp3", "00 00 01", "01 00 00"}, {"/Music/Sub/z.m4a", "00 00 02", "01 00 00"},
        {"/Music/a.AA", "00 00 01", "00 01 00"},      {"/Music/B.m4a", "00 00 02", "01 00 00"},
        {"/Music/C.M4B", "00 00 02", "00 01 00"},     {"/Music/d.WAV", "00 00 04", "00 00 00"},
        {"/Music/e.mp3", "00 00 01", "01 00 00"},     {"/Music/f.m4p", "00 00 02", "01 00 00"},
        {"/top.wav", "00 00 04", "00 00 00"},
    };
    const std::string sd = Sd();
    ASSERT_EQ(sd.size(), 18 + 558 * expected.size());
    EXPECT_EQ(static_cast<unsigned char>(sd[2]), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const std::string entry = sd.substr(18 + 558 * k, 558);
        SdEntry mp3{};
        BuildSdEntry(expected[k].path, mp3);
        std::vector<std::uint8_t> want(mp3.begin(), mp3.end());
        const std::vector<std::uint8_t> type = Hex(expected[k].type);
        const std::vector<std::uint8_t> flags = Hex(expected[k].flags);
        std::copy(type.begin(), type.end(), want.begin() + 27);
        std::copy(flags.begin(), flags.end(), want.begin() + 555);
        EXPECT_TRUE(BytesMatch(entry, want)) << "entry " << k << ": " << expected[k].path;
    }

    // The listing shows the same songs in the same order.
    const ProgramResult list = Cli({"--all-formats", "list"});
    EXPECT_EQ(list.exitCode, 0);
    List paths;
    for (const Stored& song : expected) {
        // The stored path without its leading '/', in the system's syntax.
        paths.push_back(player / (song.path + 1));
    }
    EXPECT_EQ(Lines(list.out), paths);

    // check in the same mode is in step; so is a plain check, which takes
    // the mode the list was written in and says so.
    const ProgramResult inStep = Cli({"check", "--all-formats"});
    EXPECT_EQ(inStep.exitCode, 0) << inStep.out;
    EXPECT_EQ(inStep.out, "iTunesSD is in step with the player: 9 songs.\n");
    EXPECT_EQ(inStep.err, "");
    const ProgramResult plainCheck = Cli({"check"});
    EXPECT_EQ(plainCheck.exitCode, 0) << plainCheck.out << plainCheck.err;
    EXPECT_EQ(plainCheck.out, "iTunesSD is in step with the player: 9 songs.\n");
    EXPECT_EQ(plainCheck.err, kListHoldsOtherKinds);
}

TEST_F(AllFormatsTree, WithoutTheOptionMp3FilesOnlyAndTheBytesOfBefore) {
    // The same two songs on a player that holds nothing else.
    ScratchDir mp3Only;
    mp3Only.MakeFolder("iPod_Control");
    mp3Only.Write("Music/Sub/y.mp3", "x");
    mp3Only.Write("Music/e.mp3", "x");
    ASSERT_EQ(RunProgram({CliPath(), "restore", mp3Only.Path()}).exitCode, 0);

    const ProgramResult restore = Cli({"restore"});
    ASSERT_EQ(restore.exitCode, 0) << restore.out << restore.err;
    EXPECT_EQ(Sd(), ReadFileBytes(mp3Only / kSd));
    EXPECT_EQ(Cli({"list"}).out, player / "Music/Sub/y.mp3\n" + player / "Music/e.mp3\n");
    // A plain check takes this list's mode, .mp3 files only, and says so.
    const ProgramResult plain = Cli({"check"});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.out, "iTunesSD is in step with the player: 2 songs.\n");
    EXPECT_EQ(plain.err, kListHoldsMp3Only);
    // With all formats the other kinds are missing from this list.
    const ProgramResult all = Cli({"check", "--all-formats"});
    EXPECT_EQ(all.exitCode, 1);
    EXPECT_NE(all.out.find("not in the list: /Music/C.M4B\n"), std::string::npos) << all.out;
    EXPECT_EQ(all.err, "");
}

// Without --all-formats, check judges a list that is no restore's of either
// mode by what it holds: songs of other kinds mean all formats.
TEST_F(AllFormatsTree, PlainCheckTakesTheModeFromWhatTheListHolds) {
    ASSERT_EQ(Cli({"restore", "--all-formats"}).exitCode, 0);
    player.Write("Music/new.mp3", "x");
    const ProgramResult all = Cli({"check"});
    EXPECT_EQ(all.exitCode, 1);
    EXPECT_EQ(all.out, "not in the list: /Music/new.mp3\nA restore is needed.\n");
    EXPECT_EQ(all.err, kListHoldsOtherKinds);

    ASSERT_EQ(Cli({"restore"}).exitCode, 0);
    player.Write("Music/new.m4a", "x");
    ASSERT_EQ(std::remove((player / "Music/new.mp3").c_str()), 0);
    const ProgramResult mp3 = Cli({"check"});
    EXPECT_EQ(mp3.exitCode, 1);
    EXPECT_EQ(mp3.out, "in the list but gone: /Music/new.mp3\nA restore is needed.\n");
    EXPECT_EQ(mp3.err, kListHoldsMp3Only);

    // A song of another kind whose name is too long for the player is left
    // out by a restore of every kind only, and named only then.
    const std::string longSong = std::string(200, 'd') + "/" + std::string(60, 'l') + ".m4a";
    player.Write(longSong, "x");
    ASSERT_EQ(std::remove((player / "Music/new.m4a").c_str()), 0);
    ASSERT_EQ(Cli({"restore"}).exitCode, 0);
    const ProgramResult mp3Long = Cli({"check"});
    EXPECT_EQ(mp3Long.exitCode, 0);
    EXPECT_EQ(mp3Long.err, kListHoldsMp3Only);
    const ProgramResult restoreAll = Cli({"restore", "--all-formats"});
    ASSERT_EQ(restoreAll.exitCode, 0);
    const std::string leftOut =
        "Name too long for the player (266 characters, at most 261), left out: /" + longSong + "\n";
    EXPECT_EQ(restoreAll.err, leftOut);
    const ProgramResult allLong = Cli({"check"});
    EXPECT_EQ(allLong.exitCode, 0);
    EXPECT_EQ(allLong.err, kListHoldsOtherKinds + leftOut);

    // Once the player holds .mp3 files only, the mode makes no difference:
    // nothing is said of it.
    ScratchDir plain(ScratchDir::Layout::Player);
    plain.Write("a.mp3");
    ASSERT_EQ(RunProgram({CliPath(), "restore", "--all-formats", plain.Path()}).exitCode, 0);
    const ProgramResult same = RunProgram({CliPath(), "check", plain.Path()});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_EQ(same.out, "iTunesSD is in step with the player: 1 songs.\n");
    EXPECT_EQ(same.err, "");
}

} // namespace
