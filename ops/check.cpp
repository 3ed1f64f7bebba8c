// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/check.h"

#include "core/pathtable.h"
#include "platform/filereader.h"
#include "restore/playerlist.h"
#include "restore/sdformat.h"
#include "restore/sdreader.h"
#include "restore/songlistcompare.h"
#include "restore/utf16.h"
#include "scan/deviceroot.h"
#include "scan/playeracceptance.h"
#include "scan/songsearch.h"

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

namespace {

// Lines kept back until it is known that the list could be read: a list
// that is missing or unreadable is the one thing said then.
class HeldLines final : public LogSink {
public:
    void AppendLine(std::string text) override { m_lines.push_back(std::move(text)); }
    void PassOn(LogSink& log) {
        for (std::string& line : m_lines) {
            log.AppendLine(std::move(line));
        }
        m_lines.clear();
    }

private:
    std::vector<std::string> m_lines;
};

// Pieces of whole entries, about 70 KiB: a list of any length is read in
// bounded memory, with few reads, into a buffer that stays in the cache.
constexpr std::size_t kPieceSize = 128 * sd::kEntrySize;

// Reads the opened list piece by piece into the reader, up to the size it
// had when opened: the file is judged by what it held then.
Result<SdReadResult> ReadList(FileReader& file, const std::vector<std::string_view>& expected) {
    SdReader reader(file.Size(), &expected);
    const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(kPieceSize);
    std::uint64_t left = file.Size();
    while (left > 0 && !reader.Failed()) {
        const std::span piece(buffer.get(),
                              static_cast<std::size_t>(std::min<std::uint64_t>(left, kPieceSize)));
        std::size_t got = 0;
        if (!file.Read(piece, got)) {
            return Failure{file.Reason()};
        }
        if (got == 0) {
            break;
        }
        reader.Feed(std::span(piece).first(got));
        left -= got;
    }
    return reader.Finish();
}

} // namespace

CheckOutcome CheckPlayer(LogSink& log, const DeviceRoot& found, SongFormats formats) {
    // The same refusals as a listing: a list of another iPod is not ours to
    // judge, so it is named for what it is rather than called malformed.
    if (!AcceptPlayer(log, found)) {
        return CheckOutcome::CannotCheck;
    }
    // What a restore would write now, with the same songs left out, so a list
    // written just now is in step; the list is then read against it. The
    // search reports nothing but the songs left out.
    HeldLines leftOutLines;
    PlayerPathList playerList(found.root, leftOutLines);
    SearchSongs(found.root, formats, playerList);
    const std::vector<std::string_view> songs(playerList.Paths().begin(), playerList.Paths().end());
    const bool leftOut = playerList.LeftOut() > 0;

    const std::string sdPath = JoinRoot(found.root, paths::kITunesSD);
    FileReader reader;
    switch (reader.Open(sdPath)) {
    case FileReader::Status::Missing:
        log.AppendLine("iTunesSD is missing: " + sdPath + " (a restore writes it)");
        return CheckOutcome::CannotCheck;
    case FileReader::Status::Failed:
        log.AppendLine("iTunesSD cannot be read: " + sdPath + ": " + reader.Reason());
        return CheckOutcome::CannotCheck;
    case FileReader::Status::Ok:
        break;
    }
    const Result<SdReadResult> read = ReadList(reader, songs);
    if (!read) {
        log.AppendLine("iTunesSD cannot be read: " + sdPath + ": " + read.Reason());
        return CheckOutcome::CannotCheck;
    }
    const SdReadResult& file = read.Value();
    if (!file.ok) {
        log.AppendLine("iTunesSD is malformed: " + file.error);
        return CheckOutcome::CannotCheck;
    }
    leftOutLines.PassOn(log);
    const std::size_t storedCount = file.sameAsExpected ? songs.size() : file.names.size();
    SdComparison diff;
    if (!file.sameAsExpected && !SameSongList(songs, file.names)) {
        std::vector<UnitName> expected;
        expected.reserve(songs.size());
        for (const std::string_view path : songs) {
            expected.push_back(Utf8ToUtf16(path, sd::kNameUnits));
        }
        diff = CompareSongLists(expected, file.names);
    }
    for (const std::string& name : diff.lacking) {
        log.AppendLine("not in the list: " + name);
    }
    for (const std::string& name : diff.gone) {
        if (formats == SongFormats::Mp3Only && !SongKindOf(name, SongFormats::Mp3Only) &&
            SongKindOf(name, SongFormats::All)) {
            // Written by a restore with all formats; this check takes .mp3
            // files only, as the restore it stands for would.
            log.AppendLine("in the list but not an .mp3 file (see --all-formats): " + name);
        } else {
            log.AppendLine("in the list but gone: " + name);
        }
    }
    for (const std::string& name : diff.twice) {
        log.AppendLine("in the list twice: " + name);
    }
    for (const std::string& name : diff.outOfOrder) {
        log.AppendLine("out of order: " + name);
    }
    if (diff.InStep()) {
        log.AppendLine("iTunesSD is in step with the player: " + std::to_string(storedCount) +
                       " songs.");
        // A restore cannot store the names above; only renaming them can.
        return leftOut ? CheckOutcome::NamesLeftOut : CheckOutcome::InStep;
    }
    log.AppendLine("A restore is needed.");
    return CheckOutcome::RestoreNeeded;
}
