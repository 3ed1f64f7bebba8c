// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck [PLAYER]: the window.

#include "app/restoreapp.h"
#include "app/startoptions.h"
#include "platform/terminal.h"
#include "scan/deviceroot.h"
#include "scan/escapecontrols.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kExitUsage = 2;

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Without a display and without a platform chosen, the toolkit would abort
// with a message about its plugins; say what is wrong instead.
bool HasDisplay() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

// Holds back what the toolkit says while it starts (notes about the session,
// the runtime folder and the like), so that a usage error is the first thing
// the user reads; the notes follow once the command line is found good. A
// fatal message is never held.
class HeldToolkitNotes final {
public:
    HeldToolkitNotes() : m_previous(qInstallMessageHandler(Hold)) {}
    ~HeldToolkitNotes() { qInstallMessageHandler(m_previous); }
    HeldToolkitNotes(const HeldToolkitNotes&) = delete;
    HeldToolkitNotes& operator=(const HeldToolkitNotes&) = delete;

    // Shows what was held, from here on passes everything straight on.
    void Release() {
        qInstallMessageHandler(m_previous);
        for (const std::string& note : Held()) {
            std::fputs(note.c_str(), stderr);
        }
        Held().clear();
    }

private:
    static std::vector<std::string>& Held() {
        static std::vector<std::string> held;
        return held;
    }
    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtFatalMsg) {
            for (const std::string& note : Held()) {
                std::fputs(note.c_str(), stderr);
            }
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
            std::abort();
        }
        Held().push_back(qFormatLogMessage(type, context, text).toStdString() + "\n");
    }

    QtMessageHandler m_previous;
};

// What the command line asks for, once the toolkit has had its options.
// notes: the toolkit's, held back while it starts; none when it is not up.
int Start(const StartOptions& options, HeldToolkitNotes* notes) {
    if (const std::optional<StartReply> reply =
            ReplyInsteadOfWindow(options, kGuiUsage, kGuiVersion)) {
        std::FILE* stream = reply->error ? stderr : stdout;
        std::string text = reply->text;
        if (reply->error && IsTerminal(stream)) {
            // The first line names the argument as given: escaped as the
            // listing's names are, it cannot send the terminal commands. The
            // usage after it is our own text.
            const std::size_t end = std::min(text.find('\n'), text.size());
            text = EscapeControls(text.substr(0, end)) + text.substr(end);
        }
        std::fputs(text.c_str(), stream);
        if (!text.ends_with('\n')) {
            std::fputc('\n', stream);
        }
        return reply->exitCode;
    }
    if (notes == nullptr) {
        std::fputs("plumdeck: no display to open the window on (neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set); plumdeck-cli does the same work without one\n",
                   stderr);
        return kExitUsage;
    }
    notes->Release();
    // The player is found once, here; the window lists it and restores it.
    CRestoreApp app(FindDeviceRoot(options.player), options.Options(), options.eject);
    app.InitInstance();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> given(argv + 1, argv + argc);
    const StartOptions plain = ParseStartOptions(given);
    // Help and version need no window system, nor does a command line that
    // cannot open one.
    if (plain.action == StartOptions::Action::Help ||
        plain.action == StartOptions::Action::Version ||
        (!HasDisplay() && !ChoosesPlatform(given))) {
        return Start(plain, nullptr);
    }
    // The toolkit takes its own options (-platform, -style, ...) out of argv
    // first; what is left is ours.
    HeldToolkitNotes notes;
    QApplication toolkit(argc, argv);
    // Docks and Wayland compositors find the window's launcher by this name
    // (the app_id on Wayland); on X11 they match the launcher's
    // StartupWMClass with the class the toolkit takes from the program name.
    QGuiApplication::setDesktopFileName(QStringLiteral(PLUMDECK_DESKTOP_ID));
    return Start(ParseStartOptions(std::vector<std::string>(argv + 1, argv + argc)), &notes);
}
