// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/logbox.h"
#include "tests/gui/guitest.h"

#include "ops/trackscanner.h"
#include "scan/deviceroot.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* kMountVariable = "PLUMDECK_TMPFS";
constexpr int kSongs = 300;
constexpr std::uintmax_t kPage = 4096;
// Room left for the song list once the other database files are written:
// less than the 18 + 300 x 558 bytes it needs.
constexpr std::uintmax_t kRoomForTheList = 64 * 1024;

const std::string kProgress = "...in progress. Please, wait...";
const std::string kDone = "Done. Plugoff player and enjoy listening to your music.";
const Shown kUnchanged{true, true, false, true};

std::string SelfPath() {
    return fs::read_symlink("/proc/self/exe").string();
}

std::uintmax_t Pages(std::uintmax_t bytes) {
    return (bytes + kPage - 1) / kPage * kPage;
}

class NoLog final : public LogSink {
public:
    void AppendLine(std::string) override {}
};

// What the database files other than the song list take on a file system
// that allocates whole pages, each written beside the old one before it
// replaces it: measured by a restore of one song elsewhere.
std::uintmax_t SpaceForTheImages() {
    ScratchDir elsewhere(ScratchDir::Layout::Player);
    elsewhere.Write("song.mp3");
    NoLog log;
    CTrackScanner scanner(&log, FindDeviceRoot(elsewhere.Path()));
    if (!scanner.Restore()) {
        return 0;
    }
    std::uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(elsewhere / "iPod_Control/iTunes")) {
        if (entry.path().filename() != "iTunesSD") {
            total += Pages(entry.file_size());
        }
    }
    return total;
}

void Fill(const std::string& path, std::uintmax_t bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes));
    ::close(fd);
    ASSERT_EQ(error, 0);
}

std::uintmax_t FreeBytes(const std::string& path) {
    struct statvfs fs {};
    return ::statvfs(path.c_str(), &fs) == 0 ? fs.f_bavail * fs.f_frsize : 0;
}

// Runs inside the private mount namespace, on the tmpfs there.
void RestoreOnAFullPlayer(const std::string& root) {
    for (int i = 0; i < kSongs; ++i) {
        std::FILE* song = std::fopen((root + "/song" + std::to_string(i) + ".mp3").c_str(), "w");
        ASSERT_NE(song, nullptr);
        std::fclose(song);
    }
    const std::uintmax_t images = SpaceForTheImages();
    ASSERT_GT(images, 0u);
    const std::string filler = root + "/filler";
    ASSERT_GT(FreeBytes(root), images + kRoomForTheList);
    ASSERT_NO_FATAL_FAILURE(Fill(filler, FreeBytes(root) - images - kRoomForTheList));

    const std::unique_ptr<RestoreWindow> window = WindowOn(root);
    ASSERT_TRUE(ShowAndList(*window));
    const CRestoreDlg& dlg = window->Dialog();
    ASSERT_TRUE(window->Log().verticalScrollBar()->isVisible());

    const std::string database = root + "/iPod_Control/iTunes/";
    const std::string noSpace = std::string(": ") + std::strerror(ENOSPC);
    // The list is the file that does not fit.
    Click(window->RestoreButton());
    const std::string failure =
        LogOf({kProgress, "Cannot write " + database + "iTunesSD" + noSpace});
    EXPECT_EQ(dlg.LogText(), failure);
    EXPECT_EQ(window->Log().Text(), failure);
    EXPECT_EQ(ShownControls(*window), kUnchanged);
    EXPECT_TRUE(window->Log().verticalScrollBar()->isVisible());

    // Pressed again: the images the first press wrote already hold their
    // bytes and are left as they are, so the list is again the file that does
    // not fit; the report replaces the first one and is again the only line
    // after the progress.
    Click(window->RestoreButton());
    EXPECT_EQ(dlg.LogText(), failure);
    EXPECT_EQ(window->Log().Text(), failure);
    EXPECT_EQ(ShownControls(*window), kUnchanged);

    // Room made on the player: the button that stayed now succeeds.
    fs::remove(filler);
    Click(window->RestoreButton());
    EXPECT_EQ(dlg.LogText(), LogOf({kDone}));
    EXPECT_EQ(fs::file_size(root + "/iPod_Control/iTunes/iTunesSD"), 18u + kSongs * 558u);
}

TEST(WriteError, LeavesTheButtonsForARetryAndSaysWhichFileAndWhy) {
    if (const char* mount = std::getenv(kMountVariable)) {
        RestoreOnAFullPlayer(fs::canonical(mount).string());
        return;
    }
    if (!IsRoot()) {
        GTEST_SKIP() << "needs root for a private tmpfs mount (unshare -m)";
    }
    if (RunShell("unshare -m true").exitCode != 0) {
        GTEST_SKIP() << "unshare -m is not permitted here";
    }
    const ProgramResult child =
        RunProgram({std::string(PLUMDECK_GUI_TEST_SCRIPTS) + "/in_tmpfs.sh", "2m", SelfPath(),
                    "--gtest_filter=WriteError.LeavesTheButtonsForARetryAndSaysWhichFileAndWhy"});
    EXPECT_EQ(child.exitCode, 0) << child.out << child.err;
    // The scenario ran and passed, rather than skipping itself.
    EXPECT_NE(child.out.find("[  PASSED  ] 1 test"), std::string::npos) << child.out;
    EXPECT_EQ(child.out.find("SKIPPED"), std::string::npos) << child.out;
}

} // namespace
