// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck.exe [--all-formats] [PLAYER]: the window. Copied onto the player and started from
// there, it works on the player's own drive.
#include "app/restoreapp.h"
#include "app/startoptions.h"
#include "app/win32/widetext.h"
#include "ops/startoptions.h"
#include "scan/deviceroot.h"

#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const std::string kUsage =
    "Usage: plumdeck.exe [PLAYER]\n"
    "\n"
    "Opens the Plumdeck window. It lists every .mp3 file on the player in play\n"
    "order; \"Restore and update database\" rebuilds the player's database\n"
    "(iPod_Control\\iTunes) from those files.\n"
    "\n"
    "PLAYER is the player's drive, e.g. E:\\, or a folder. Without it, the player\n"
    "is the drive plumdeck.exe was started from, or the one removable drive\n"
    "holding iPod_Control when it was started from the system drive.\n"
    "\n" +
    OptionsHelp(StartProgram::Window, true);

// The arguments, as UTF-8, without the program's own name.
std::vector<std::string> Arguments() {
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == nullptr) {
        return args;
    }
    for (int k = 1; k < count; ++k) {
        args.push_back(Utf8FromWide(argv[k]));
    }
    LocalFree(argv);
    return args;
}

// A program without a console tells about its command line in a box.
void Tell(const std::string& text, bool error) {
    MessageBoxW(nullptr, WideFromUtf8(text).c_str(), L"Plumdeck",
                MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const StartOptions options = ParseStartOptions(Arguments());
    if (const std::optional<StartReply> reply =
            ReplyInsteadOfWindow(options, kUsage, "plumdeck " PLUMDECK_VERSION)) {
        Tell(reply->text, reply->error);
        return reply->exitCode;
    }
    // The player is found once, here; the window lists it and restores it.
    CRestoreApp app(FindDeviceRoot(options.player), options.formats, options.eject);
    app.InitInstance();
    return 0;
}
