// SPDX-License-Identifier: GPL-3.0-or-later
// A restore while another process holds one of the player's files open: the
// restore still succeeds with the usual bytes, and the other process goes on
// with the file it opened, untouched by the restore and touching nothing new.
#include "tests/soak/heldfile.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

namespace {

const std::string kDb = "iPod_Control/iTunes/";
const std::string kDone = "Done. Plugoff player and enjoy listening to your music.\n";

struct HeldCase {
    const char* file;
    HeldFile::Mode mode;
    bool kept; // the restore writes the file anew (else it removes it)
};

const HeldCase kCases[] = {
    {"iTunesSD", HeldFile::Mode::Read, true},
    {"iTunesSD", HeldFile::Mode::WriteLocked, true},
    {"iTunesDB", HeldFile::Mode::Read, true},
    {"iTunesControl", HeldFile::Mode::WriteLocked, true},
    {"iTunesPState", HeldFile::Mode::Read, false},
    {"iTunesShuffle", HeldFile::Mode::WriteLocked, false},
};

TEST(HeldFile, RestoreSucceedsAndTheHolderKeepsItsFile) {
    for (const HeldCase& held : kCases) {
        SCOPED_TRACE(std::string(held.file) + (held.mode == HeldFile::Mode::Read
                                                   ? " held for reading"
                                                   : " held for writing, locked"));
        ScratchDir player(ScratchDir::Layout::Player);
        player.Write("Music/a.mp3");
        player.Write("Music/b.mp3");
        player.Write("top.mp3");
        ASSERT_EQ(RunProgram({CliPath(), "restore", player.Path()}).out, kDone);
        const std::string written = ReadFileBytes(player / (kDb + held.file));

        // What the holder has open is recognisably the old file.
        const std::string old = "old " + std::string(held.file) + " the holder opened";
        player.Write(kDb + held.file, old);
        HeldFile holder(player / (kDb + held.file), held.mode);
        ASSERT_TRUE(holder.Holding());

        const ProgramResult restore = RunProgram({CliPath(), "restore", player.Path()});
        EXPECT_EQ(restore.exitCode, 0) << restore.err;
        EXPECT_EQ(restore.out, kDone);

        const std::string seen = holder.Release();
        const std::string expectedSeen =
            held.mode == HeldFile::Mode::Read ? old : HeldFile::kMark + old.substr(4);
        EXPECT_EQ(seen, expectedSeen);
        if (held.kept) {
            // The holder's late write went to its own file, not the new one.
            EXPECT_EQ(ReadFileBytes(player / (kDb + held.file)), written);
        } else {
            EXPECT_FALSE(PathExists(player / (kDb + held.file)));
        }
        for (const std::string& name : ListFolder(player / kDb)) {
            EXPECT_EQ(name.find(".plumdeck-"), std::string::npos) << name;
        }
    }
}

} // namespace
