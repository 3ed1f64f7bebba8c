// SPDX-License-Identifier: GPL-3.0-or-later
// Restores of one player take turns through a byte-range lock on a hidden
// file in the database folder, removed by the last one to hold it: a second
// lock waits until the first goes, gives up at its deadline, never two hold
// it at once, and a folder reached through a link is never locked (nor given
// a lock file).
#include "platform/folderlock.h"
#include "platform/rootpin.h"
#include "platform/tempname.h"
#include "tests/windows/guardfiles.h"
#include "tests/windows/scratchfolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

namespace {

using namespace std::chrono_literals;
using State = FolderLock::State;

// Each test builds FolderLock objects from a RootPin and a folder path relative to it, then checks
// the state they report, what Wait returns and what the folder lists afterwards. Most tests work
// in a fresh Player; the two link tests at the end use a prepared tree whose path is compiled in.
// Contention is staged within one process, by several lock objects in one thread or by threads
// that get a pointer to a struct on the test's stack, so those threads must end before the results
// are read.
constexpr wchar_t kLockName[] = L".plumdeck-lock";

// Members are initialised in the order declared, so root can use scratch and pin can use root;
// keep that order. The constructor body runs last, so iTunes is made after the pin.
struct Player {
    Player() { EXPECT_TRUE(MakeFolder(scratch.Path() + L"\\iTunes")); }
    ScratchFolder scratch;
    std::string root = PlainPath(scratch.Path());
    std::string folder = "iTunes";
    RootPin pin{root};
};

TEST(WinFolderLock, ASecondLockWaitsForTheFirstAndGivesUpAtItsDeadline) {
    Player player;
    // On the heap so that the test can let go of it while the second lock is still alive.
    auto first = std::make_unique<FolderLock>(player.pin, player.folder);
    ASSERT_EQ(first->GetState(), State::Held);
    EXPECT_TRUE(first->Wait(0ms)) << "a held lock needs no waiting";

    FolderLock second(player.pin, player.folder);
    // Constructing a lock does not wait: it reports Busy at once, and only Wait spends time.
    EXPECT_EQ(second.GetState(), State::Busy);
    // Running out of time leaves the object Busy and still usable: the same one gets the lock
    // below.
    EXPECT_FALSE(second.Wait(30ms));
    EXPECT_EQ(second.GetState(), State::Busy);

    first.reset();
    EXPECT_TRUE(second.Wait(60s));
    EXPECT_EQ(second.GetState(), State::Held);
    // A fresh attempt must find the lock taken, which shows that the second's Held state has a
    // real lock behind it.
    FolderLock third(player.pin, player.folder);
    EXPECT_EQ(third.GetState(), State::Busy) << "the lock passed on, not dropped";
}

TEST(WinFolderLock, AThreadWaitingItsTurnGetsTheLockWhenTheOtherLetsGo) {
    Player player;
    auto holder = std::make_unique<FolderLock>(player.pin, player.folder);
    ASSERT_EQ(holder->GetState(), State::Held);
    HANDLE started = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    struct Waiter {
        const Player* player;
        HANDLE started;
        bool took = false;
    } waiter{&player, started};
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* context) -> DWORD {
            auto& w = *static_cast<Waiter*>(context);
            FolderLock lock(w.player->pin, w.player->folder);
            // Tried before the event is set, while the holder is sure to have the lock. Signalling
            // first would let the test release it too early, and busy could be false.
            const bool busy = lock.GetState() == State::Busy;
            SetEvent(w.started);
            // True only if the first try found the lock taken and the wait then got it, so a lock
            // that was free from the start does not pass.
            w.took = busy && lock.Wait(60s);
            return 0;
        },
        &waiter, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(started, 60000), WAIT_OBJECT_0);
    holder.reset();
    // The thread's end also makes its write to took visible here, so took is read only after this.
    ASSERT_EQ(WaitForSingleObject(thread, 60000), WAIT_OBJECT_0);
    CloseHandle(thread);
    CloseHandle(started);
    EXPECT_TRUE(waiter.took);
}

TEST(WinFolderLock, TheLockFileIsHiddenNoneOfOurTemporaryNamesAndGoesWithTheLock) {
    Player player;
    const std::wstring folder = player.scratch.Path() + L"\\iTunes";
    {
        const FolderLock lock(player.pin, player.folder);
        ASSERT_EQ(lock.GetState(), State::Held);
        const DWORD attributes = GetFileAttributesW((folder + L"\\" + kLockName).c_str());
        ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
        EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
        EXPECT_FALSE(IsTempName(".plumdeck-lock"));
        // Comparing the whole listing also shows that the lock puts no second file in the folder.
        EXPECT_EQ(Names(folder), std::vector<std::string>{".plumdeck-lock"});
    }
    EXPECT_TRUE(Names(folder).empty()) << "nothing left on the player";

    // One left by a restore that was killed serves, and goes with the next.
    ASSERT_TRUE(MakeFile(folder + L"\\" + kLockName));
    {
        // A leftover file holds nobody up: the lock is the byte range, which Windows frees when
        // its process ends, not the file's presence.
        const FolderLock lock(player.pin, player.folder);
        EXPECT_EQ(lock.GetState(), State::Held);
    }
    EXPECT_TRUE(Names(folder).empty());
}

