// SPDX-License-Identifier: GPL-3.0-or-later
// A thousand restores in a row on the same player, in one process: the same
// bytes every time, and nothing left behind that would add up over a long
// session (descriptors, memory, temporary files).
#include "ops/trackscanner.h"
#include "scan/deviceroot.h"
#include "tests/core/collectlog.h"
#include "tests/soak/procstats.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>
#include <iostream>
#include <map>

namespace {

// Under AddressSanitizer a restore costs about 0.2 s (every image
// byte goes through an instrumented write), so that build runs a fifth of the
// restores to stay within a minute; leaks are then also LeakSanitizer's job.
int Restores() {
    return UnderAddressSanitizer() ? 200 : 1000;
}
constexpr int kWarmUp = 20;
// What the heap in use may differ by after the warm-up: a leak of a single
// song path per restore exceeds it many times over.
constexpr std::size_t kHeapMarginBytes = 16 * 1024;
// What VmRSS may settle by after the warm-up (it moves by whole pages).
constexpr std::size_t kRssMarginKiB = 512;

const std::string kDb = "iPod_Control/iTunes";

using Snapshot = std::map<std::string, std::string>; // name -> bytes

Snapshot SnapshotOf(const std::string& folder) {
    Snapshot files;
    for (const std::string& name : ListFolder(folder)) {
        files[name] = ReadFileBytes(folder + "/" + name);
    }
    return files;
}

bool RestoreOnce(const std::string& player) {
    CollectLog log;
    CTrackScanner scanner(&log, FindDeviceRoot(player));
    return scanner.Restore();
}

TEST(RestoreSoak, AThousandRestoresWriteTheSameBytesAndHoldNothing) {
    ScratchDir player(ScratchDir::Medium::TmpfsIfRoot);
    if (!player.OnTmpfs()) {
        std::cout << "[ note ] not root: running on the disk, each restore waits for fsync\n";
    }
    for (const char* song : {"top.mp3", "Music/b.mp3", "Music/A.MP3", "Music/Deep/x.mp3",
                             "Music/Deep/\xC3\xA9t\xC3\xA9.mp3", "Other/song.Mp3"}) {
        player.Write(song);
    }
    player.Write(kDb + "/iTunesPState", "old state");

    ASSERT_TRUE(RestoreOnce(player.Path()));
    const Snapshot first = SnapshotOf(player / kDb);
    ASSERT_EQ(first.size(), 7u); // six images and iTunesSD, the state file gone
    ASSERT_EQ(first.at("iTunesSD").size(), 18u + 6 * 558);

    const int restores = Restores();
    if (restores < 1000) {
        std::cout << "[ note ] AddressSanitizer build: " << restores
                  << " restores in a row instead of 1000\n";
    }
    std::size_t descriptors = 0;
    std::size_t heapBytes = 0;
    std::size_t rssKiB = 0;
    for (int run = 1; run < restores; ++run) {
        if (run == kWarmUp) {
            descriptors = OpenDescriptorCount();
            heapBytes = HeapInUseBytes();
            rssKiB = ResidentKiB();
        }
        ASSERT_TRUE(RestoreOnce(player.Path())) << "restore " << run + 1;
        ASSERT_EQ(SnapshotOf(player / kDb), first) << "restore " << run + 1;
        if (run > kWarmUp && run % 50 == 0) {
            ASSERT_EQ(OpenDescriptorCount(), descriptors) << "after restore " << run + 1;
        }
    }
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
    const std::size_t heapAfterBytes = HeapInUseBytes();
    const std::size_t rssAfterKiB = ResidentKiB();
    RecordProperty("heap_after_warm_up_bytes", std::to_string(heapBytes));
    RecordProperty("heap_at_end_bytes", std::to_string(heapAfterBytes));
    RecordProperty("rss_after_warm_up_kib", std::to_string(rssKiB));
    RecordProperty("rss_at_end_kib", std::to_string(rssAfterKiB));
    EXPECT_LE(heapAfterBytes, heapBytes + kHeapMarginBytes)
        << "heap in use grew from " << heapBytes << " to " << heapAfterBytes << " bytes";
    if (UnderAddressSanitizer()) {
        std::cout << "[ note ] AddressSanitizer build: VmRSS " << rssKiB << " -> " << rssAfterKiB
                  << " KiB not judged (quarantine and shadow memory stay resident)\n";
    } else {
        EXPECT_LE(rssAfterKiB, rssKiB + kRssMarginKiB)
            << "VmRSS grew from " << rssKiB << " KiB to " << rssAfterKiB << " KiB";
    }
}

} // namespace
