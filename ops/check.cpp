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
#include <iterator>
#include <memory>
#include <span>
#include <vector>

namespace {

bool IsMp3(std::string_view name) {
    return SongKindOf(name, SongFormats::Mp3Only).has_value();
}

// The lines of the songs a restore leaves out, kept back until it is known
// that the list could be read: a list that is missing or unreadable is the
// one thing said then. Each is marked with whether its song is an .mp3 file,
// so that one search gives the lines of both modes.
class LeftOutLines final : public LogSink {
public:
    void AppendLine(std::string text) override { m_lines.push_back({std::move(text), m_mp3}); }
    // Whether the song the next lines are about is an .mp3 file.
    void NextSongIsMp3(bool mp3) { m_mp3 = mp3; }
    // Passes on the lines of the songs a restore in this mode takes.
    void PassOn(LogSink& log, SongFormats formats) {
        for (Line& line : m_lines) {
            if (formats == SongFormats::All || line.mp3) {
                log.AppendLine(std::move(line.text));
            }
        }
        m_lines.clear();
    }

private:
    struct Line {
        std::string text;
        bool mp3;
    };
    std::vector<Line> m_lines;
    bool m_mp3 = true;
};

// Hands the songs to the list one at a time, so that a line the list gives
// is known to be about the song just handed.
class OneByOne final : public SongSink {
public:
    OneByOne(SongSink& list, LeftOutLines& lines) : m_list(list), m_lines(lines) {}
    void AppendSongs(std::span<const FoundSong> songs) override {
        for (const FoundSong& song : songs) {
            m_lines.NextSongIsMp3(IsMp3(song.name));
            m_list.AppendSongs(std::span(&song, 1));
        }
    }

private:
    SongSink& m_list;
    LeftOutLines& m_lines;
};

// Pieces of whole entries, about 70 KiB: a list of any length is read in
// bounded memory, with few reads, into a buffer that stays in the cache.
constexpr std::size_t kPieceSize = 128 * sd::kEntrySize;

// Reads the opened list piece by piece into each reader, up to the size it
// had when opened: the file is judged by what it held then.
Result<void> ReadList(FileReader& file, std::span<SdReader* const> readers) {
    const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(kPieceSize);
    std::uint64_t left = file.Size();
    // The readers judge the same bytes alike: one that fails, fails them all.
    while (left > 0 && !readers.front()->Failed()) {
        const std::span piece(buffer.get(),
                              static_cast<std::size_t>(std::min<std::uint64_t>(left, kPieceSize)));
        std::size_t got = 0;
        if (!file.Read(piece, got)) {
            return Failure{file.Reason()};
        }
        if (got == 0) {
            break;
        }
        for (SdReader* reader : readers) {
            reader->Feed(std::span(piece).first(got));
        }
        left -= got;
    }
    return {};
}

bool HoldsOtherKinds(const std::vector<UnitName>& names) {
    return std::any_of(names.begin(), names.end(),
                       [](const UnitName& name) { return EntryKindOf(name) != songkinds::kMp3; });
}

} // namespace

