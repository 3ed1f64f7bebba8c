// SPDX-License-Identifier: GPL-3.0-or-later
// Restores of one player take turns: one that finds the player held waits
// with a line and writes nothing meanwhile; several plumdeck-cli.exe
// processes at once all succeed, and the database folder ends as one
// restore leaves it, without a lock file or a stale temporary file.
#include "core/logsink.h"
#include "core/resultlines.h"
#include "ops/trackscanner.h"
#include "platform/folderlock.h"
#include "platform/rootpin.h"
#include "platform/win32/apipath.h"
#include "restore/restoreturn.h"
#include "scan/deviceroot.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using List = std::vector<std::string>;

// The trailing slash lets a file name be appended directly, as in kDb + "iTunesSD".
const std::string kDb = "iPod_Control/iTunes/";
// Compared with the whole listing, so one leftover lock, temporary or state file is enough to fail
// a test.
const List kDbFiles = {"iTunesControl", "iTunesDB", "iTunesPlaylists", "iTunesPodcasts",
                       "iTunesPrefs",   "iTunesSD", "winPrefs"};

// plumdeck-cli.exe restore PLAYER, started and left to run, with what it
// prints going to a file.
class RestoreProcess final {
public:
    // Any failure here leaves m_process null, which Started() reports; Wait() needs a process that
    // started.
    RestoreProcess(const std::string& player, const std::string& output) : m_output(output) {
        // The TRUE makes the file handle inheritable. The child gets it only because
        // CreateProcessW below is also told to inherit handles.
        SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
        // m_out stays open until the destructor, so the file is shared for reading and writing to
        // let Output() open it meanwhile.
        m_out =
            CreateFileW(ApiPath(output).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (m_out == INVALID_HANDLE_VALUE) {
            return;
        }
        const std::wstring program = Wide(CliPath());
        // CreateProcessW may write into its command line, hence a string of our own passed by
        // data(). The quotes keep a path with spaces one argument.
        std::wstring line = L"\"" + program + L"\" restore \"" + Wide(player) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nullptr;
        startup.hStdOutput = m_out;
        // Errors go to the same file as normal output, so a failed expectation can print both.
        startup.hStdError = m_out;
        PROCESS_INFORMATION process{};
        if (CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                           nullptr, &startup, &process)) {
            CloseHandle(process.hThread);
            m_process = process.hProcess;
        }
    }
    // A process still running is ended and waited for, so that it no longer works in the player's
    // folder when that is cleaned up.
    ~RestoreProcess() {
        if (m_process != nullptr) {
            if (WaitForSingleObject(m_process, 0) != WAIT_OBJECT_0) {
                TerminateProcess(m_process, 1);
                WaitForSingleObject(m_process, 30000);
            }
            CloseHandle(m_process);
        }
        if (m_out != INVALID_HANDLE_VALUE) {
            CloseHandle(m_out);
        }
    }
    RestoreProcess(const RestoreProcess&) = delete;
    RestoreProcess& operator=(const RestoreProcess&) = delete;

    bool Started() const { return m_process != nullptr; }

    // The exit code, or nothing when it did not end within timeoutMs.
    std::optional<DWORD> Wait(DWORD timeoutMs) const {
        DWORD code = 0;
        // The exit code is asked for only after the process has ended; before that Windows would
        // report STILL_ACTIVE as the code.
        if (WaitForSingleObject(m_process, timeoutMs) != WAIT_OBJECT_0 ||
            !GetExitCodeProcess(m_process, &code)) {
            return std::nullopt;
        }
        return code;
    }

    std::string Output() const { return ReadFileBytes(m_output); }

private:
    std::string m_output;
    HANDLE m_out = INVALID_HANDLE_VALUE;
    HANDLE m_process = nullptr;
};

