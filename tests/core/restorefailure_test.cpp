// SPDX-License-Identifier: GPL-3.0-or-later
// Restores that cannot be done say why; a medium that refuses a new file is a
// write error; restores of one player take turns and clear what killed ones
// left behind.

#include "ops/trackscanner.h"
#include "platform/file.h"
#include "platform/folderlock.h"
#include "platform/rootpin.h"
#include "platform/tempname.h"
#include "restore/restoreturn.h"
#include "scan/deviceroot.h"
#include "tests/core/collectlog.h"
#include "tests/core/restorerun.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using List = std::vector<std::string>;

const std::string kDb = "iPod_Control/iTunes/";
const std::string kDone = "Done. Plugoff player and enjoy listening to your music.";
// The space at the end is part of the printed line, and the outputs are compared exactly.
const std::string kFailed = "Action failed. :( ";

class RestoreOnMount : public testing::Test {
protected:
    void SetUp() override {
        // A skip raised in SetUp keeps the test body from running. Being root is not enough by
        // itself, since a container may still forbid unshare, so that is tried as well.
        if (!IsRoot() || RunShell("unshare -m true").exitCode != 0) {
            GTEST_SKIP() << "needs root for private tmpfs mounts (unshare -m)";
        }
    }
    // The scenario's output, and the mount point it printed first.
    static ProgramResult Scenario(const char* name, std::string& root) {
        ProgramResult result =
            RunProgram({std::string(PLUMDECK_TEST_SCRIPTS) + "/guard_mounts.sh", name, CliPath()});
        // For "root=/t/p" and a newline, end is 9 and substr(5, 4) gives "/t/p". Output that
        // starts otherwise gives an empty root; the tests check the exit code first, so the
        // script's own error text is shown.
        const std::size_t end = result.out.find('\n');
        root = result.out.starts_with("root=") ? result.out.substr(5, end - 5) : "";
        return result;
    }
};

// Read-only: the song list, a state file, and the database folder itself.
TEST_F(RestoreOnMount, AReadOnlyPlayerSaysWhichFileAndWhy) {
    std::string root;
    const ProgramResult result = Scenario("readonly", root);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The result line on stdout, the reason before it on stderr.
    const std::string failed = "exit=1\nout: " + kFailed + "\n";
    // Three sections, each ending with exit code 1. A song list that cannot be written and a
    // folder that cannot be created give one reason line each; a state file that stays gives its
    // reason and then the general line about the db directory.
    EXPECT_EQ(result.out,
              "root=" + root + "\n--list\n" + failed + "err: Cannot write " + root + "/" + kDb +
                  "iTunesSD: Read-only file system\nfiles=unchanged\n" + "--state\n" + failed +
                  "err: Cannot remove " + root + "/" + kDb +
                  "iTunesPState: Read-only file system\n"
                  "err: Cannot restore db directory. Might be damaged or access denied.\n"
                  "files=unchanged\n" +
                  "--fresh\n" + failed + "err: Cannot create " + root +
                  "/iPod_Control/iTunes: Read-only file system\n");
}

TEST_F(RestoreOnMount, NoFreeInodeIsAWriteErrorNamingTheFile) {
    std::string root;
    const ProgramResult result = Scenario("noinode", root);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The exit code is 2 here, against 1 for a read-only player, and the message carries the
    // program's name. leftover=0 asks that the failed attempt leaves no temporary file.
    EXPECT_EQ(result.out, "root=" + root + "\nexit=2\nerr: plumdeck-cli: cannot write " + root +
                              "/" + kDb +
                              "iTunesControl: No space left on device\nfiles=unchanged\n"
                              "leftover=0\n");
}

// Files that already hold the right bytes must not be rewritten. Replacing them by way of a new
// file would need an inode and fail here, as in the scenario before.
TEST_F(RestoreOnMount, APlayerInStepNeedsNoNewFileNotEvenWithoutAFreeInode) {
    std::string root;
    const ProgramResult result = Scenario("noinode-same", root);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "root=" + root + "\nexit=0\nout: " + kDone +
                              "\nfiles=unchanged\nleftover=0\n");
}

