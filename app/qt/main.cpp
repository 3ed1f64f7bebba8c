// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck [PLAYER]: the window.

#include "app/qt/restoreapp.h"
#include "app/startoptions.h"
#include "platform/fsops.h"
#include "scan/deviceroot.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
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

} // namespace

int main(int argc, char** argv) {
    const StartOptions options = ParseStartOptions(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.action) {
    case StartOptions::Action::Help:
        std::fputs(kGuiUsage, stdout);
        return 0;
    case StartOptions::Action::Version:
        std::fputs("plumdeck " PLUMDECK_VERSION "\n", stdout);
        return 0;
    case StartOptions::Action::Invalid:
        std::fprintf(stderr, "plumdeck: %s\n\n%s", options.error.c_str(), kGuiUsage);
        return kExitUsage;
    case StartOptions::Action::Run:
        break;
    }
    if (!options.player.empty() && !IsFolder(options.player)) {
        std::fprintf(stderr, "plumdeck: %s: no such folder\n", options.player.c_str());
        return kExitUsage;
    }
    if (!HasDisplay()) {
        std::fputs("plumdeck: no display to open the window on (neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set); plumdeck-cli does the same work without one\n",
                   stderr);
        return kExitUsage;
    }
    QApplication toolkit(argc, argv);
    // The player is found once, here; the window lists it and restores it.
    CRestoreApp app(FindDeviceRoot(options.player), options.formats);
    app.InitInstance();
    return 0;
}
