// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/restoreapp.h"
#include "scan/deviceroot.h"
#include "tests/gui/guitest.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kGui = PLUMDECK_GUI_PATH;

TEST(Startup, HelpAndVersion) {
    const ProgramResult help = RunProgram({kGui, "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("Usage: plumdeck [PLAYER]\n", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
    const ProgramResult version = RunProgram({kGui, "--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "plumdeck " PLUMDECK_VERSION "\n");
}

TEST(Startup, UsageErrorsExitTwoWithTheReason) {
    ScratchDir dir;
    dir.Write("file");
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"a", "b"}, "plumdeck: too many arguments\n"},
        {{"--bogus"}, "plumdeck: unknown option '--bogus'\n"},
        {{""}, "plumdeck: PLAYER is empty\n"},
        {{dir / "missing"}, "plumdeck: " + dir / "missing" + ": no such folder\n"},
        {{dir / "file"}, "plumdeck: " + dir / "file" + ": no such folder\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv = {kGui};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const ProgramResult result = RunProgram(argv);
        EXPECT_EQ(result.exitCode, 2) << testing::PrintToString(c.args);
        EXPECT_EQ(result.err.rfind(c.reason, 0), 0u) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

TEST(Startup, WithoutADisplayItSaysSo) {
    ScratchDir player;
    const ProgramResult result =
        RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \"$1\" \"$2\"",
                 {kGui, player.Path()});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("no display"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("plumdeck-cli"), std::string::npos) << result.err;
}

TEST(Startup, TheRealWindowOpensOnAnXServerAndClosesWithEscape) {
    if (RunShell("command -v xvfb-run && command -v xdotool && command -v Xvfb").exitCode != 0) {
        GTEST_SKIP() << "needs xvfb-run, Xvfb and xdotool for a real X window";
    }
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("song.mp3");
    const ProgramResult result = RunProgram(
        {std::string(PLUMDECK_GUI_TEST_SCRIPTS) + "/real_window.sh", kGui, player.Path()});
    EXPECT_EQ(result.out, "window=shown 450x333\nexit=0\n") << result.err;
}

TEST(Startup, InitInstanceRunsTheDialogModallyAndReturnsFalse) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("song.mp3");
    CRestoreApp app(FindDeviceRoot(player.Path()));

    RestoreWindow* seen = nullptr;
    std::string listed;
    bool gaveUp = false;
    QElapsedTimer waited;
    waited.start();
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (waited.elapsed() > kWindowTimeoutMs && modal != nullptr) {
            // Never listed: end the dialog anyway, so the test fails instead of hanging.
            gaveUp = true;
            QTest::keyClick(modal, Qt::Key_Escape);
            return;
        }
        RestoreWindow* dlg = app.m_pMainWnd;
        if (dlg == nullptr || dlg->Dialog().FirstPaintPending() || modal != dlg) {
            return;
        }
        seen = dlg;
        listed = dlg->Dialog().LogText();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    closer.start();
    EXPECT_FALSE(app.InitInstance());
    closer.stop();
    EXPECT_FALSE(gaveUp);
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(listed, LogOf({player.Path() + "/song.mp3"}));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
