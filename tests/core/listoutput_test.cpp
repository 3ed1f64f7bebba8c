// SPDX-License-Identifier: GPL-3.0-or-later
// What list writes for names that hold control characters: escaped on a
// terminal, as they are when piped, NUL-ended with -0; and how its output
// reaches stdout.
#include "cli/stdoutlog.h"
#include "scan/escapecontrols.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using List = std::vector<std::string>;

// Runs the escaping function on a table of byte strings, then the command line program on a
// scratch player with awkward song names, and last the buffered stdout writer on a stream that
// records its writes. The fixture turns each entry of kNames into a file, and PlayOrder reads the
// program's own order back from the -0 output. The tests for pipe and terminal build their
// expected text from that order, so only the NUL test compares the set of names with kNames
// itself.
TEST(EscapeControls, EveryControlCharacterVisibleTheRestUnchanged) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // The split literals matter: a hex escape takes every hex digit after it, so the 2 of "2J"
    // would join \x9B if both stood in one literal. The NUL case gives its length, 5, because
    // building a string from a plain literal stops at the first NUL.
    for (const Case& c : std::vector<Case>{
             {"plain name.mp3", "plain name.mp3"},
             {"", ""},
             {"a\nb", "a\\nb"},
             {"tab\there", "tab\\there"},
             {"cr\r", "cr\\r"},
             {"\x1b[31mred", "\\x1b[31mred"},
             {"bell\x07", "bell\\x07"},
             {std::string("nul\0x", 5), "nul\\x00x"},
             {"\x01\x1f", "\\x01\\x1f"},
             {"del\x7f", "del\\x7f"},
             {"csi\xC2\x9B"
              "2J",
              "csi\\u009b2J"},
             {"\xC2\x80\xC2\x9F", "\\u0080\\u009f"},
             // printable characters stay, whatever their bytes
             {"caf\xC3\xA9 \xC2\xA0\xC2\xA9", "caf\xC3\xA9 \xC2\xA0\xC2\xA9"},
             {"\xF0\x9F\x8E\xB5 back\\slash ~", "\xF0\x9F\x8E\xB5 back\\slash ~"},
             // bytes that are no part of a UTF-8 character show by their value
             {"caf\xE9 \x9B \xC2", "caf\\xe9 \\x9b \\xc2"},
             {"bad\x90.mp3", "bad\\x90.mp3"},
             {"\xE6\x97", "\\xe6\\x97"},                              // cut short
             {"\xE6\x97x\xE6\x97\xA5", "\\xe6\\x97x\xE6\x97\xA5"},    // then whole
             {"\xC0\xAF \xE0\x80\xAF", "\\xc0\\xaf \\xe0\\x80\\xaf"}, // overlong
             {"\xED\xA0\x80", "\\xed\\xa0\\x80"},                     // a surrogate
             {"\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},            // past U+10FFFF
             {"\xF4\x8F\xBF\xBF \xEF\xBF\xBD", "\xF4\x8F\xBF\xBF \xEF\xBF\xBD"},
             {"\xC2", "\\xc2"},
             {"\xFF\n", "\\xff\\n"},
         }) {
        // PrintToString quotes the input as a literal, so a NUL or newline in it can be told in
        // the failure message.
        EXPECT_EQ(EscapeControls(c.text), c.shown) << testing::PrintToString(c.text);
    }
}

// Names with control characters beside plain ones, and how a terminal shows
// each.
struct Name {
    std::string raw;
    // Equal to raw where nothing needs escaping. A backslash is not doubled, so a shown name
    // cannot be turned back into its raw bytes with certainty.
    std::string shown;
};