TEST(WinFolderLock, AReadOnlyLockFileStillLocksAndStays) {
    Player player;
    const std::wstring path = player.scratch.Path() + L"\\iTunes\\" + kLockName;
    ASSERT_TRUE(MakeFile(path));
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    {
        const FolderLock first(player.pin, player.folder);
        EXPECT_EQ(first.GetState(), State::Held);
        const FolderLock second(player.pin, player.folder);
        EXPECT_EQ(second.GetState(), State::Busy);
    }
    EXPECT_EQ(Names(player.scratch.Path() + L"\\iTunes"),
              std::vector<std::string>{".plumdeck-lock"});
    // Windows refuses to delete a read-only file, so the attribute is cleared before the scratch
    // folder goes.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Threads that take turns many times over: whoever holds the lock is alone,
// also while the file is removed and made anew between turns.
TEST(WinFolderLock, NeverTwoHoldItAtOnce) {
    Player player;
    constexpr int kThreads = 4;
    constexpr int kTurns = 40;
    struct Shared {
        const Player* player;
        LONG inside = 0;
        LONG overlaps = 0;
        LONG turns = 0;
    } shared{&player};
    HANDLE threads[kThreads] = {};
    for (HANDLE& thread : threads) {
        thread = CreateThread(
            nullptr, 0,
            [](void* context) -> DWORD {
                auto& s = *static_cast<Shared*>(context);
                for (int turn = 0; turn < kTurns; ++turn) {
                    // A new object each turn, destroyed at the end of the loop body, so the file
                    // can vanish and return between turns.
                    FolderLock lock(s.player->pin, s.player->folder);
                    if (!lock.Wait(60s)) {
                        return 1;
                    }
                    // The increment returns the new count: 1 means alone, while a second thread
                    // inside would get 2 and be counted as an overlap.
                    if (InterlockedIncrement(&s.inside) != 1) {
                        InterlockedIncrement(&s.overlaps);
                    }
                    // Offers the processor to another thread while this one is inside, which gives
                    // an overlap more chance to show.
                    SwitchToThread();
                    // Must come before the lock is destroyed; otherwise the next holder could
                    // still count this thread and report a false overlap.
                    InterlockedDecrement(&s.inside);
                    InterlockedIncrement(&s.turns);
                }
                return 0;
            },
            &shared, 0, nullptr);
        ASSERT_NE(thread, nullptr);
    }
    for (HANDLE thread : threads) {
        ASSERT_EQ(WaitForSingleObject(thread, 120000), WAIT_OBJECT_0);
        // Starts as a failure, so an exit code that cannot be read does not pass for success.
        DWORD code = 1;
        GetExitCodeThread(thread, &code);
        EXPECT_EQ(code, 0u) << "a turn that never came";
        CloseHandle(thread);
    }
    EXPECT_EQ(shared.overlaps, 0);
    // 4 threads with 40 turns each make 160; a thread that gave up early would leave fewer.
    EXPECT_EQ(shared.turns, kThreads * kTurns);
    EXPECT_TRUE(Names(player.scratch.Path() + L"\\iTunes").empty());
}

TEST(WinFolderLock, AMissingFolderAFileInItsPlaceOrAFolderForTheLockFileIsNotLocked) {
    Player player;
    EXPECT_EQ(FolderLock(player.pin, "missing").GetState(), State::Unlocked);
    ASSERT_TRUE(MakeFile(player.scratch.Path() + L"\\file"));
    EXPECT_EQ(FolderLock(player.pin, "file").GetState(), State::Unlocked);
    // The refused attempts made neither the missing folder nor a file beside it.
    EXPECT_EQ(Names(player.scratch.Path()), (std::vector<std::string>{"file", "iTunes"}));
    // A folder where the lock file would be: no lock, and no wait for one.
    ASSERT_TRUE(MakeFolder(player.scratch.Path() + L"\\iTunes\\" + kLockName));
    FolderLock blocked(player.pin, player.folder);
    EXPECT_EQ(blocked.GetState(), State::Unlocked);
    EXPECT_FALSE(blocked.Wait(10ms));
    EXPECT_EQ(Names(player.scratch.Path() + L"\\iTunes"),
              std::vector<std::string>{".plumdeck-lock"});
}

TEST(WinFolderLock, AFolderReachedThroughALinkIsNeverLocked) {
    const std::wstring tree = FromUnixPath(PLUMDECK_TEST_GUARD_TREE);
    const std::string root = PlainPath(tree + L"\\linked");
    const RootPin pin(root);
    FolderLock lock(pin, "iPod_Control\\iTunes");
    EXPECT_EQ(lock.GetState(), State::Unlocked);
    EXPECT_FALSE(lock.Wait(10ms));
    // The file listed was there beforehand; a lock file made through the link would appear next to
    // it.
    EXPECT_EQ(Names(tree + L"\\outside\\iTunes"),
              std::vector<std::string>{".iTunesSD.plumdeck-7-1"})
        << "no lock file made off the player";
}

TEST(WinFolderLock, ALinkLeftAtTheLockFilesNameIsNeverFollowed) {
    const std::wstring tree = FromUnixPath(PLUMDECK_TEST_GUARD_TREE);
    const std::string root = PlainPath(tree + L"\\dangling");
    const RootPin pin(root);
    const FolderLock lock(pin, "iPod_Control\\iTunes");
    EXPECT_EQ(lock.GetState(), State::Unlocked) << "no lock, and no wait for one";
    // Creating a file through a dangling link would make its target, so the target's absence is
    // what shows the link was not followed.
    EXPECT_FALSE(Exists(tree + L"\\outside\\nothing")) << "nothing made where the link points";
}

} // namespace
