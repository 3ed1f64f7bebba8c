#include "cli/commands.h"

#include "cli/check.h"
#include "cli/progressline.h"
#include "cli/stdoutlog.h"
#include "platform/fileexception.h"
#include "platform/modulepath.h"
#include "platform/rootpin.h"
#include "scan/deviceroot.h"
#include "scan/trackscanner.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitError = 2;

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int List(CStdoutLog& log) {
    CTrackScanner scanner(&log);
    return scanner.ScanAndList() ? kExitOk : kExitFailed;
}

int Restore(CStdoutLog& log, std::FILE* out, std::FILE* err) {
    // The window offers its restore button only after a listing that was not
    // refused; the command line keeps the same guard, so the system drive is
    // never given an iPod_Control folder.
    const DeviceRoot found = FindDeviceRoot();
    if (IsSystemRoot(found.root)) {
        ReportNotOnPlayer(log, found);
        return kExitFailed;
    }
    // The restore then works on the root approved here, without looking
    // for the player a second time.
    const CRootPin pin(found.root);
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

int Check(CStdoutLog& log) {
    switch (CheckPlayer(log)) {
    case CheckOutcome::InStep:
        return kExitOk;
    case CheckOutcome::RestoreNeeded:
        return kExitFailed;
    case CheckOutcome::CannotCheck:
        break;
    }
    return kExitError;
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
    case CommandLine::Action::Check:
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
    // Long work shows how far it has got, on a terminal only: stdout carries
    // nothing but the log lines, whatever stderr is.
    CProgressLine progress(err, ::isatty(::fileno(err)) == 1);
    CStdoutLog log(out);
    log.BeforeFirstLine([&progress] { progress.Finish(); });
    int status = kExitError;
    switch (line.action) {
    case CommandLine::Action::List:
        status = List(log);
        break;
    case CommandLine::Action::Restore:
        status = Restore(log, out, err);
        break;
    default:
        status = Check(log);
        break;
    }
    progress.Finish();
    return status;
}