// Each entry becomes one file, so the raw names must differ from each other and hold neither a
// slash nor a NUL. Their order here is not the play order.
const std::vector<Name> kNames = {
    {"a\nb.mp3", "a\\nb.mp3"},
    {"esc\x1b[2Jclear.mp3", "esc\\x1b[2Jclear.mp3"},
    {"tab\there.mp3", "tab\\there.mp3"},
    {"bell\x07.mp3", "bell\\x07.mp3"},
    {"cr\rline.mp3", "cr\\rline.mp3"},
    {"csi\xC2\x9B"
     "31m.mp3",
     "csi\\u009b31m.mp3"},
    {"back\\slash.mp3", "back\\slash.mp3"},
    {"plain.mp3", "plain.mp3"},
    // Names written in another encoding than UTF-8.
    {"bad\x90.mp3", "bad\\x90.mp3"},
    {"caf\xE9.mp3", "caf\\xe9.mp3"},
};

// Compares the whole path with folder, slash and raw name, and puts only the name in its shown
// form; the folder is copied as it is. An unknown path records a failure and comes back unchanged,
// because an ASSERT macro cannot be used in a function that returns a value.
std::string ShownOf(const std::string& path, const std::string& folder) {
    for (const Name& name : kNames) {
        if (path == folder + "/" + name.raw) {
            return folder + "/" + name.shown;
        }
    }
    ADD_FAILURE() << "not one of the names: " << path;
    return path;
}

