// SPDX-License-Identifier: GPL-3.0-or-later
// --books: songs below a top-level Audiobooks, Audio Books, Books or Podcasts
// folder (any letter case) and *.book.mp3 files are entered bookmarkable and
// out of shuffle, whatever their format; every other byte of their entry, and
// every other song's entry, is as without the option.
#include "restore/sdformat.h"
#include "tests/support/bytesmatch.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"
#include "tests/support/textlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using List = std::vector<std::string>;

const std::string kSd = "iPod_Control/iTunes/iTunesSD";

// One song on the player and the bytes at 555 and 556 of its entry.
struct Flagged {
    const char* path; // device path; the file lies there below the player
    const char* type; // bytes 27-29
    const char* flags;
};

// The songs of the tree with their flags under --books. Folders beside each
// other come in the order the file system lists them, so entries are found
// by their names.
const std::vector<Flagged> kWithBooks = {
    {"/AUDIO BOOKS/c.mp3", "00 00 01", "00 01"},   {"/audiobooks/b.mp3", "00 00 01", "00 01"},
    {"/bOOKs/e.mp3", "00 00 01", "00 01"},         {"/Booksy/x.mp3", "00 00 01", "01 00"},
    {"/Music/Books/in.mp3", "00 00 01", "01 00"},  {"/Music/a.book.mp3", "00 00 01", "00 01"},
    {"/Music/b.BOOK.MP3", "00 00 01", "00 01"},    {"/Music/book.mp3", "00 00 01", "01 00"},
    {"/Music/song.mp3", "00 00 01", "01 00"},      {"/Music/x.book.mp3.mp3", "00 00 01", "01 00"},
    {"/Podcasts/Show/1.mp3", "00 00 01", "00 01"}, {"/Books.mp3", "00 00 01", "01 00"},
};

// The entry a restore writes for path without any option, with its type and
// the two flag bytes set by hand.
std::vector<std::uint8_t> EntryWith(const Flagged& song) {
    SdEntry entry{};
    BuildSdEntry(song.path, entry);
    std::vector<std::uint8_t> bytes(entry.begin(), entry.end());
    const std::vector<std::uint8_t> type = Hex(song.type);
    const std::vector<std::uint8_t> flags = Hex(song.flags);
    std::copy(type.begin(), type.end(), bytes.begin() + 27);
    std::copy(flags.begin(), flags.end(), bytes.begin() + 555);
    return bytes;
}

class BooksTree : public testing::Test {
protected:
    BooksTree() : player(ScratchDir::Layout::Player) {}

    void Put(const std::vector<Flagged>& songs) const {
        for (const Flagged& song : songs) {
            player.Write(song.path + 1, "x");
        }
    }
    ProgramResult Cli(std::vector<std::string> args) const {
        args.insert(args.begin(), CliPath());
        args.push_back(player.Path());
        return RunProgram(args);
    }
    // Each song's entry in the list, found by its name field.
    void ExpectEntries(const std::vector<Flagged>& songs) const {
        const std::string sd = ReadFileBytes(player / kSd);
        ASSERT_EQ(sd.size(), 18 + 558 * songs.size());
        for (const Flagged& song : songs) {
            const std::vector<std::uint8_t> want = EntryWith(song);
            const std::string name(want.begin() + 33, want.begin() + 555);
            std::size_t found = songs.size();
            for (std::size_t k = 0; k < songs.size(); ++k) {
                if (sd.compare(18 + 558 * k + 33, 522, name) == 0) {
                    found = k;
                }
            }
            ASSERT_LT(found, songs.size()) << "not in the list: " << song.path;
            EXPECT_TRUE(BytesMatch(sd.substr(18 + 558 * found, 558), want)) << song.path;
        }
    }

    ScratchDir player;
};

TEST_F(BooksTree, BooksAreBookmarkedAndOutOfShuffle) {
    Put(kWithBooks);
    const ProgramResult restore = Cli({"restore", "--books"});
    ASSERT_EQ(restore.exitCode, 0) << restore.out << restore.err;
    ExpectEntries(kWithBooks);

    // check with the same option is in step; without it, the books are named.
    const ProgramResult inStep = Cli({"check", "--books"});
    EXPECT_EQ(inStep.exitCode, 0) << inStep.out;
    EXPECT_EQ(inStep.out, "iTunesSD is in step with the player: 12 songs.\n");
    const ProgramResult plain = Cli({"check"});
    EXPECT_EQ(plain.exitCode, 1);
    List lines;
    for (const Flagged& song : kWithBooks) {
        if (std::string(song.flags) == "00 01") {
            lines.push_back(std::string("a book kept in place, as with --books: ") + song.path);
        }
    }
    List shown = Lines(plain.out);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "A restore is needed.");
    shown.pop_back();
    std::sort(shown.begin(), shown.end());
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(shown, lines);
}

TEST_F(BooksTree, WithoutTheOptionEverySongIsEnteredAsBefore) {
    Put(kWithBooks);
    const ProgramResult restore = Cli({"restore"});
    ASSERT_EQ(restore.exitCode, 0) << restore.out << restore.err;
    std::vector<Flagged> plain = kWithBooks;
    for (Flagged& song : plain) {
        song.flags = "01 00";
    }
    ExpectEntries(plain);
    EXPECT_EQ(Cli({"check"}).exitCode, 0);
    const ProgramResult books = Cli({"check", "--books"});
    EXPECT_EQ(books.exitCode, 1);
    EXPECT_NE(books.out.find("a book not kept in place (see --books): /Podcasts/Show/1.mp3\n"),
              std::string::npos)
        << books.out;
}

// With all formats, a book's type stays its format's; .m4b and .aa keep the
// flags they always have, and the other kinds take the book flags in a book
// folder only.
TEST_F(BooksTree, WithAllFormatsEveryKindOfBookIsABook) {
    const std::vector<Flagged> songs = {
        {"/Books/a.m4a", "00 00 02", "00 01"},    {"/Books/b.wav", "00 00 04", "00 01"},
        {"/Books/c.aa", "00 00 01", "00 01"},     {"/Music/a.m4b", "00 00 02", "00 01"},
        {"/Music/b.aa", "00 00 01", "00 01"},     {"/Music/c.m4a", "00 00 02", "01 00"},
        {"/Music/d.wav", "00 00 04", "00 00"},    {"/Music/e.book.m4a", "00 00 02", "01 00"},
        {"/podcasts/x.m4p", "00 00 02", "00 01"},
    };
    Put(songs);
    const ProgramResult restore = Cli({"--all-formats", "restore", "--books"});
    ASSERT_EQ(restore.exitCode, 0) << restore.out << restore.err;
    ExpectEntries(songs);
    EXPECT_EQ(Cli({"check", "--all-formats", "--books"}).exitCode, 0);
}

} // namespace
