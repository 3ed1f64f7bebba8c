#include "cli/commands.h"

#include "cli/stdoutlog.h"
#include "platform/fileexception.h"
#include "platform/modulepath.h"
#include "scan/deviceroot.h"
#include "scan/trackscanner.h"

#include <sys/stat.h>

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitError = 2;

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int List(std::FILE* out) {
    CStdoutLog log(out);
    CTrackScanner scanner(&log);
    return scanner.ScanAndList() ? kExitOk : kExitFailed;
}

int Restore(std::FILE* out, std::FILE* err) {
    CStdoutLog log(out);
    // The window offers its restore button only after a listing that was not
    // refused; the command line keeps the same guard, so the system drive is
    // never given an iPod_Control folder.
    const DeviceRoot found = FindDeviceRoot();
    if (IsSystemRoot(found.root)) {
        ReportNotOnPlayer(log, found);
        return kExitFailed;
    }
    try {
        CTrackScanner scanner(&log);
        if (scanner.Restore()) {
            log.AppendLine("Done. Plugoff player and enjoy listening to your music.");
            return kExitOk;
        }
        log.AppendLine("Action failed. :( ");
        return kExitFailed;
    } catch (const CFileException& error) {
        std::fflush(out);
        std::fprintf(err, "plumdeck-cli: cannot write %s: %s\n", error.Path().c_str(),
                     error.Reason().c_str());
        return kExitError;
    }
}

} // namespace

int RunCommandLine(const CommandLine& line, std::FILE* out, std::FILE* err) {
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(kCliUsage, out);
        return kExitOk;
    case CommandLine::Action::Version:
        std::fputs("plumdeck-cli " PLUMDECK_VERSION "\n", out);
        return kExitOk;
    case CommandLine::Action::Invalid:
        std::fprintf(err, "plumdeck-cli: %s\n\n%s", line.error.c_str(), kCliUsage);
        return kExitError;
    case CommandLine::Action::List:
    case CommandLine::Action::Restore:
        break;
    }
    if (!line.player.empty()) {
        if (!IsFolder(line.player)) {
            std::fprintf(err,
                         "plumdeck-cli: %s: no such folder (name the top folder of the player)\n",
                         line.player.c_str());
            return kExitError;
        }
        SetPlayerFolder(line.player);
    }
    return line.action == CommandLine::Action::List ? List(out) : Restore(out, err);
}
