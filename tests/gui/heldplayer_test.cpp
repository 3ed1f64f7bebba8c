// SPDX-License-Identifier: GPL-3.0-or-later
// A restore while another one holds the player: the window says so at once,
// stays painted and answers its user while it waits, and its close box ends
// it without touching the player.
#include "app/qt/logbox.h"
#include "platform/folderlock.h"
#include "platform/rootpin.h"
#include "restore/restoreturn.h"
#include "tests/gui/guitest.h"
#include "tests/support/scratchdir.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The other restore: it holds the player's database folder until it is
// told to let go, or at the latest after a while, so that a window that
// waits without a word makes the test fail instead of hang.
class OtherRestore final {
public:
    OtherRestore(const std::string& player, std::chrono::seconds atMost)
        : m_pin(player), m_lock(std::make_unique<FolderLock>(m_pin, "iPod_Control/iTunes")),
          m_thread([this, atMost] {
              std::unique_lock hold(m_mutex);
              m_done.wait_for(hold, atMost, [this] { return m_stop; });
              m_lock.reset();
          }) {}
    ~OtherRestore() {
        {
            const std::lock_guard hold(m_mutex);
            m_stop = true;
        }
        m_done.notify_all();
        m_thread.join();
    }
    OtherRestore(const OtherRestore&) = delete;
    OtherRestore& operator=(const OtherRestore&) = delete;

    bool Holds() {
        const std::lock_guard hold(m_mutex);
        return m_lock && m_lock->GetState() == FolderLock::State::Held;
    }

private:
    RootPin m_pin;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_stop = false;
    std::unique_ptr<FolderLock> m_lock;
    std::thread m_thread;
};

using HeldPlayer = ListedDialogTest;

TEST_F(HeldPlayer, TheWindowSaysItWaitsAtOnceAndItsCloseBoxEndsIt) {
    ASSERT_NO_FATAL_FAILURE(Open({"song.mp3"}));
    Player().MakeFolder("iPod_Control/iTunes");
    const std::vector<std::string> before = ListFolder(Player() / "iPod_Control/iTunes");
    OtherRestore other(Player().Path(), std::chrono::seconds(15));
    ASSERT_TRUE(other.Holds());

    // While the restore waits, the window's own events run: this timer
    // fires, sees what the box shows, and closes the window as the user's
    // close box does.
    QElapsedTimer clock;
    qint64 shownAfterMs = -1;
    qint64 closedAfterMs = -1;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (shownAfterMs < 0 &&
            Window().Log().Text().find(kWaitingForRestoreLine) != std::string::npos) {
            shownAfterMs = clock.elapsed();
        }
        if (shownAfterMs >= 0 && clock.elapsed() - shownAfterMs > 300 && closedAfterMs < 0) {
            closedAfterMs = clock.elapsed();
            Window().close();
        }
    });
    look.start();
    clock.start();
    Click(Window().RestoreButton());
    const qint64 restoreMs = clock.elapsed();
    look.stop();

    EXPECT_GE(shownAfterMs, 0) << "the waiting line never showed while the restore waited";
    EXPECT_LT(shownAfterMs, 1000);
    EXPECT_GE(closedAfterMs, 0);
    // The close box ended the wait, well before the other restore let go.
    EXPECT_LT(restoreMs, 5000);
    EXPECT_TRUE(other.Holds());
    EXPECT_FALSE(Window().isVisible());
    EXPECT_EQ(Window().result(), QDialog::Rejected);
    EXPECT_EQ(ListFolder(Player() / "iPod_Control/iTunes"), before);
    EXPECT_FALSE(PathExists(Player() / "iPod_Control/iTunes/iTunesSD"));
}

} // namespace
