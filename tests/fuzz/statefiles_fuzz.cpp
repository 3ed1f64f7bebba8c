// SPDX-License-Identifier: GPL-3.0-or-later
// The state files a --keep-state restore reads from the player, and the
// plumdeck.conf it reads there: iTunesStats and iTunesPState are taken only
// when they are exactly what the player writes for the old list, what is
// taken is the file's own bytes, and the state written for the new list
// keeps what it must and nothing it must not. No input crashes a reader.
#include "core/logsink.h"
#include "ops/playerconf.h"
#include "restore/bytes.h"
#include "restore/pstatefile.h"
#include "restore/statsfile.h"
#include "tests/fuzz/check.h"

#include <algorithm>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

namespace {

class CountedLines final : public LogSink {
public:
    void AppendLine(std::string) override { ++count; }
    std::size_t count = 0;
};

void CheckStats(const std::vector<std::uint8_t>& file, std::uint32_t songs) {
    const Result<std::vector<StatsEntry>> parsed = ParseStats(file, songs);
    if (!parsed) {
        return;
    }
    FUZZ_CHECK(file.size() == stats::kHeaderSize + std::size_t{songs} * stats::kEntrySize);
    FUZZ_CHECK(bytes::GetLe24(file, stats::kHeaderCount) == songs);
    FUZZ_CHECK(parsed.Value().size() == songs);
    for (std::uint32_t k = 0; k < songs; ++k) {
        const StatsEntry& entry = parsed.Value()[k];
        FUZZ_CHECK(bytes::GetLe24(entry, stats::kEntrySizeField) == stats::kEntrySize);
        FUZZ_CHECK(std::equal(entry.begin(), entry.end(),
                              file.begin() + static_cast<std::ptrdiff_t>(stats::kHeaderSize +
                                                                         k * stats::kEntrySize)));
    }
}

void CheckPState(const std::vector<std::uint8_t>& file, std::uint32_t songs, std::uint32_t newIndex,
                 bool stillThere) {
    const Result<PStateBytes> parsed = ParsePState(file, songs);
    if (!parsed) {
        return;
    }
    FUZZ_CHECK(file.size() == pstate::kSize);
    FUZZ_CHECK(bytes::GetLe24(file, pstate::kVolume) <= pstate::kMaxVolume);
    FUZZ_CHECK(bytes::GetLe24(file, pstate::kSong) < songs);
    const PStateBytes& old = parsed.Value();
    const PStateBytes next = FollowSong(old, stillThere ? std::optional(newIndex) : std::nullopt);
    for (const std::size_t kept :
         {pstate::kVolume, pstate::kShuffleMode, pstate::kUnknown1, pstate::kUnknown2}) {
        FUZZ_CHECK(bytes::GetLe24(next, kept) == bytes::GetLe24(old, kept));
    }
    FUZZ_CHECK(bytes::GetLe24(next, pstate::kShufflePosition) == 0);
    FUZZ_CHECK(bytes::GetLe24(next, pstate::kSong) == (stillThere ? newIndex : 0));
    FUZZ_CHECK(bytes::GetLe24(next, pstate::kSongPosition) ==
               (stillThere ? bytes::GetLe24(old, pstate::kSongPosition) : 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::uint32_t songs = input.ConsumeIntegralInRange<std::uint32_t>(0, 8);
    const std::uint32_t newIndex = input.ConsumeIntegralInRange<std::uint32_t>(0, 0xFFFFFF);
    const bool stillThere = input.ConsumeBool();
    const std::vector<std::uint8_t> file = input.ConsumeRemainingBytes<std::uint8_t>();
    CheckStats(file, songs);
    CheckPState(file, songs, newIndex, stillThere);

    // Every line of a plumdeck.conf is an option or one warning line.
    const std::string text(file.begin(), file.end());
    CountedLines lines;
    (void)AddConfOptions(text, RestoreOptions(), lines);
    FUZZ_CHECK(lines.count <=
               static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    return 0;
}
