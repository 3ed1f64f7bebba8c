// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck-cli eject, restore --eject and wait, against python-dbusmock
// standing in for udisks2 on a private bus.
#include "tests/support/linux/mockudisks.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs the program as a child process and compares its exit status, stdout and stderr with exact
// text, and for ejects also the calls that the mock bus recorded. A test sets up its bus first,
// then its drives and mounts, then runs the program. Commands that end by themselves go through
// RunProgram or RunShell, which hand back the finished result. A wait that must still be pending
// while drives change runs in a Running object, which is polled between the changes.
constexpr const char* kEjected = "The player was ejected: you can unplug it now.\n";
constexpr const char* kDone = "Done. Plugoff player and enjoy listening to your music.\n";
// Given to FailNext together with the error name below. The expected outputs contain this text but
// not the name, so the tests hold the program to passing the service's message on word for word.
constexpr const char* kBusy = "Error unmounting /dev/sdb1: target is busy";
constexpr const char* kBusyError = "org.freedesktop.UDisks2.Error.DeviceBusy";

// plumdeck-cli running in the background, its stdout in a file.
class Running final {
public:
    // Forks; the child points its stdout at the capture file and becomes the program, while the
    // parent returns at once with the pid. Stderr is not redirected. If the program cannot be
    // started, the child leaves through _exit with 127, so it runs no destructors or exit handlers
    // copied from the test process, and EndsWithin reports 127.
    explicit Running(const std::vector<std::string>& args) : m_out(m_capture / "out") {
        m_pid = ::fork();
        if (m_pid == 0) {
            const int out = ::open(m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, 1);
            // These pointers refer to the strings in cli and args, which stay alive until execv
            // replaces the process. The casts are needed because execv takes pointers to non-const
            // char.
            std::vector<char*> argv;
            const std::string cli = CliPath();
            argv.push_back(const_cast<char*>(cli.c_str()));
            for (const std::string& arg : args) {
                argv.push_back(const_cast<char*>(arg.c_str()));
            }
            // execv finds the end of the arguments by this null pointer.
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    // Kills and reaps a child that is still running, so that a failed expectation leaves no
    // process behind. Once EndsWithin has reaped the child, its pid may belong to another process
    // and must not be signalled. The test for a positive pid matters after a failed fork: kill
    // with -1 would signal every process the user may signal.
    ~Running() {
        if (m_pid > 0 && !m_done) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    // A copy would hold the same pid, and both destructors would kill and reap it.
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    // The exit status once it ended within the time; -1 while it runs on.
    int EndsWithin(std::chrono::milliseconds time) {
        // The steady clock keeps the limit right even if the system time is set meanwhile.
        const auto limit = std::chrono::steady_clock::now() + time;
        // The body runs before the limit is tested, so the child is polled at least once even with
        // a time of zero.
        do {
            int status = 0;
            // With WNOHANG this gives 0 while the child runs and its pid just once, when it is
            // reaped. A child ended by a signal also yields -1 below; later calls then find
            // nothing to reap and return -1 after their full time.
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_done = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < limit);
        return -1;
    }
    std::string Out() const { return ReadFileBytes(m_out); }

private:
    // Must stay declared before m_out: members are initialized in this order, and the path in
    // m_out is built from this folder.
    ScratchDir m_capture;
    std::string m_out;
    pid_t m_pid = -1;
    // True once waitpid has reaped the child; from then on m_pid must not be used for signals.
    bool m_done = false;
};

TEST(CliEject, EjectsTheNamedPlayer) {
    MockUdisks udisks;
    const ScratchDir player(ScratchDir::Layout::Player);
    udisks.AddDrive("sdb", "Apple", "iPod", "vfat");
    udisks.Mount("sdb", player.Path());

    const ProgramResult result = RunProgram({CliPath(), "eject", player.Path()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, kEjected);
    EXPECT_EQ(result.err, "");
    // The order counts: the file system on the block device is unmounted before the drive it
    // belongs to is powered off.
    EXPECT_EQ(udisks.Calls(), (std::vector<std::string>{
                                  "Unmount " + MockUdisks::BlockPath("sdb"),
                                  "PowerOff " + MockUdisks::DrivePath("sdb"),
                              }));
}

TEST(CliEject, NotEjectedExitsOneWithTheReason) {
    const ScratchDir player(ScratchDir::Layout::Player);
    {
        MockUdisks udisks;
        udisks.AddDrive("sdb", "Apple", "iPod", "vfat");
        udisks.Mount("sdb", player.Path());
        udisks.FailNext("Unmount", kBusyError, kBusy);
        const ProgramResult busy = RunProgram({CliPath(), "eject", player.Path()});
        EXPECT_EQ(busy.exitCode, 1);
        EXPECT_EQ(busy.out, "");
        EXPECT_EQ(busy.err,
                  std::string("plumdeck-cli: the player could not be ejected: ") + kBusy + "\n");
    }
    // The mock of the block above is gone by now. This bus has no udisks2 on it, so the exit
    // status is the same 1 but the reason differs.
    const PrivateSystemBus noUdisks;
    const ProgramResult alone = RunProgram({CliPath(), "eject", player.Path()});
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_EQ(alone.err, "plumdeck-cli: the player could not be ejected: ejecting needs the "
                         "udisks2 service, which does not answer\n");
}

// The partitions where the system keeps its boot files are never a player:
// eject, named one of them, leaves it mounted, as restore leaves it alone.
// They are made in a private mount namespace; udisks2 says it knows them.
TEST(CliEject, LeavesTheBootPartitionsMounted) {
    if (!IsRoot()) {
        GTEST_SKIP() << "needs root for private mounts (unshare -m)";
    }
    // Being root is not always enough, as in a container without the right to make mounts.
    if (RunShell("unshare -m true").exitCode != 0) {
        GTEST_SKIP() << "unshare -m is not permitted here";
    }
    if (RunShell("test -d /boot").exitCode != 0) {
        GTEST_SKIP() << "no /boot to mount a private tmpfs on";
    }
    for (const std::string boot : {"/boot", "/boot/efi"}) {
        MockUdisks udisks;
        udisks.AddDrive("sda", "ATA", "Disk", "vfat", false, false);
        // This only tells the mock about a mount. The real one is made by the script below, on a
        // tmpfs within its own namespace, so the machine's /boot stays as it is.
        udisks.Mount("sda", boot);
        const ProgramResult result =
            RunShell("exec unshare -m sh -eu -c '"
                     "mount --make-rprivate /\n"
                     "mount -t tmpfs plumdeck-boot /boot\n"
                     "mkdir -p \"$1\"\n"
                     "[ \"$1\" = /boot ] || mount -t tmpfs plumdeck-efi \"$1\"\n"
                     "exec \"$0\" eject \"$1\"\n"
                     "' \"$1\" \"$2\"",
                     {CliPath(), boot});
        EXPECT_EQ(result.exitCode, 1) << boot;
        EXPECT_EQ(result.out, "") << boot;
        EXPECT_EQ(result.err, "plumdeck-cli: " + boot +
                                  " is where the system keeps its boot files, not a player: "
                                  "nothing was ejected\n");
        // The mock lists the partition as mounted, so an empty list of calls shows that the
        // refusal came before any attempt to unmount.
        EXPECT_EQ(udisks.Calls(), std::vector<std::string>{}) << boot;
    }
}

TEST(CliEject, UsageErrors) {
    const ScratchDir player(ScratchDir::Layout::Player);
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"eject", player.Path(), "more"}, "too many arguments"},
        {{"wait", "a", "b"}, "too many arguments"},
        {{"list", "--eject", player.Path()}, "--eject goes with restore only"},
        {{"eject", "--eject", player.Path()}, "--eject goes with restore only"},
        {{"eject", "--no-eject"}, "unrecognized option '--no-eject'"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv = {CliPath()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const ProgramResult result = RunProgram(argv);
        EXPECT_EQ(result.exitCode, 2) << testing::PrintToString(c.args);
        EXPECT_EQ(result.err, "plumdeck-cli: " + c.error +
                                  "\nTry 'plumdeck-cli --help' for more information.\n");
        EXPECT_EQ(result.out, "");
    }
    // A folder that does not exist gives 2, like wrong usage, whereas a player that could not be
    // ejected gives 1.
    const ProgramResult missing = RunProgram({CliPath(), "eject", player / "nowhere"});
    EXPECT_EQ(missing.exitCode, 2);
}

TEST(CliEject, RestoreEjectsOnlyAfterSuccess) {
    MockUdisks udisks;
    ScratchDir player(ScratchDir::Layout::Player);
    const ScratchDir empty(ScratchDir::Layout::Player);
    player.Write("a.mp3");
    udisks.AddDrive("sdb", "Apple", "iPod", "vfat");
    udisks.AddDrive("sdc", "Apple", "iPod", "vfat");
    udisks.Mount("sdb", player.Path());
    udisks.Mount("sdc", empty.Path());

    // This player holds no mp3 file, so the restore itself fails, and the drive must see no call
    // at all.
    const ProgramResult failed = RunProgram({CliPath(), "restore", "--eject", empty.Path()});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.out, "Action failed. :( \n");
    EXPECT_EQ(failed.err, "no mp3 files found\n");
    EXPECT_EQ(udisks.Calls(), std::vector<std::string>{});

    udisks.FailNext("Unmount", kBusyError, kBusy);
    const ProgramResult busy = RunProgram({CliPath(), "restore", player.Path(), "--eject"});
    // The restore succeeded and says so, yet the status is 1 because the eject that was asked for
    // failed.
    EXPECT_EQ(busy.exitCode, 1);
    EXPECT_EQ(busy.out, std::string(kDone) + "The player could not be ejected (" + kBusy +
                            "): eject it before you unplug it.\n");

    // The option is accepted before the command too; the runs above give it before and after the
    // path.
    const ProgramResult done = RunProgram({CliPath(), "--eject", "restore", player.Path()});
    EXPECT_EQ(done.exitCode, 0) << done.err;
    EXPECT_EQ(done.out, std::string(kDone) + kEjected);
    EXPECT_EQ(udisks.Calls().back(), "PowerOff " + MockUdisks::DrivePath("sdb"));

    const ProgramResult kept = RunProgram({CliPath(), "restore", empty.Path()});
    EXPECT_EQ(kept.exitCode, 1);
}

TEST(CliWait, PrintsThePlayerOnceItIsPluggedIn) {
    MockUdisks udisks;
    const ScratchDir stick;
    const ScratchDir player(ScratchDir::Layout::Player);
    // Started before any drive exists, so the player can only be found through a later change.
    Running waiting({"wait"});
    EXPECT_EQ(waiting.EndsWithin(std::chrono::milliseconds(300)), -1) << "nothing is plugged in";

    udisks.AddDrive("sdb", "Generic", "Flash Disk", "vfat");
    udisks.Mount("sdb", stick.Path());
    EXPECT_EQ(waiting.EndsWithin(std::chrono::milliseconds(300)), -1) << "a drive, no player";

    // Same vendor and model as the stick before it: only the contents of the mounted folder make
    // this one a player.
    udisks.AddDrive("sdc", "Generic", "Flash Disk", "vfat");
    udisks.Mount("sdc", player.Path());
    EXPECT_EQ(waiting.EndsWithin(std::chrono::seconds(20)), 0);
    EXPECT_EQ(waiting.Out(), player.Path() + "\n");
}

TEST(CliWait, NamedWaitsForThatPlayerAndAMountedOneAnswersAtOnce) {
    MockUdisks udisks;
    const ScratchDir first(ScratchDir::Layout::Player);
    const ScratchDir second(ScratchDir::Layout::Player);
    udisks.AddDrive("sdb", "Apple", "iPod", "vfat");
    udisks.Mount("sdb", first.Path());

    const ProgramResult now = RunProgram({CliPath(), "wait"});
    EXPECT_EQ(now.exitCode, 0);
    EXPECT_EQ(now.out, first.Path() + "\n");

    Running waiting({"wait", second.Path()});
    // The first player is still mounted, but it must not satisfy a wait that names another folder.
    EXPECT_EQ(waiting.EndsWithin(std::chrono::milliseconds(300)), -1);
    udisks.AddDrive("sdc", "Apple", "iPod", "vfat");
    udisks.Mount("sdc", second.Path());
    EXPECT_EQ(waiting.EndsWithin(std::chrono::seconds(20)), 0);
    EXPECT_EQ(waiting.Out(), second.Path() + "\n");
}

// udisks2 busy with a drive: every answer about its objects is followed by
// a change, the last of them the player's mount. However many come, wait
// looks again after each and prints the player.
TEST(CliWait, SeesAPlayerMountedWhileUdisksIsBusyWithChanges) {
    // Each round has a fresh mock, and the player is not mounted when wait starts. With 9, for
    // instance, the mount comes only after nine answers, so a program that looked again just once
    // or twice would run into the 20 seconds.
    for (const unsigned answers : {1u, 2u, 9u}) {
        SCOPED_TRACE(std::to_string(answers) + " answers");
        MockUdisks udisks;
        const ScratchDir player(ScratchDir::Layout::Player);
        udisks.AddDrive("sdb", "Apple", "iPod", "vfat");
        udisks.MountAfterAnswers("sdb", player.Path(), answers);
        Running waiting({"wait"});
        EXPECT_EQ(waiting.EndsWithin(std::chrono::seconds(20)), 0);
        EXPECT_EQ(waiting.Out(), player.Path() + "\n");
    }
}

} // namespace

namespace {

// Without udisks2 the mount table tells: a player folder bound onto an empty
// one, in a private mount namespace, is what wait waits for. So it does once
// the bus that wait started on goes away: udisks2 tells nothing more then.
TEST(CliWait, WithoutUdisksTheMountTableTells) {
    if (!IsRoot()) {
        GTEST_SKIP() << "needs root for private mounts (unshare -m)";
    }
    if (RunShell("unshare -m true").exitCode != 0) {
        GTEST_SKIP() << "unshare -m is not permitted here";
    }
    for (const bool busGoes : {false, true}) {
        SCOPED_TRACE(busGoes ? "udisks2 until the bus goes" : "a bus without udisks2");
        // Held by the base type so that both cases share the script. It must outlive the run,
        // since the script reads its log and, in the second case, kills its daemon.
        std::unique_ptr<PrivateSystemBus> bus =
            busGoes ? std::make_unique<MockUdisks>() : std::make_unique<PrivateSystemBus>();
        ScratchDir staged(ScratchDir::Layout::Player);
        // A plain folder that becomes a player only when the staged one is bound over it, so wait
        // cannot answer before that mount.
        const ScratchDir target;
        const ScratchDir capture;
        // With udisks2 there, the bus goes once wait has asked for its drives
        // twice (at the start, then for the players) and so watches it.
        const ProgramResult run = RunShell(
            "exec unshare -m sh -eu -c '"
            "mount --make-rprivate /\n"
            "timeout 20 \"$0\" wait \"$2\" >\"$3/out\" & waiting=$!\n"
            "if [ -n \"$4\" ]; then\n"
            "  timeout 20 sh -c \"until [ \\$(grep -c \\\" GetManagedObjects\\$\\\" \\\"\\$0\\\") "
            "-ge 2 ]; do sleep 0.05; done\" \"$5\"\n"
            "  kill \"$4\"\n"
            "fi\n"
            "sleep 0.5\n"
            "kill -0 $waiting\n" // still waiting: nothing is mounted there yet
            "mount --bind \"$1\" \"$2\"\n"
            "wait $waiting\n"
            "' \"$1\" \"$2\" \"$3\" \"$4\" \"$5\" \"$6\"",
            {CliPath(), staged.Path(), target.Path(), capture.Path(),
             busGoes ? std::to_string(bus->DaemonPid()) : "", bus->LogPath()});
        // The shell runs with -e, so this also fails if wait had ended before the mount, as kill
        // -0 then finds no process, or if timeout stopped it after 20 seconds. With no daemon pid
        // given, the script skips the kill.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(ReadFileBytes(capture / "out"), target.Path() + "\n");
    }
}

} // namespace