class ListOutput : public testing::Test {
protected:
    // The iPod_Control folder makes the scratch folder count as a player. One byte per song is
    // enough, as these tests are about names and not audio.
    void SetUp() override {
        player.MakeFolder("iPod_Control");
        for (const Name& name : kNames) {
            player.Write("Music/" + name.raw, "x");
        }
    }
    // The paths in play order, from the -0 output, which holds them exactly.
    List PlayOrder() const {
        const ProgramResult result = RunProgram({CliPath(), "list", "-0", player.Path()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        List paths;
        // start is the first byte not yet taken. For "a\0b\0" the NULs at 1 and 3 give "a" and "b"
        // and leave start at 4, the size of the output. Text after the last NUL would leave start
        // short of the size and fail the check below the loop.
        std::size_t start = 0;
        for (std::size_t end = result.out.find('\0'); end != std::string::npos;
             end = result.out.find('\0', start)) {
            paths.push_back(result.out.substr(start, end - start));
            start = end + 1;
        }
        EXPECT_EQ(start, result.out.size()) << "every path ends with NUL, nothing follows";
        return paths;
    }

    // Each test gets a fixture object of its own, so a restore or an added song in one test does
    // not show in another.
    ScratchDir player;
};

TEST_F(ListOutput, NulEndsEachPathAsItIs) {
    const List paths = PlayOrder();
    List expected;
    for (const Name& name : kNames) {
        expected.push_back(player / ("Music/" + name.raw));
    }
    // Only a copy is sorted: paths must keep the play order for the byte comparison further down.
    List sorted = paths;
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
    // The option stands before the command here and after it in PlayOrder, so both places are
    // covered, as well as both spellings.
    for (const char* spelling : {"--null", "-0"}) {
        const ProgramResult again = RunProgram({CliPath(), spelling, "list", player.Path()});
        std::string joined;
        for (const std::string& path : paths) {
            // The NUL is added as a char; the string literal "\0" would add nothing.
            joined += path + '\0';
        }
        EXPECT_EQ(again.out, joined) << spelling;
    }

    // A player without songs: nothing on stdout that a script could take for
    // a path; the line goes to stderr.
    ScratchDir empty;
    // With the folder present the player is accepted, so the missing songs are the one thing left
    // to report.
    empty.MakeFolder("iPod_Control");
    const ProgramResult none = RunProgram({CliPath(), "list", "-0", empty.Path()});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "no mp3 files found :(\n");
}

TEST_F(ListOutput, NulGoesWithListOnly) {
    for (const char* command : {"restore", "check"}) {
        const ProgramResult result = RunProgram({CliPath(), command, "-0", player.Path()});
        EXPECT_EQ(result.exitCode, 2) << command;
        // Looked for anywhere in stderr, so the test does not fix what else is printed there.
        EXPECT_NE(result.err.find("plumdeck-cli: -0 (--null) goes with list only\n"),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(result.out, "");
    }
    // SetUp makes only iPod_Control, so an iTunes folder would show that restore had begun to
    // write before refusing the option.
    EXPECT_FALSE(PathExists(player / "iPod_Control/iTunes"));
}

TEST_F(ListOutput, PipedNamesAreWrittenAsTheyAre) {
    std::string expected;
    for (const std::string& path : PlayOrder()) {
        // A newline inside a name goes out raw, so "a\nb.mp3" takes two lines here; only the NUL
        // form keeps such paths apart.
        expected += path + "\n";
    }
    const ProgramResult piped = RunProgram({CliPath(), "list", player.Path()});
    EXPECT_EQ(piped.exitCode, 0);
    EXPECT_EQ(piped.out, expected);
}

TEST_F(ListOutput, TerminalShowsControlCharactersEscaped) {
    const std::string onTerminal = std::string(PLUMDECK_TEST_SCRIPTS) + "/on_terminal.py";
    std::string expected;
    for (const std::string& path : PlayOrder()) {
        expected += ShownOf(path, player / "Music") + "\n";
    }
    // The script takes the program and its arguments, and the exit code expected from it is the
    // program's own: 0 here, 2 for check below.
    const ProgramResult shown =
        RunProgram({"python3", onTerminal, CliPath(), "list", player.Path()});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.out, expected);

    // -0 asks for the names exactly, also on a terminal.
    const ProgramResult raw =
        RunProgram({"python3", onTerminal, CliPath(), "list", "-0", player.Path()});
    std::string joined;
    for (const std::string& path : PlayOrder()) {
        joined += path + '\0';
    }
    EXPECT_EQ(raw.out, joined);

    // The report lines of check name songs too.
    const ProgramResult check =
        RunProgram({"python3", onTerminal, CliPath(), "check", player.Path()});
    EXPECT_EQ(check.exitCode, 2);
    // rfind with position 0 can match only at the start, so this tests the beginning of the text
    // and leaves the path after it open.
    EXPECT_EQ(check.err.rfind("iTunesSD is missing: ", 0), 0u) << check.err;
    // Must succeed, and must come before the new song is written: the list then holds all the
    // names but that one, and check has a single line to report.
    ASSERT_EQ(RunProgram({CliPath(), "restore", player.Path()}).exitCode, 0);
    player.Write("Music/new\x1b]0;title\x07.mp3", "x");
    const ProgramResult changed =
        RunProgram({"python3", onTerminal, CliPath(), "check", player.Path()});
    EXPECT_EQ(changed.out, "not in the list: /Music/new\\x1b]0;title\\x07.mp3\n"
                           "A restore is needed.\n");
}

TEST(ListOutputErrors, FullOutputIsAnErrorWithItsReason) {
    ScratchDir player;
    player.MakeFolder("iPod_Control");
    for (int k = 0; k < 50; ++k) {
        player.Write("song" + std::to_string(k) + ".mp3");
    }
    // Writes to /dev/full fail with "no space left". Fifty paths are far less than one block of
    // StdoutLog, so the error can turn up as late as the last flush. The paths go in as shell
    // arguments, which keeps them out of the quoting.
    const ProgramResult full =
        RunShell("\"$1\" list \"$2\" > /dev/full", {CliPath(), player.Path()});
    EXPECT_EQ(full.exitCode, 2);
    EXPECT_EQ(full.err, "plumdeck-cli: stdout: No space left on device\n");
}

// Output as written: each write the stream passes on, by its size.
class WriteRecorder final {
public:
    WriteRecorder() {
        // The hooks are read, write, seek and close; only write is needed. The stream keeps this
        // object's address as its cookie, which is why the class cannot be copied.
        const cookie_io_functions_t io{nullptr, &WriteRecorder::Write, nullptr, nullptr};
        m_stream = fopencookie(this, "w", io);
    }
    ~WriteRecorder() {
        // Closing flushes what the stream still holds, which may call Write once more; sizes and
        // bytes still exist then, as members go after the destructor body. The stream is null if
        // opening it failed.
        if (m_stream != nullptr) {
            std::fclose(m_stream);
        }
    }
    WriteRecorder(const WriteRecorder&) = delete;
    WriteRecorder& operator=(const WriteRecorder&) = delete;

