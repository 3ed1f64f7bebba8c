// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/restoreapp.h"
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

// Checks how the graphical program starts and ends, mostly from outside: it is run as a separate
// process and judged by its exit code and by what it prints. Option and usage errors come first,
// then a start with no display, then a real window on a virtual X server, driven by a script. The
// last test runs the application object inside the test process, where a timer has to close the
// modal dialog because the call that opens it does not return until then.
const std::string kGui = PLUMDECK_GUI_PATH;

TEST(Startup, HelpAndVersion) {
    const ProgramResult help = RunProgram({kGui, "--help"});
    EXPECT_EQ(help.exitCode, 0);
    // rfind with position 0 can match only at the very start, so this is a prefix test; more text
    // may follow.
    EXPECT_EQ(help.out.rfind("Usage: plumdeck [--all-formats] [PLAYER]\n", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
    const ProgramResult version = RunProgram({kGui, "--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("plumdeck (Plumdeck) " PLUMDECK_VERSION "\n", 0), 0u)
        << version.out;
    // Copyright and licence as the command line's program gives them.
    const ProgramResult cli = RunProgram({CliPath(), "--version"});
    ASSERT_EQ(cli.exitCode, 0);
    // Keeps everything from the first line end on, since the first line names the program and
    // differs between the two. Text without a line end would make substr throw.
    const auto afterFirstLine = [](const std::string& text) {
        return text.substr(text.find('\n'));
    };
    EXPECT_EQ(afterFirstLine(version.out), afterFirstLine(cli.out));
    EXPECT_NE(version.out.find("Copyright (C) 2026 The Plumdeck developers\n"), std::string::npos);
    EXPECT_NE(version.out.find("GNU GPL version 3 or later"), std::string::npos);
}

// The toolkit takes its options first, also without a display in the
// environment; the PLAYER rules apply to what is left.
TEST(Startup, TheToolkitsOptionsComeFirst) {
    ScratchDir dir;
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string out; // its start
        std::string err; // its start
    } cases[] = {
        {{"-platform", "offscreen", "--version"},
         0,
         "plumdeck (Plumdeck) " PLUMDECK_VERSION "\n",
         ""},
        {{"--platform", "offscreen", "--help"},
         0,
         "Usage: plumdeck [--all-formats] [PLAYER]\n",
         ""},
        {{"-platform", "offscreen", "a", "b"}, 2, "", "plumdeck: too many arguments\n"},
        {{"-platform", "offscreen", "--bogus"}, 2, "", "plumdeck: unknown option '--bogus'\n"},
        {{"-platform", "offscreen", "-style", "fusion", dir / "missing"},
         2,
         "",
         "plumdeck: " + dir / "missing" + ": no such folder\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> args = {kGui};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // With these variables unset, the platform can come only from the arguments. exec puts the
        // program in the shell's place, so the exit code is its own, and "$@" hands over each
        // argument unsplit.
        const ProgramResult result =
            RunShell("unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; exec \"$@\"", args);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        // An empty expected text matches any output, so the error cases leave standard output open
        // and the successes leave standard error open.
        EXPECT_EQ(result.out.rfind(c.out, 0), 0u) << result.out;
        // The toolkit may say things of its own before ours.
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    }
}

TEST(Startup, UsageErrorsExitTwoWithTheReason) {
    ScratchDir dir;
    // A path that exists but is a plain file must get the same reason as a missing one.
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
        // --all-formats is taken, beside PLAYER or alone, and checks nothing else
        {{"--all-formats", dir / "missing"}, "plumdeck: " + dir / "missing" + ": no such folder\n"},
        {{dir / "missing", "--all-formats"}, "plumdeck: " + dir / "missing" + ": no such folder\n"},
        {{"--all-formats", "a", "b"}, "plumdeck: too many arguments\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv = {kGui};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const ProgramResult result = RunProgram(argv);
        EXPECT_EQ(result.exitCode, 2) << testing::PrintToString(c.args);
        // Stricter than in the test above: here the reason must be the first thing on standard
        // error.
        EXPECT_EQ(result.err.rfind(c.reason, 0), 0u) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

TEST(Startup, WithoutADisplayItSaysSo) {
    ScratchDir player;
    // QT_QPA_PLATFORM goes too, as it could name a platform that needs no display. The folder
    // exists, so the exit code 2 is not about PLAYER.
    const ProgramResult result =
        RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \"$1\" \"$2\"",
                 {kGui, player.Path()});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("no display"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("plumdeck-cli"), std::string::npos) << result.err;
}

TEST(Startup, TheRealWindowOpensOnAnXServerAndClosesWithEscape) {
    // The chain fails if one of the three tools is missing, and the test is then skipped.
    if (RunShell("command -v xvfb-run && command -v xdotool && command -v Xvfb").exitCode != 0) {
        GTEST_SKIP() << "needs xvfb-run, Xvfb and xdotool for a real X window";
    }
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("song.mp3");
    // The display named in the environment, or only on the command line.
    for (const char* named : {"env", "options"}) {
        SCOPED_TRACE(named);
        const ProgramResult result =
            RunProgram({std::string(PLUMDECK_GUI_TEST_SCRIPTS) + "/real_window.sh", named, kGui,
                        player.Path()});
        // The whole output is compared, so the window's size and the exit code after closing must
        // both be right.
        EXPECT_EQ(result.out, "window=shown 450x333\nexit=0\n") << result.err;
    }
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
    // Runs inside the dialog's own event loop, every 20 ms, while InitInstance is blocked. It
    // captures locals by reference, which holds because they outlive the timer.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (waited.elapsed() > kWindowTimeoutMs && modal != nullptr) {
            // Never listed: end the dialog anyway, so the test fails instead of hanging.
            gaveUp = true;
            QTest::keyClick(modal, Qt::Key_Escape);
            return;
        }
        RestoreWindow* dlg = app.m_pMainWnd;
        // Not ready yet: there is no window, its first paint is still due, or it is not the active
        // modal widget. The next tick looks again.
        if (dlg == nullptr || dlg->Dialog().FirstPaintPending() || modal != dlg) {
            return;
        }
        // Noted before Escape, because the application's pointer is null again once InitInstance
        // returns. Afterwards seen is compared with null and never followed.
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
