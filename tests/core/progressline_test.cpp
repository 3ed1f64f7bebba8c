// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/progressline.h"
#include "core/activity.h"
#include "tests/support/scratchdir.h"

#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Lets a progress line write to a scratch file in place of a terminal, then reads the bytes back.
// Work counted while the line is alive must show in it and be wiped at the end; a disabled line,
// or one that ends before its delay, must leave the file empty.
TEST(ProgressLine, AppearsAfterTheDelayAndIsWipedAtTheEnd) {
    ScratchDir dir;
    std::FILE* terminal = std::fopen((dir / "tty").c_str(), "w+");
    ASSERT_NE(terminal, nullptr);
    {
        ProgressLine progress(terminal, true, std::chrono::milliseconds(0),
                              std::chrono::milliseconds(5));
        activity::CountFolder();
        activity::CountSongs(2);
        // The line appears at once; give up after a generous while.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The position stays 0 until something is written, so the first output ends the wait.
        while (std::ftell(terminal) == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        progress.Finish();
    }
    // Closing flushes buffered output, so the read by path sees it.
    std::fclose(terminal);
    const std::string shown = ReadFileBytes(dir / "tty");
    EXPECT_NE(shown.find("folders searched"), std::string::npos) << shown;
    // With under four bytes, size() - 4 would wrap round and substr would throw.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown.substr(shown.size() - 4), "\r\033[K");
}

// The disabled line has zero delay, so waiting cannot explain its silence; the enabled one is
// destroyed well before its 60 seconds.
TEST(ProgressLine, ShortOrDisabledWorkShowsNothing) {
    ScratchDir dir;
    std::FILE* terminal = std::fopen((dir / "tty").c_str(), "w+");
    ASSERT_NE(terminal, nullptr);
    { ProgressLine disabled(terminal, false, std::chrono::milliseconds(0)); }
    { ProgressLine quick(terminal, true, std::chrono::seconds(60)); }
    std::fclose(terminal);
    EXPECT_EQ(ReadFileBytes(dir / "tty"), "");
}

} // namespace