    std::FILE* Stream() const { return m_stream; }
    std::vector<std::size_t> sizes;
    std::string bytes;

private:
    static ssize_t Write(void* self, const char* data, std::size_t size) {
        auto* recorder = static_cast<WriteRecorder*>(self);
        recorder->sizes.push_back(size);
        recorder->bytes.append(data, size);
        // Returning the full size tells the stream that everything was taken, so it has no reason
        // to write the rest again.
        return static_cast<ssize_t>(size);
    }
    std::FILE* m_stream = nullptr;
};

TEST(StdoutLog, WritesWholeBlocksUnlessOnATerminal) {
    const std::string line(99, 'x'); // 100 bytes with its newline
    constexpr std::size_t kLines = 10'000;
    {
        WriteRecorder out;
        ASSERT_NE(out.Stream(), nullptr);
        {
            // The log lives in an inner block so that it has ended, and handed over its
            // part-filled last block, before the recorder is examined.
            StdoutLog log(out.Stream());
            for (std::size_t k = 0; k < kLines; ++k) {
                log.AppendLine(line);
            }
        }
        const std::size_t total = kLines * 100;
        EXPECT_EQ(out.bytes.size(), total);
        // 1,000,000 bytes make 3 blocks of 262,144 and a rest of 213,568, so four writes are
        // expected. The extra one is right only because the rest is not zero.
        const std::size_t whole = total / StdoutLog::kBlockSize;
        ASSERT_EQ(out.sizes.size(), whole + 1);
        for (std::size_t k = 0; k < whole; ++k) {
            EXPECT_EQ(out.sizes[k], 256u * 1024u) << "write " << k;
        }
        EXPECT_EQ(out.sizes.back(), total % StdoutLog::kBlockSize);
    }
    {
        // A line longer than a block, and found paths after it: still whole
        // blocks, and every byte in its place.
        WriteRecorder out;
        std::string expected;
        {
            StdoutLog log(out.Stream());
            // With its newline this line is 600,001 bytes: two whole blocks and 75,713 bytes over.
            // The 3,000 rounds of two 21-byte paths add 126,000, so the third and last write holds
            // 201,713.
            const std::string huge(600'000, 'h');
            log.AppendLine(huge);
            expected = huge + "\n";
            const FoundSong songs[] = {{"/player/folder/", "a.mp3", songkinds::kMp3},
                                       {"/player/folder/", "b.mp3", songkinds::kMp3}};
            for (int k = 0; k < 3'000; ++k) {
                log.AppendSongs(songs);
                expected += "/player/folder/a.mp3\n/player/folder/b.mp3\n";
            }
        }
        EXPECT_EQ(out.bytes, expected);
        ASSERT_EQ(out.sizes.size(), expected.size() / StdoutLog::kBlockSize + 1);
        // Leaves out the last write, which holds the rest and not a full block.
        for (std::size_t k = 0; k + 1 < out.sizes.size(); ++k) {
            EXPECT_EQ(out.sizes[k], StdoutLog::kBlockSize) << "write " << k;
        }
    }
    {
        // A person watches a terminal: each line shows as it comes.
        WriteRecorder out;
        StdoutLog::Style style;
        // Set by hand, as the recording stream is no terminal.
        style.terminal = true;
        StdoutLog log(out.Stream(), style);
        for (int k = 0; k < 3; ++k) {
            log.AppendLine(line);
            // Counted while the log is still alive: the line must have gone out when AppendLine
            // returns, and with its newline in the same write.
            EXPECT_EQ(out.sizes.size(), static_cast<std::size_t>(k + 1));
        }
    }
}

} // namespace