// Why a file could not be opened decides whether a restore may pass it over:
// a target that cannot be written at all is skipped, a medium that refuses
// the new file is a write error (see RestoreOnMount for the full disk).
TEST(OpenFailure, TellsATargetThatCannotBeWrittenFromARefusal) {
    ScratchDir player(ScratchDir::Layout::Player);
    ScratchDir outside;
    player.Write(kDb + "readonly", "old");
    ::chmod((player / (kDb + "readonly")).c_str(), 0444);
    player.MakeFolder(kDb + "folder");
    ASSERT_EQ(::symlink(outside.Path().c_str(), (player / "iPod_Control/linked").c_str()), 0);
    // An empty reason means that the text is not compared, for the case where the kernel may
    // answer in two ways. The last path is absolute and its folder exists, so an ordinary open
    // would create the file; opened through the pin it must be unreachable.
    const struct {
        std::string path;
        CFile::OpenFailure failure;
        std::string reason;
    } cases[] = {
        {kDb + "readonly", CFile::OpenFailure::ReadOnly, "Permission denied"},
        {kDb + "folder", CFile::OpenFailure::Unreachable, "Is a directory"},
        {"iPod_Control/missing/file", CFile::OpenFailure::Unreachable, "No such file or directory"},
        // ELOOP or ENOTDIR, as the kernel has it
        {"iPod_Control/linked/file", CFile::OpenFailure::Unreachable, ""},
        {outside / "file", CFile::OpenFailure::Unreachable, "No such file or directory"},
    };
    const RootPin pin(player.Path());
    for (const auto& c : cases) {
        // A new object for each case, so that no failure or reason can carry over from the one
        // before.
        CFile file;
        EXPECT_FALSE(file.Open(pin, c.path, CFile::modeCreate | CFile::modeWrite)) << c.path;
        EXPECT_EQ(file.LastOpenFailure(), c.failure) << c.path;
        if (!c.reason.empty()) {
            EXPECT_EQ(file.LastOpenReason(), c.reason) << c.path;
        }
    }
    CFile file;
    // The counterpart to the refusals: with the same pin and mode, a new name in a real folder
    // opens and reports no failure.
    ASSERT_TRUE(file.Open(pin, kDb + "new", CFile::modeCreate | CFile::modeWrite));
    EXPECT_EQ(file.LastOpenFailure(), CFile::OpenFailure::None);
    file.Close();
    // Neither the path through the link nor the absolute one may have created a file out there.
    EXPECT_EQ(ListFolder(outside.Path()), List{});
}

TEST(TempName, OnlyOurOwnPatternIsTakenForATemporaryFile) {
    EXPECT_EQ(TempNameFor("iTunesSD", 4242, 7), ".iTunesSD.plumdeck-4242-7");
    EXPECT_TRUE(IsTempName(TempNameFor("iTunesSD", 4242, 7)));
    EXPECT_TRUE(IsTempName(".a.plumdeck-1-0"));
    // The name in front may itself look like a temporary one, so the numbers must be read after
    // the last marker, here 3 and 4. After the first marker, the rest would not be two plain
    // numbers.
    EXPECT_TRUE(IsTempName(".iTunes.plumdeck-1-2.plumdeck-3-4"));
    // Each name misses one part of the pattern: the marker, a name before it, the leading dot, the
    // second number, the first number, a clean end, the dash between the numbers, or both numbers.
    for (const char* name :
         {"iTunesSD", ".plumdeck-1-2", "a.plumdeck-1-2", ".a.plumdeck-1-", ".a.plumdeck--1",
          ".a.plumdeck-1-2x", ".a.plumdeck-12", ".a.plumdeck-"}) {
        EXPECT_FALSE(IsTempName(name)) << name;
    }
}