// Keeps the lines of a restore running in another thread and says when
// the waiting line came.
class WatchedLog final : public LogSink {
public:
    // A manual-reset event stays set, so a waiting line that comes before WaitForWaitingLine is
    // called is not missed.
    WatchedLog() : m_waiting(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~WatchedLog() override { CloseHandle(m_waiting); }
    WatchedLog(const WatchedLog&) = delete;
    WatchedLog& operator=(const WatchedLog&) = delete;

    void AppendLine(std::string text) override {
        // Compared first, because the next line moves the text away.
        const bool waiting = text == kWaitingForRestoreLine;
        lines.push_back(std::move(text));
        if (waiting) {
            SetEvent(m_waiting);
        }
    }
    bool WaitForWaitingLine(DWORD timeoutMs) const {
        return WaitForSingleObject(m_waiting, timeoutMs) == WAIT_OBJECT_0;
    }
    // Read only once the restore's thread has ended.
    List lines;

private:
    HANDLE m_waiting;
};

TEST(WinRestoreTurn, ARestoreWaitsWithALineWhileThePlayerIsHeld) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("a.mp3");
    player.MakeFolder(kDb);
    const RootPin pin(player.Path());
    // Held through a pointer so that the test can let go of the player midway, with reset().
    auto other = std::make_unique<FolderLock>(pin, kDb);
    ASSERT_EQ(other->GetState(), FolderLock::State::Held);

    struct Run {
        std::string root;
        WatchedLog log;
        bool restored = false;
    } run;
    run.root = player.Path();
    // The thread works on run through a plain pointer, so run must outlive it, and the test reads
    // restored and lines only after the thread has ended.
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* context) -> DWORD {
            auto& r = *static_cast<Run*>(context);
            CTrackScanner scanner(&r.log, FindDeviceRoot(r.root));
            r.restored = scanner.Restore();
            return 0;
        },
        &run, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // Kept in a variable and checked at the end: a failed assertion here would leave the function
    // while the thread still uses run.
    const bool waited = run.log.WaitForWaitingLine(60000);
    const bool wroteMeanwhile = PathExists(player / (kDb + "iTunesSD"));
    // Released even when no waiting line came, so the thread can go on and end.
    other.reset();
    ASSERT_EQ(WaitForSingleObject(thread, 60000), WAIT_OBJECT_0);
    CloseHandle(thread);
    EXPECT_TRUE(waited);
    EXPECT_FALSE(wroteMeanwhile) << "nothing is written while the player is held";
    EXPECT_TRUE(run.restored);
    // Exactly one line: the wait is announced once, not again at each try.
    EXPECT_EQ(run.log.lines, List{kWaitingForRestoreLine});
    EXPECT_EQ(ListFolder(player / kDb), kDbFiles);
}

TEST(WinRestoreTurn, SixRestoresAtOnceAllSucceedAndLeaveOneRestoresFolder) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("Music/one.mp3");
    player.Write("two.mp3");
    for (const char* state : {"iTunesPState", "iTunesStats", "iTunesShuffle"}) {
        player.Write(kDb + state, "state");
    }
    // Left by a restore that was killed.
    player.Write(kDb + ".iTunesSD.plumdeck-77-0", "half");
    // The output files get a folder of their own, so they never appear on the player.
    const ScratchDir logs;
    // Declared after both folders and so destroyed before them: the processes are gone and their
    // output files closed before the folders are.
    std::vector<std::unique_ptr<RestoreProcess>> restores;
    // All six are started before any is waited for, so that they compete for the player.
    for (int k = 0; k < 6; ++k) {
        restores.push_back(
            std::make_unique<RestoreProcess>(player.Path(), logs / ("out" + std::to_string(k))));
        ASSERT_TRUE(restores.back()->Started());
    }
    for (const auto& restore : restores) {
        EXPECT_EQ(restore->Wait(120000), std::optional<DWORD>(0)) << restore->Output();
        const std::string out = restore->Output();
        EXPECT_TRUE(out.ends_with(std::string(resultlines::kDone) + "\n")) << out;
        // Which restores have to wait depends on timing, so either form is accepted: the closing
        // line alone, or output that begins with the waiting line.
        EXPECT_TRUE(out == std::string(resultlines::kDone) + "\n" ||
                    out.starts_with(std::string(kWaitingForRestoreLine) + "\n"))
            << out;
    }
    EXPECT_EQ(ListFolder(player / kDb), kDbFiles);
    // 18 + 2 * 558 = 1134 bytes for the two songs above, however many restores ran.
    EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesSD")).size(), 18u + 2 * 558u);
}

} // namespace
