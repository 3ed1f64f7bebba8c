// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck-cli restore killed, or refused by the system, at every step: at the
// Nth call of each system call that reads, writes, flushes, renames or
// removes, for every N the restore makes (strace's fault injection). Whatever
// the step, each database file is left whole, old or new, never torn or
// missing; and the next restore brings the player into step with nothing
// left behind. The restore has every kind of work to do: an image that
// differs, one that already holds its bytes, a state file to remove and a
// song list that changed at its end.
#include "tests/soak/procstats.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using Files = std::map<std::string, std::string>; // name -> bytes

const std::string kDb = "iPod_Control/iTunes/";
const std::vector<std::string> kNames = {"iTunesControl",  "iTunesDB",    "iTunesPlaylists",
                                         "iTunesPodcasts", "iTunesPrefs", "iTunesSD",
                                         "winPrefs",       "iTunesPState"};

Files FilesOf(const ScratchDir& player) {
    Files files;
    for (const std::string& name : kNames) {
        if (PathExists(player / (kDb + name))) {
            files[name] = ReadFileBytes(player / (kDb + name));
        }
    }
    return files;
}

void Restore(const ScratchDir& player) {
    ASSERT_EQ(RunProgram({CliPath(), "restore", player.Path()}).exitCode, 0);
}

// The player as the restore finds it: restored once, then a song renamed
// (the last in the list), a byte of iTunesControl changed, and a state file.
void MakeOld(const ScratchDir& player) {
    for (const char* song : {"top.mp3", "Music/a.mp3", "Music/b.mp3", "Music/z.mp3"}) {
        player.Write(song);
    }
    ASSERT_NO_FATAL_FAILURE(Restore(player));
    ASSERT_EQ(RunShell("mv \"$1/Music/z.mp3\" \"$1/Music/y.mp3\"", {player.Path()}).exitCode, 0);
    std::string control = ReadFileBytes(player / (kDb + "iTunesControl"));
    control[100000] = static_cast<char>(control[100000] ^ 1);
    player.Write(kDb + "iTunesControl", control);
    player.Write(kDb + "iTunesPState", "played");
}

// Puts the old files back (the song rename stays) and takes away whatever
// else a killed restore left in the folder.
void Reset(const ScratchDir& player, const Files& old) {
    ASSERT_EQ(RunShell("rm -rf \"$1/iPod_Control/iTunes\" && mkdir \"$1/iPod_Control/iTunes\"",
                       {player.Path()})
                  .exitCode,
              0);
    for (const auto& [name, bytes] : old) {
        player.Write(kDb + name, bytes);
    }
}

// A song list whose header's count is the number of entries it holds.
bool WholeSongList(const std::string& bytes) {
    if (bytes.size() < 18) {
        return false;
    }
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    const std::size_t count = (std::size_t{byte(0)} << 16) | (std::size_t{byte(1)} << 8) | byte(2);
    return count > 0 && bytes.size() == 18 + 558 * count;
}

struct Step {
    std::string how; // strace's inject action
    std::string call;
};

TEST(KillAtEveryStep, EachFileIsOldOrNewAndTheNextRestoreMendsIt) {
    if (RunShell("strace -V").exitCode != 0) {
        GTEST_SKIP() << "strace is not installed (scripts/deps.sh installs it)";
    }
    ScratchDir player(ScratchDir::Layout::Player, ScratchDir::Medium::TmpfsIfRoot);
    ASSERT_NO_FATAL_FAILURE(MakeOld(player));
    const Files old = FilesOf(player);
    ASSERT_NO_FATAL_FAILURE(Restore(player));
    const Files fresh = FilesOf(player);
    ASSERT_EQ(fresh.count("iTunesPState"), 0u);
    ASSERT_NE(fresh.at("iTunesSD"), old.at("iTunesSD"));
    ASSERT_EQ(fresh.at("iTunesSD").size(), old.at("iTunesSD").size());

    const ScratchDir logs;
    const std::string log = logs / "strace";
    std::vector<Step> steps;
    // Under AddressSanitizer the refusals would hit the sanitizer's own
    // start-up reads; the kills are the same there.
    const std::vector<const char*> hows =
        UnderAddressSanitizer()
            ? std::vector<const char*>{"signal=KILL"}
            : std::vector<const char*>{"signal=KILL", "error=EIO", "error=ENOSPC"};
    for (const char* how : hows) {
        for (const char* call :
             {"openat", "read", "pread64", "write", "fsync", "renameat", "unlinkat", "mkdirat"}) {
            steps.push_back({how, call});
        }
    }
    int stepsHit = 0;
    for (const Step& step : steps) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE(step.how + " at " + step.call + " call " + std::to_string(n));
            ASSERT_NO_FATAL_FAILURE(Reset(player, old));
            const std::string inject =
                "inject=" + step.call + ":" + step.how + ":when=" + std::to_string(n);
            std::vector<std::string> command = {
                "strace", "-f", "-qq", "-o", log, "-e", "trace=" + step.call, "-e", inject};
            if (UnderAddressSanitizer()) {
                // LeakSanitizer cannot run under a tracer.
                const char* options = std::getenv("ASAN_OPTIONS");
                command.insert(command.end(),
                               {"-E", std::string("ASAN_OPTIONS=") + (options ? options : "") +
                                          ":detect_leaks=0"});
            }
            command.insert(command.end(), {CliPath(), "restore", player.Path()});
            const ProgramResult run = RunProgram(command);
            const std::string trace = ReadFileBytes(log);
            const bool hit = trace.find("(INJECTED)") != std::string::npos ||
                             trace.find("killed by SIGKILL") != std::string::npos;
            if (!hit) {
                // The restore made fewer such calls: every step was taken.
                EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
                break;
            }
            ++stepsHit;
            // Refused, it ends by itself (a refusal while the program is
            // loaded ends it before it starts), never by a crash.
            if (step.how != "signal=KILL") {
                EXPECT_GE(run.exitCode, 0) << run.out << run.err;
            }
            const Files left = FilesOf(player);
            for (const std::string& name : kNames) {
                const bool wasThere = old.contains(name);
                const bool isNew = fresh.contains(name);
                if (!left.contains(name)) {
                    EXPECT_TRUE(!wasThere || !isNew) << name << " is missing";
                    continue;
                }
                const std::string& bytes = left.at(name);
                // A refused folder is passed over by the search, so the list
                // may name fewer songs; it is whole all the same.
                const bool wholeList = name == "iTunesSD" && WholeSongList(bytes);
                EXPECT_TRUE((wasThere && bytes == old.at(name)) ||
                            (isNew && bytes == fresh.at(name)) || wholeList)
                    << name << " is torn: " << bytes.size() << " bytes";
            }
            // The next restore mends what this one left.
            ASSERT_NO_FATAL_FAILURE(Restore(player));
            EXPECT_EQ(FilesOf(player), fresh);
            EXPECT_EQ(ListFolder(player / kDb),
                      (std::vector<std::string>{"iTunesControl", "iTunesDB", "iTunesPlaylists",
                                                "iTunesPodcasts", "iTunesPrefs", "iTunesSD",
                                                "winPrefs"}));
            if (HasFatalFailure() || n > 2000) {
                return;
            }
        }
    }
    // The run did reach the restore's steps.
    EXPECT_GT(stepsHit, 100);
}

} // namespace