// What interrupted restores left behind goes; anything else of a like name, a
// link or a folder among them, stays, and nothing a link points to is touched.
TEST(RestoreTurn, StaleTemporaryFilesAreRemovedNeverThroughALink) {
    ScratchDir player(ScratchDir::Layout::Player);
    ScratchDir outside;
    player.Write("a.mp3");
    outside.Write("precious", "do not touch");
    // Bait for a clean-up that follows the folder link made below: its name fits the pattern, so
    // it would be deleted.
    outside.Write(".iTunesDB.plumdeck-7-7", "named like ours, but not on the player");
    const List stale = {".iTunesDB.plumdeck-4242-7", ".iTunesControl.plumdeck-1-0",
                        ".winPrefs.plumdeck-99999-12"};
    for (const std::string& name : stale) {
        player.Write(kDb + name, std::string(1000, 'x'));
    }
    // Near misses that must survive with their content: a first number that is not one, two names
    // without the leading dot, and one with no second number.
    const List others = {".iTunesDB.plumdeck-x-1", "notes.plumdeck-1-2", ".iTunesSD.plumdeck-1",
                         "iTunesDB.plumdeck-1-2"};
    for (const std::string& name : others) {
        player.Write(kDb + name, "not ours");
    }
    // Here the name fits and only the kind of entry is wrong: a link to a file, a link to a folder
    // and, further down, a real folder. The name alone must not decide the removal.
    ASSERT_EQ(::symlink((outside / "precious").c_str(),
                        (player / (kDb + ".iTunesSD.plumdeck-5-5")).c_str()),
              0);
    ASSERT_EQ(
        ::symlink(outside.Path().c_str(), (player / (kDb + ".iTunesDB.plumdeck-8-8")).c_str()), 0);
    player.MakeFolder(kDb + ".iTunesPrefs.plumdeck-6-6");

    const RestoreRun run = RunRestore(player);
    EXPECT_TRUE(run.result);
    // Clearing up is silent, both for what it removes and for the entries it leaves alone.
    EXPECT_TRUE(run.lines.empty());
    for (const std::string& name : stale) {
        EXPECT_FALSE(PathExists(player / (kDb + name))) << name;
    }
    for (const std::string& name : others) {
        EXPECT_EQ(ReadFileBytes(player / (kDb + name)), "not ours") << name;
    }
    for (const char* name :
         {".iTunesSD.plumdeck-5-5", ".iTunesDB.plumdeck-8-8", ".iTunesPrefs.plumdeck-6-6"}) {
        EXPECT_TRUE(PathExists(player / (kDb + name))) << name;
    }
    EXPECT_EQ(ListFolder(outside.Path()), (List{".iTunesDB.plumdeck-7-7", "precious"}));
    EXPECT_EQ(ReadFileBytes(outside / "precious"), "do not touch");

    // A database folder that is a link is not entered, not even to clean up.
    ScratchDir linked(ScratchDir::Layout::Player);
    linked.Write("a.mp3");
    // Added only now, because the listing of the outside folder above expects exactly two entries.
    outside.Write("iTunes/.iTunesDB.plumdeck-9-9", "outside");
    ASSERT_EQ(::symlink((outside / "iTunes").c_str(), (linked / "iPod_Control/iTunes").c_str()), 0);
    EXPECT_FALSE(RunRestore(linked).result);
    EXPECT_EQ(ReadFileBytes(outside / "iTunes/.iTunesDB.plumdeck-9-9"), "outside");
}

// A log that a test thread can wait on, with a deadline.
class WatchedLog final : public LogSink {
public:
    // Runs on the restoring thread while the test thread waits or reads, so the line is added
    // under the mutex before the waiter is woken.
    void AppendLine(std::string text) override {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_lines.push_back(std::move(text));
        m_changed.notify_all();
    }
    // The lines are searched before the first wait, so one that arrived before this call is not
    // missed. The result is false if the limit passes without it.
    bool WaitFor(const std::string& line, std::chrono::seconds limit) {
        std::unique_lock<std::mutex> hold(m_mutex);
        return m_changed.wait_for(hold, limit, [&] {
            return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
        });
    }
    // Returns a copy made under the mutex, so the caller can compare it while another thread is
    // still appending.
    List Lines() {
        const std::lock_guard<std::mutex> hold(m_mutex);
        return m_lines;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    List m_lines;
};

TEST(RestoreTurn, ASecondRestoreWaitsForTheFirstWithALine) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("a.mp3");
    player.MakeFolder(kDb);
    const RootPin pin(player.Path());
    // Kept behind a pointer so that the lock can be let go in the middle of the test, not only at
    // the end of the scope.
    auto other = std::make_unique<FolderLock>(pin, "iPod_Control/iTunes");
    ASSERT_EQ(other->GetState(), FolderLock::State::Held);

