// plumdeck [PLAYER]: the window.

#include "app/restoreapp.h"
#include "app/startoptions.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Decides from the command line whether to open the window. Help, version and bad options end the
// run at once; otherwise the player folder and then the display are checked, and control passes to
// AfxWinMain. The folder is handed over before that call, so it is already set when the
// application starts.
constexpr int kExitUsage = 2;

// The one application object.
CRestoreApp theApp;

// stat follows symbolic links, so a link to a folder counts; a path that cannot be examined does
// not.
bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A variable set to the empty string counts as unset.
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
    if (!options.player.empty()) {
        if (!IsFolder(options.player)) {
            std::fprintf(stderr, "plumdeck: %s: no such folder\n", options.player.c_str());
            return kExitUsage;
        }
        SetWindowPlayer(options.player);
    }
    // Checked after the options, so help and version also work without a display.
    if (!HasDisplay()) {
        std::fputs("plumdeck: no display to open the window on (neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set); plumdeck-cli does the same work without one\n",
                   stderr);
        return kExitUsage;
    }
    return AfxWinMain(argc, argv);
}
