// SPDX-License-Identifier: GPL-3.0-or-later
// A restore of a player whose database is already in step writes nothing:
// each file keeps its inode and times. Only what differs from what a restore
// writes is replaced, and with the very bytes a first restore writes.
#include "core/restoreoptions.h"
#include "tests/core/restorerun.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using List = std::vector<std::string>;

const std::string kDb = "iPod_Control/iTunes/";
const List kFiles = {"iTunesControl", "iTunesDB", "iTunesPlaylists", "iTunesPodcasts",
                     "iTunesPrefs",   "iTunesSD", "winPrefs"};

struct Identity {
    ino_t inode = 0;
    std::int64_t modified = 0; // ns
    std::int64_t changed = 0;  // ns
    bool operator==(const Identity&) const = default;
};

std::map<std::string, Identity> Identities(const ScratchDir& player) {
    std::map<std::string, Identity> identities;
    for (const std::string& name : kFiles) {
        struct stat st {};
        if (::lstat((player / (kDb + name)).c_str(), &st) == 0) {
            identities[name] = {st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                                st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
        }
    }
    return identities;
}

std::map<std::string, std::string> Contents(const ScratchDir& player) {
    std::map<std::string, std::string> contents;
    for (const std::string& name : kFiles) {
        contents[name] = ReadFileBytes(player / (kDb + name));
    }
    return contents;
}

void MakePlayer(const ScratchDir& player) {
    for (const char* song : {"top.mp3", "Music/a.mp3", "Music/b.mp3", "Music/Deep/c.mp3"}) {
        player.Write(song);
    }
}

TEST(RepeatRestore, APlayerInStepKeepsEveryFileAsItIs) {
    ScratchDir player(ScratchDir::Layout::Player);
    MakePlayer(player);
    ASSERT_TRUE(RunRestore(player).result);
    const auto identities = Identities(player);
    const auto contents = Contents(player);
    ASSERT_EQ(identities.size(), kFiles.size());
    for (int run = 0; run < 3; ++run) {
        const RestoreRun again = RunRestore(player);
        EXPECT_TRUE(again.result);
        EXPECT_EQ(again.lines, List{});
        EXPECT_EQ(Identities(player), identities) << "run " << run;
        EXPECT_EQ(Contents(player), contents);
        EXPECT_EQ(ListFolder(player / kDb), kFiles);
    }
}

// State files go as ever; the files that hold their bytes stay.
TEST(RepeatRestore, StateFilesGoTheRestStays) {
    ScratchDir player(ScratchDir::Layout::Player);
    MakePlayer(player);
    ASSERT_TRUE(RunRestore(player).result);
    const auto identities = Identities(player);
    for (const char* state : {"iTunesPState", "iTunesStats", "iTunesShuffle"}) {
        player.Write(kDb + state, "played since");
    }
    ASSERT_TRUE(RunRestore(player).result);
    EXPECT_EQ(Identities(player), identities);
    EXPECT_EQ(ListFolder(player / kDb), kFiles);
}

// Each way a file can stop holding what a restore writes: that file, and it
// alone, is replaced with the bytes of a first restore.
TEST(RepeatRestore, OnlyWhatDiffersIsReplaced) {
    const auto changeByte = [](const ScratchDir& p, const std::string& name, std::size_t at) {
        std::string bytes = ReadFileBytes(p / (kDb + name));
        bytes[at] = static_cast<char>(bytes[at] ^ 1);
        p.Write(kDb + name, bytes);
    };
    const struct {
        const char* what;
        const char* file;
        std::function<void(const ScratchDir&)> change;
    } cases[] = {
        {"a byte of iTunesControl", "iTunesControl",
         [&](const ScratchDir& p) { changeByte(p, "iTunesControl", 200000); }},
        {"the last byte of iTunesDB", "iTunesDB",
         [&](const ScratchDir& p) { changeByte(p, "iTunesDB", 2999); }},
        {"iTunesPrefs cut short", "iTunesPrefs",
         [](const ScratchDir& p) {
             ASSERT_EQ(::truncate((p / (kDb + "iTunesPrefs")).c_str(), 100), 0);
         }},
        {"winPrefs longer", "winPrefs",
         [](const ScratchDir& p) {
             p.Write(kDb + "winPrefs", ReadFileBytes(p / (kDb + "winPrefs")) + "x");
         }},
        {"iTunesPlaylists not empty", "iTunesPlaylists",
         [](const ScratchDir& p) { p.Write(kDb + "iTunesPlaylists", "lists"); }},
        {"iTunesPodcasts missing", "iTunesPodcasts",
         [](const ScratchDir& p) {
             ASSERT_EQ(::unlink((p / (kDb + "iTunesPodcasts")).c_str()), 0);
         }},
        {"iTunesDB not a plain file, so not read", "iTunesDB",
         [](const ScratchDir& p) {
             const std::string path = p / (kDb + "iTunesDB");
             ASSERT_EQ(::unlink(path.c_str()), 0);
             ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
         }},
        {"the song list, a song renamed", "iTunesSD",
         [](const ScratchDir& p) {
             ASSERT_EQ(::rename((p / "Music/Deep/c.mp3").c_str(), (p / "Music/Deep/d.mp3").c_str()),
                       0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir player(ScratchDir::Layout::Player);
        MakePlayer(player);
        ASSERT_TRUE(RunRestore(player).result);
        const auto contents = Contents(player);
        c.change(player);
        const auto before = Identities(player);
        const RestoreRun run = RunRestore(player);
        EXPECT_TRUE(run.result);
        EXPECT_EQ(run.lines, List{});
        const auto after = Identities(player);
        ASSERT_EQ(after.size(), kFiles.size());
        for (const std::string& name : kFiles) {
            if (name == c.file) {
                EXPECT_TRUE(!before.contains(name) || after.at(name).inode != before.at(name).inode)
                    << name << " was not replaced";
            } else {
                EXPECT_EQ(after.at(name), before.at(name)) << name << " was replaced";
            }
        }
        if (std::string(c.file) != "iTunesSD") {
            EXPECT_EQ(Contents(player), contents);
        } else {
            EXPECT_NE(ReadFileBytes(player / (kDb + "iTunesSD")), contents.at("iTunesSD"));
            EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesSD")).size(),
                      contents.at("iTunesSD").size());
        }
        EXPECT_EQ(ListFolder(player / kDb), kFiles);
    }
}

// Each file of the database folder, with or without the state files.
std::map<std::string, Identity> FolderIdentities(const ScratchDir& player) {
    std::map<std::string, Identity> identities;
    for (const std::string& name : ListFolder(player / kDb)) {
        struct stat st {};
        if (::lstat((player / (kDb + name)).c_str(), &st) == 0) {
            identities[name] = {st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                                st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
        }
    }
    return identities;
}

bool RestoreKeepingState(const ScratchDir& player) {
    CollectLog log;
    RestoreOptions options;
    options.keepState = true;
    CTrackScanner scanner(&log, FindDeviceRoot(player.Path()), options);
    return scanner.Restore() && log.lines.empty();
}

// Little-endian three-byte numbers, as the player writes its state files.
std::string Le24(std::uint32_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
            static_cast<char>((value >> 16) & 0xFF)};
}

// With keep-state, state files that fit a list in step stay as they are
// too: they belong to the new list as they did to the old, so none goes to
// come back with the same bytes. What differs from what the restore writes
// is replaced, that file alone.
TEST(RepeatRestore, KeptStateThatFitsTheListInStepStays) {
    // The four songs of MakePlayer each played once; the second is current,
    // 300 ticks in, at place shufflePlace of the shuffle order.
    std::string stats = Le24(4) + Le24(0);
    for (int k = 0; k < 4; ++k) {
        stats += Le24(18) + Le24(0xFFFFFF) + Le24(0) + Le24(0) + Le24(1) + Le24(0);
    }
    const auto pstate = [](std::uint32_t shufflePlace) {
        return Le24(17) + Le24(shufflePlace) + Le24(1) + Le24(0) + Le24(300) + Le24(0) + Le24(0);
    };
    const struct {
        const char* what;
        std::string pstate;
        bool shuffled;       // the player left an iTunesShuffle
        std::string changed; // the one file replaced or removed, if any
    } cases[] = {
        {"as a restore keeping state left it", pstate(0), false, ""},
        {"beside an old shuffle order", pstate(0), true, "iTunesShuffle"},
        {"at a place in the shuffle order", pstate(3), false, "iTunesPState"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir player(ScratchDir::Layout::Player);
        MakePlayer(player);
        ASSERT_TRUE(RunRestore(player).result);
        player.Write(kDb + "iTunesStats", stats);
        player.Write(kDb + "iTunesPState", c.pstate);
        if (c.shuffled) {
            player.Write(kDb + "iTunesShuffle", "an old shuffle order");
        }
        const auto before = FolderIdentities(player);
        ASSERT_TRUE(RestoreKeepingState(player));
        const auto after = FolderIdentities(player);
        for (const auto& [name, identity] : before) {
            if (name == c.changed) {
                EXPECT_TRUE(!after.contains(name) || after.at(name) != identity) << name;
            } else {
                ASSERT_TRUE(after.contains(name)) << name << " was removed";
                EXPECT_EQ(after.at(name), identity) << name << " was replaced";
            }
        }
        EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesStats")), stats);
        EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesPState")), pstate(0));
        EXPECT_FALSE(PathExists(player / (kDb + "iTunesShuffle")));
    }
}

} // namespace