CheckOutcome CheckPlayer(LogSink& report, LogSink& notes, const DeviceRoot& found,
                         std::optional<SongFormats> asked) {
    // The same refusals as a listing: a list of another iPod is not ours to
    // judge, so it is named for what it is rather than called malformed.
    if (!AcceptPlayer(notes, found)) {
        return CheckOutcome::CannotCheck;
    }
    // What a restore would write now, with the same songs left out, so a list
    // written just now is in step; the list is then read against it. The
    // search reports nothing but the songs left out. Without a mode asked
    // for, the search takes every kind, its .mp3 files are the list of the
    // other mode, and the stored list tells which of them its restore wrote.
    LeftOutLines leftOut;
    PlayerPathList list(found.root, leftOut);
    OneByOne oneByOne(list, leftOut);
    SearchSongs(found.root, asked.value_or(SongFormats::All), oneByOne);
    const std::vector<std::string_view> searched(list.Paths().begin(), list.Paths().end());
    // The two lists differ only where the player holds songs of other
    // kinds; where they are the same, one of them and one reading do.
    std::vector<std::string_view> mp3Paths;
    const bool bothModes =
        !asked && !std::all_of(searched.begin(), searched.end(),
                               [](std::string_view path) { return IsMp3(path); });
    if (bothModes) {
        std::copy_if(searched.begin(), searched.end(), std::back_inserter(mp3Paths),
                     [](std::string_view path) { return IsMp3(path); });
    }

    const std::string sdPath = JoinRoot(found.root, paths::kITunesSD);
    FileReader reader;
    switch (reader.Open(sdPath)) {
    case FileReader::Status::Missing:
        notes.AppendLine("iTunesSD is missing: " + sdPath + " (a restore writes it)");
        return CheckOutcome::CannotCheck;
    case FileReader::Status::Failed:
        notes.AppendLine("iTunesSD cannot be read: " + sdPath + ": " + reader.Reason());
        return CheckOutcome::CannotCheck;
    case FileReader::Status::Ok:
        break;
    }
    SdReader firstReader(reader.Size(), &searched);
    SdReader mp3Reader(reader.Size(), &mp3Paths);
    std::vector<SdReader*> readers = {&firstReader};
    if (bothModes) {
        readers.push_back(&mp3Reader);
    }
    if (const Result<void> read = ReadList(reader, readers); !read) {
        notes.AppendLine("iTunesSD cannot be read: " + sdPath + ": " + read.Reason());
        return CheckOutcome::CannotCheck;
    }
    SdReadResult file = firstReader.Finish();
    if (!file.ok) {
        notes.AppendLine("iTunesSD is malformed: " + file.error);
        return CheckOutcome::CannotCheck;
    }

    SongFormats formats = asked.value_or(SongFormats::All);
    if (!asked) {
        const SdReadResult mp3File = bothModes ? mp3Reader.Finish() : SdReadResult{};
        if (bothModes && !file.sameAsExpected && mp3File.sameAsExpected) {
            formats = SongFormats::Mp3Only;
            file = mp3File;
        } else if (bothModes && !file.sameAsExpected && !HoldsOtherKinds(file.names)) {
            formats = SongFormats::Mp3Only;
        }
        // Said only where the mode makes a difference: the player or the list
        // holds songs of other kinds.
        if (formats == SongFormats::All && (bothModes || HoldsOtherKinds(file.names))) {
            notes.AppendLine("The list holds songs other than .mp3 files: compared with a "
                             "restore of every kind (as with --all-formats).");
        } else if (bothModes) {
            notes.AppendLine("The list holds .mp3 files only: compared with a restore of "
                             ".mp3 files only (--all-formats takes every kind).");
        }
    }
    const std::vector<std::string_view>& songs =
        bothModes && formats == SongFormats::Mp3Only ? mp3Paths : searched;
    // Songs whose names the player cannot hold are no difference: a restore
    // leaves them out as well, and only renaming them changes that.
    leftOut.PassOn(notes, formats);

    const std::size_t storedCount = file.sameAsExpected ? songs.size() : file.names.size();
    SdComparison diff;
    if (!file.sameAsExpected && !SameSongList(songs, file.names)) {
        std::vector<UnitName> wanted;
        wanted.reserve(songs.size());
        for (const std::string_view path : songs) {
            wanted.push_back(Utf8ToUtf16(path, sd::kNameUnits));
        }
        diff = CompareSongLists(wanted, file.names);
    }
    for (const std::string& name : diff.lacking) {
        report.AppendLine("not in the list: " + name);
    }
    for (const std::string& name : diff.gone) {
        report.AppendLine("in the list but gone: " + name);
    }
    for (const std::string& name : diff.twice) {
        report.AppendLine("in the list twice: " + name);
    }
    for (const std::string& name : diff.outOfOrder) {
        report.AppendLine("out of order: " + name);
    }
    if (diff.InStep()) {
        report.AppendLine("iTunesSD is in step with the player: " + std::to_string(storedCount) +
                          " songs.");
        return CheckOutcome::InStep;
    }
    report.AppendLine("A restore is needed.");
    return CheckOutcome::RestoreNeeded;
}
