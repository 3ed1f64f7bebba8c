// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include "cli/notelog.h"
#include "cli/progressline.h"
#include "cli/stdoutlog.h"
#include "core/resultlines.h"
#include "ops/check.h"
#include "ops/trackscanner.h"
#include "platform/eject.h"
#include "platform/fileexception.h"
#include "platform/terminal.h"
#include "platform/textout.h"
#include "platform/volumes.h"
#include "restore/playerlist.h"
#include "scan/deviceroot.h"
#include "scan/escapecontrols.h"
#include "scan/playerargument.h"
#include "scan/playerwatch.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitError = 2;

// A line of ours for a person. It names paths and arguments as given, so on
// a terminal it is escaped as the listing's names are: a crafted name can
// neither send the terminal commands nor split the line. Piped, it goes out
// as it is.
void WriteMessage(std::FILE* stream, const std::string& line) {
    WriteText(stream, (IsTerminal(stream) ? EscapeControls(line) : line) + "\n");
}

// The songs' paths go to stdout, every other line to notes.
int List(StdoutLog& log, NoteLog& notes, const DeviceRoot& player, const RestoreOptions& options) {
    // Songs a restore would leave out are named as such, so the listing
    // never shows a song the player will not get without a word.
    NameFieldWatch watch(player.root, log, notes);
    CTrackScanner scanner(&notes, player, options, &watch);
    return scanner.ScanAndList() ? kExitOk : kExitFailed;
}

// The line after a restore's result, and whether the player went.
bool EjectAfterRestore(StdoutLog& log, const DeviceRoot& player) {
    const EjectOutcome outcome = EjectDrive(player.root);
    log.AppendLine(outcome.ejected ? resultlines::EjectedLine()
                                   : resultlines::NotEjectedLine(outcome.reason));
    return outcome.ejected;
}

// The result line (and with eject the line after it) goes to stdout, every
// line before it to notes.
int Restore(StdoutLog& log, NoteLog& notes, const DeviceRoot& found, const RestoreOptions& options,
            bool eject, std::FILE* out, std::FILE* err) {
    // The restore works on the root found here, without looking for the
    // player a second time. A root it refuses (no player, or another iPod)
    // gets the refusal's lines alone: nothing was tried, so nothing failed.
    try {
        CTrackScanner scanner(&notes, found, options);
        switch (scanner.RestorePlayer()) {
        case CTrackScanner::RestoreOutcome::Written:
            log.AppendLine(resultlines::kDone);
            if (eject && !EjectAfterRestore(log, found)) {
                return kExitFailed;
            }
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

// The differences and the verdict go to stdout, every other line to notes.
int Check(StdoutLog& log, NoteLog& notes, const DeviceRoot& player, const RestoreOptions& options) {
    switch (CheckPlayer(log, notes, player, options)) {
    case CheckOutcome::InStep:
        return kExitOk;
    case CheckOutcome::RestoreNeeded:
        return kExitFailed;
    case CheckOutcome::CannotCheck:
        break;
    }
    return kExitError;
}

// The player named, or the one mounted player; its drive is what goes.
int Eject(const DeviceRoot& player, std::FILE* out, std::FILE* err) {
    if (player.root.empty() || IsSystemRoot(player.root)) {
        WriteText(err, player.candidates.size() > 1
                           ? "plumdeck-cli: several players are mounted: name one as PLAYER\n"
                           : "plumdeck-cli: no player to eject: name one as PLAYER\n");
        return kExitFailed;
    }
    // udisks2 unmounts the boot or EFI system partition as readily as a
    // player when the user may, and root may: what a restore refuses to take
    // for a player is left mounted.
    if (DescribeVolumeTop(player.root).systemBoot) {
        WriteMessage(err, "plumdeck-cli: " + player.root +
                              " is where the system keeps its boot files, not a player: nothing "
                              "was ejected");
        return kExitFailed;
    }
    const EjectOutcome outcome = EjectDrive(player.root);
    if (!outcome.ejected) {
        WriteMessage(err, "plumdeck-cli: the player could not be ejected: " + outcome.reason);
        return kExitFailed;
    }
    WriteText(out, resultlines::EjectedLine() + "\n");
    return kExitOk;
}

// For scripts: plumdeck-cli restore "$(plumdeck-cli wait)".
int Wait(const std::string& named, std::FILE* out) {
    PlayerWatch watch;
    WriteMessage(out, watch.WaitForPlayer(named));
    return kExitOk;
}

} // namespace

int RunCommandLine(const CommandLine& line, std::FILE* out, std::FILE* err) {
    switch (line.action) {
    case CommandLine::Action::Help:
        WriteText(out, CliUsage());
        return kExitOk;
    case CommandLine::Action::Version:
        WriteText(out, CliVersion());
        return kExitOk;
    case CommandLine::Action::Invalid:
        // One line that says what is wrong, and where the help is, as GNU
        // tools do: the whole help would push the line out of sight.
        WriteMessage(err, "plumdeck-cli: " + line.error);
        WriteText(err, kCliTryHelp);
        return kExitError;
    case CommandLine::Action::List:
    case CommandLine::Action::Restore:
    case CommandLine::Action::Check:
    case CommandLine::Action::Eject:
        break;
    case CommandLine::Action::Wait:
        // The folder need not be there yet: its drive makes it.
        return Wait(line.player, out);
    }
    if (!line.player.empty()) {
        if (const Result<void> player = CheckPlayerArgument(line.player); !player) {
            WriteMessage(err, "plumdeck-cli: " + player.Reason());
            return kExitError;
        }
    }
    const DeviceRoot player = FindDeviceRoot(line.player);
    if (line.action == CommandLine::Action::Eject) {
        return Eject(player, out, err);
    }
    // Long work shows how far it has got, on a terminal only: stdout carries
    // nothing but the listed paths and the result lines, whatever stderr is.
    ProgressLine progress(err, IsTerminal(err));
    StdoutLog::Style style;
    style.terminal = IsTerminal(out);
    style.nullEnds = line.nullEnds;
    style.others = err;
    style.othersTerminal = IsTerminal(err);
    StdoutLog log(out, style);
    log.BeforeFirstLine([&progress] { progress.Finish(); });
    NoteLog notes(err, IsTerminal(err), log);
    notes.BeforeFirstLine([&progress] { progress.Finish(); });
    int status = kExitError;
    switch (line.action) {
    case CommandLine::Action::List:
        status = List(log, notes, player, line.Options());
        break;
    case CommandLine::Action::Restore:
        status = Restore(log, notes, player, line.Options(), line.eject, out, err);
        break;
    default:
        // Without a mode asked for, check takes the stored list's.
        status = Check(log, notes, player, line.Options());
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