    WatchedLog log;
    // A plain bool is enough: the thread writes it, and it is read only after join, which orders
    // the two.
    bool restored = false;
    std::thread restore([&] {
        CTrackScanner scanner(&log, FindDeviceRoot(player.Path()));
        restored = scanner.Restore();
    });
    // The outcome is stored and checked after join. An ASSERT failing here would leave the
    // function with the thread still joinable, and its destructor would then end the whole
    // program.
    const bool waited = log.WaitFor(kWaitingForRestoreLine, std::chrono::seconds(60));
    // Looked up while the lock is still held; after the reset the restore may write iTunesSD at
    // any moment.
    const bool wroteMeanwhile = PathExists(player / (kDb + "iTunesSD"));
    // This must come before join, or the test would sit waiting for a restore that is itself
    // waiting for this lock.
    other.reset();
    restore.join();
    EXPECT_TRUE(waited);
    EXPECT_FALSE(wroteMeanwhile) << "nothing is written while the other restore holds the folder";
    EXPECT_TRUE(restored);
    EXPECT_EQ(log.Lines(), List{kWaitingForRestoreLine});
    EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesSD")).size(), 18u + 558u);
}

TEST(RestoreTurn, GivesUpWhenTheOtherDoesNotFinishAndChangesNothing) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.MakeFolder(kDb);
    // The name fits the pattern, so a restore that has its turn would clear it away. Without the
    // turn it may be in use by the holder, hence clearing up has to wait until the lock is taken.
    player.Write(kDb + ".iTunesDB.plumdeck-1-1", "maybe the other one's");
    const RootPin pin(player.Path());
    const FolderLock other(pin, "iPod_Control/iTunes");
    ASSERT_EQ(other.GetState(), FolderLock::State::Held);
    CollectLog log;
    const RestoreTurn turn(pin, "iPod_Control/iTunes", log, std::chrono::milliseconds(100));
    EXPECT_FALSE(turn.Taken());
    // The limit of 100 ms is reported as 1 second, so the message rounds a part of a second up and
    // does not speak of 0 seconds.
    EXPECT_EQ(log.lines, (List{kWaitingForRestoreLine,
                               "Another restore of this player did not finish within 1 second: "
                               "nothing was changed."}));
    EXPECT_TRUE(PathExists(player / (kDb + ".iTunesDB.plumdeck-1-1")));
}

// Twenty restores of one player started at once: each waits its turn, none
// fails for another's sake, and the player ends as one restore leaves it.
TEST(RestoreTurn, TwentyRestoresAtOnceAllSucceed) {
    ScratchDir player(ScratchDir::Layout::Player, ScratchDir::Medium::TmpfsIfRoot);
    player.Write("Music/one.mp3");
    player.Write("two.mp3");
    for (const char* state : {"iTunesPState", "iTunesStats", "iTunesShuffle"}) {
        player.Write(kDb + state, "state");
    }
    // A separate folder, so that the output files do not show up in the player's listing.
    const ScratchDir logs;
    // Each background restore writes its output and exit code to files of its own, so nothing
    // interleaves, and wait holds the summary back until all are done. grep -cv counts the codes
    // other than 0; sort and uniq -c fold equal lines into one with its count, and sed strips the
    // padding before it.
    const ProgramResult result = RunShell(R"sh(
        i=0
        while [ $i -lt 20 ]; do
            ( "$1" restore "$2" > "$3.out.$i" 2>&1; echo $? > "$3.rc.$i" ) &
            i=$((i + 1))
        done
        wait
        echo "failed=$(cat "$3".rc.* | grep -cv '^0$')"
        cat "$3".out.* | sort | uniq -c | sed 's/^ *//'
    )sh",
                                          {CliPath(), player.Path(), logs / "restore"});
    // This is the exit code of the summary pipeline only. A failed restore shows up in the failed=
    // count.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("failed=0\n")) << result.out;
    // Each printed the result line; some first said that they waited.
    const std::string done = "20 " + kDone + "\n";
    EXPECT_TRUE(result.out.ends_with(done)) << result.out;
    // "failed=0" and its newline are 9 characters. What lies between them and the final result
    // line can only be the folded waiting line, which has to sort before "Done." for this to hold.
    const std::string rest = result.out.substr(9, result.out.size() - 9 - done.size());
    if (!rest.empty()) {
        EXPECT_TRUE(rest.ends_with(std::string(" ") + kWaitingForRestoreLine + "\n")) << rest;
    }
    // Six images and the song list: the three state files are gone, and no run has left a
    // temporary file behind.
    EXPECT_EQ(ListFolder(player / kDb),
              (List{"iTunesControl", "iTunesDB", "iTunesPlaylists", "iTunesPodcasts", "iTunesPrefs",
                    "iTunesSD", "winPrefs"}));
    // 18 + 2 * 558 = 1134 bytes, one entry for each song, so twenty runs did not add to each
    // other's list.
    EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesSD")).size(), 18u + 2 * 558u);
}

} // namespace
