#include "cli/check.h"

#include "restore/pathtable.h"
#include "restore/playerlist.h"
#include "restore/sdformat.h"
#include "restore/sdreader.h"
#include "restore/utf16.h"
#include "scan/deviceroot.h"
#include "scan/trackscanner.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sys/stat.h>

namespace {

// The scan's own sink: the search reports nothing, so nothing is lost here.
class CNullLog final : public ILogSink {
public:
    void AppendLine(std::string) override {}
};

// Indices of a longest strictly increasing subsequence of values.
std::vector<bool> InLongestIncreasingRun(const std::vector<std::size_t>& values) {
    std::vector<std::size_t> tails; // index into values of the smallest tail per length
    std::vector<std::size_t> previous(values.size(), SIZE_MAX);
    for (std::size_t k = 0; k < values.size(); ++k) {
        const auto pos = std::lower_bound(
            tails.begin(), tails.end(), values[k],
            [&values](std::size_t index, std::size_t value) { return values[index] < value; });
        if (pos != tails.begin()) {
            previous[k] = *(pos - 1);
        }
        if (pos == tails.end()) {
            tails.push_back(k);
        } else {
            *pos = k;
        }
    }
    std::vector<bool> keep(values.size(), false);
    for (std::size_t k = tails.empty() ? SIZE_MAX : tails.back(); k != SIZE_MAX; k = previous[k]) {
        keep[k] = true;
    }
    return keep;
}

enum class ReadStatus { Ok, Missing, Failed };

ReadStatus ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        why = std::strerror(errno);
        return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "not a file";
        return ReadStatus::Failed;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        why = "read error";
        return ReadStatus::Failed;
    }
    return ReadStatus::Ok;
}

} // namespace

SdComparison CompareSongLists(const std::vector<UnitName>& expected,
                              const std::vector<UnitName>& actual) {
    SdComparison result;
    std::map<UnitName, std::size_t> place; // name -> index in expected
    for (std::size_t k = 0; k < expected.size(); ++k) {
        place.emplace(expected[k], k);
    }
    std::vector<bool> listed(expected.size(), false);
    std::vector<std::size_t> order;        // expected index of each matched entry, file order
    std::vector<std::size_t> orderEntries; // the matching index in actual
    for (std::size_t k = 0; k < actual.size(); ++k) {
        const auto found = place.find(actual[k]);
        if (found == place.end()) {
            result.gone.push_back(Utf16ToUtf8(actual[k]));
        } else if (listed[found->second]) {
            result.twice.push_back(Utf16ToUtf8(actual[k]));
        } else {
            listed[found->second] = true;
            order.push_back(found->second);
            orderEntries.push_back(k);
        }
    }
    for (std::size_t k = 0; k < expected.size(); ++k) {
        if (!listed[k]) {
            result.lacking.push_back(Utf16ToUtf8(expected[k]));
        }
    }
    const std::vector<bool> keep = InLongestIncreasingRun(order);
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (!keep[k]) {
            result.outOfOrder.push_back(Utf16ToUtf8(actual[orderEntries[k]]));
        }
    }
    return result;
}

CheckOutcome CheckPlayer(ILogSink& log, const DeviceRoot& found) {
    if (IsSystemRoot(found.root)) {
        ReportNotOnPlayer(log, found);
        return CheckOutcome::CannotCheck;
    }
    const std::string sdPath = JoinRoot(found.root, paths::kITunesSD);
    std::vector<std::uint8_t> bytes;
    std::string why;
    switch (ReadWhole(sdPath, bytes, why)) {
    case ReadStatus::Missing:
        log.AppendLine("iTunesSD is missing: " + sdPath + " (a restore writes it)");
        return CheckOutcome::CannotCheck;
    case ReadStatus::Failed:
        log.AppendLine("iTunesSD cannot be read: " + sdPath + ": " + why);
        return CheckOutcome::CannotCheck;
    case ReadStatus::Ok:
        break;
    }
    const SdReadResult file = ReadSd(bytes);
    if (!file.ok) {
        log.AppendLine("iTunesSD is malformed: " + file.error);
        return CheckOutcome::CannotCheck;
    }

    CNullLog quiet;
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
