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

// What a restore in one mode would write now: the device paths, and the
// lines of the songs it would leave out.
struct ModeList {
    explicit ModeList(const std::string& root) : paths(root, leftOut) {}
    HeldLines leftOut;
    PlayerPathList paths;
};

// Passes on only the .mp3 files of a search that takes every kind: the list
// of a restore of .mp3 files only, from the same search, in the same order.
class Mp3Songs final : public SongSink {
public:
    explicit Mp3Songs(SongSink& next) : m_next(next) {}
    void AppendSongs(std::span<const FoundSong> songs) override {
        m_batch.clear();
        for (const FoundSong& song : songs) {
            if (SongKindOf(song.name, SongFormats::Mp3Only)) {
                m_batch.push_back(song);
            }
        }
        if (!m_batch.empty()) {
            m_next.AppendSongs(m_batch);
        }
    }

private:
    SongSink& m_next;
    std::vector<FoundSong> m_batch;
};

// Hands each folder's songs to both sinks.
class BothSinks final : public SongSink {
public:
    BothSinks(SongSink& first, SongSink& second) : m_first(first), m_second(second) {}
    void AppendSongs(std::span<const FoundSong> songs) override {
        m_first.AppendSongs(songs);
        m_second.AppendSongs(songs);
    }

private:
    SongSink& m_first;
    SongSink& m_second;
};

bool HoldsOtherKinds(const std::vector<UnitName>& names) {
    return std::any_of(names.begin(), names.end(), [](const UnitName& name) {
        return EntryKindOf(name) != songkinds::kMp3;
    });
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
    // for, one search gives the lists of both modes, and the stored list
    // tells which of them its restore wrote.
    ModeList all(found.root);
    ModeList mp3(found.root);
    if (asked) {
        SearchSongs(found.root, *asked, *asked == SongFormats::All ? all.paths : mp3.paths);
    } else {
        Mp3Songs mp3Songs(mp3.paths);
        BothSinks both(all.paths, mp3Songs);
        SearchSongs(found.root, SongFormats::All, both);
    }
    // Without a mode asked for, the two lists differ only where the player
    // holds songs of other kinds; where they are the same one reading does.
    const bool bothModes = !asked && all.paths.Paths().size() != mp3.paths.Paths().size();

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
    const bool firstIsAll = asked ? *asked == SongFormats::All : true;
    SdReader firstReader(reader.Size(), firstIsAll ? &all.paths.Paths() : &mp3.paths.Paths());
    SdReader mp3Reader(reader.Size(), &mp3.paths.Paths());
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
    ModeList& expected = formats == SongFormats::All ? all : mp3;
    const std::vector<std::string_view>& songs = expected.paths.Paths();
    // Songs whose names the player cannot hold are no difference: a restore
    // leaves them out as well, and only renaming them changes that.
    expected.leftOut.PassOn(notes);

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
