#include "cli/check.h"

#include "platform/filereader.h"
#include "restore/pathtable.h"
#include "restore/playerlist.h"
#include "restore/sdformat.h"
#include "restore/sdreader.h"
#include "restore/songlistcompare.h"
#include "restore/utf16.h"
#include "scan/deviceroot.h"
#include "scan/playeracceptance.h"
#include "scan/trackscanner.h"

#include <vector>

namespace {

// The scan's own sink: the search reports nothing, so nothing is lost here.
class NullLog final : public ILogSink {
public:
    void AppendLine(std::string) override {}
};

FileReader::Status ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes,
                             std::string& why) {
    FileReader file;
    const FileReader::Status status = file.Open(path);
    if (status != FileReader::Status::Ok) {
        why = file.Reason();
        return status;
    }
    bytes.resize(static_cast<std::size_t>(file.Size()));
    std::size_t got = 0;
    if (!file.Read(bytes, got)) {
        why = "read error";
        return FileReader::Status::Failed;
    }
    // A file that changed size meanwhile is judged by what was read.
    bytes.resize(got);
    return FileReader::Status::Ok;
}

} // namespace

CheckOutcome CheckPlayer(ILogSink& log, const DeviceRoot& found) {
    // The same refusals as a listing: a list of another iPod is not ours to
    // judge, so it is named for what it is rather than called malformed.
    if (!AcceptPlayer(log, found)) {
        return CheckOutcome::CannotCheck;
    }
    const std::string sdPath = JoinRoot(found.root, paths::kITunesSD);
    std::vector<std::uint8_t> bytes;
    std::string why;
    switch (ReadWhole(sdPath, bytes, why)) {
    case FileReader::Status::Missing:
        log.AppendLine("iTunesSD is missing: " + sdPath + " (a restore writes it)");
        return CheckOutcome::CannotCheck;
    case FileReader::Status::Failed:
        log.AppendLine("iTunesSD cannot be read: " + sdPath + ": " + why);
        return CheckOutcome::CannotCheck;
    case FileReader::Status::Ok:
        break;
    }
    const SdReadResult file = ReadSd(bytes);
    if (!file.ok) {
        log.AppendLine("iTunesSD is malformed: " + file.error);
        return CheckOutcome::CannotCheck;
    }

    NullLog quiet;
    CTrackScanner scanner(&quiet, found);
    scanner.ScanFolder(found.root);
    // The same conversion and the same left-out songs as a restore, so a
    // list written just now is in step.
    std::vector<std::string> songs = scanner.Files();
    const std::size_t foundCount = songs.size();
    ToPlayerList(songs, found.root, log);
    const bool leftOut = songs.size() != foundCount;
    std::vector<UnitName> expected;
    expected.reserve(songs.size());
    for (const std::string& path : songs) {
        expected.push_back(Utf8ToUtf16(path, sd::kNameUnits));
    }
    const SdComparison diff = CompareSongLists(expected, file.names);
    for (const std::string& name : diff.lacking) {
        log.AppendLine("not in the list: " + name);
    }
    for (const std::string& name : diff.gone) {
        log.AppendLine("in the list but gone: " + name);
    }
    for (const std::string& name : diff.twice) {
        log.AppendLine("in the list twice: " + name);
    }
    for (const std::string& name : diff.outOfOrder) {
        log.AppendLine("out of order: " + name);
    }
    if (diff.InStep()) {
        log.AppendLine("iTunesSD is in step with the player: " + std::to_string(file.names.size()) +
                       " songs.");
        // A restore cannot store the names above; only renaming them can.
        return leftOut ? CheckOutcome::NamesLeftOut : CheckOutcome::InStep;
    }
    log.AppendLine("A restore is needed.");
    return CheckOutcome::RestoreNeeded;
}
