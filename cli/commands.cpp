// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include "cli/progressline.h"
#include "cli/stdoutlog.h"
#include "core/resultlines.h"
#include "ops/check.h"
#include "ops/trackscanner.h"
#include "platform/fileexception.h"
#include "platform/terminal.h"
#include "platform/textout.h"
#include "scan/deviceroot.h"
#include "scan/escapecontrols.h"
#include "scan/playerargument.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitError = 2;

// A line of ours for stderr. It names paths and arguments as given, so on a
// terminal it is escaped as the listing's names are: a crafted name can
// neither send the terminal commands nor split the line. Piped, it goes out
// as it is.
void WriteMessage(std::FILE* err, const std::string& line) {
    WriteText(err, (IsTerminal(err) ? EscapeControls(line) : line) + "\n");
}

int List(StdoutLog& log, const DeviceRoot& player, SongFormats formats) {
    CTrackScanner scanner(&log, player, formats, &log);
    return scanner.ScanAndList() ? kExitOk : kExitFailed;
}

int Restore(StdoutLog& log, const DeviceRoot& found, SongFormats formats, std::FILE* out,
            std::FILE* err) {
    // The restore works on the root found here, without looking for the
    // player a second time. A root it refuses (no player, or another iPod)
    // gets the refusal's lines alone: nothing was tried, so nothing failed.
    try {
        CTrackScanner scanner(&log, found, formats);
        switch (scanner.RestorePlayer()) {
        case CTrackScanner::RestoreOutcome::Written:
            log.AppendLine(resultlines::kDone);
            return kExitOk;
        case CTrackScanner::RestoreOutcome::Refused:
            return kExitFailed;
        case CTrackScanner::RestoreOutcome::Failed:
            break;
        }
        log.AppendLine(resultlines::kFailed);
        return kExitFailed;
    } catch (const CFileException& error) {
        log.Flush();
        std::fflush(out);
        WriteMessage(err, "plumdeck-cli: cannot write " + error.Path() + ": " + error.Reason());
        return kExitError;
    }
}

int Check(StdoutLog& log, const DeviceRoot& player, SongFormats formats) {
    switch (CheckPlayer(log, player, formats)) {
    case CheckOutcome::InStep:
        return kExitOk;
    case CheckOutcome::NamesLeftOut:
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
        WriteText(out, kCliUsage);
        return kExitOk;
    case CommandLine::Action::Version:
        WriteText(out, kCliVersion);
        return kExitOk;
    case CommandLine::Action::Invalid:
        WriteMessage(err, "plumdeck-cli: " + line.error);
        WriteText(err, "\n" + kCliUsage);
        return kExitError;
    case CommandLine::Action::List:
    case CommandLine::Action::Restore:
    case CommandLine::Action::Check:
        break;
    }
    if (!line.player.empty()) {
        if (const Result<void> player = CheckPlayerArgument(line.player); !player) {
            WriteMessage(err, "plumdeck-cli: " + player.Reason());
            return kExitError;
        }
    }
    const DeviceRoot player = FindDeviceRoot(line.player);
    // Long work shows how far it has got, on a terminal only: stdout carries
    // nothing but the log lines, whatever stderr is.
    ProgressLine progress(err, IsTerminal(err));
    StdoutLog::Style style;
    style.terminal = IsTerminal(out);
    style.nullEnds = line.nullEnds;
    style.others = err;
    style.othersTerminal = IsTerminal(err);
    StdoutLog log(out, style);
    log.BeforeFirstLine([&progress] { progress.Finish(); });
    int status = kExitError;
    switch (line.action) {
    case CommandLine::Action::List:
        status = List(log, player, line.formats);
        break;
    case CommandLine::Action::Restore:
        status = Restore(log, player, line.formats, out, err);
        break;
    default:
        status = Check(log, player, line.formats);
        break;
    }
    progress.Finish();
    log.Flush();
    return status;
}

int RunCli(const std::vector<std::string>& args) {
    PrepareStandardStreams();
    const int status = RunCommandLine(ParseCommandLine(args), stdout, stderr);
    // A write that failed on the way counts as much as one that fails now.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::perror("plumdeck-cli: stdout");
        return 2;
    }
    return status;
}
