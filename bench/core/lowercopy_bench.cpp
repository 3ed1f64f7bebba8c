// SPDX-License-Identifier: GPL-3.0-or-later
// The sort key of one path: ASCII only (the fast path) and with UTF-8 letters.

#include "scan/lowercopy.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Times LowerCopy on one fixed path per benchmark, built before the loop so that its construction
// is not timed; DoNotOptimize keeps the unused result from being optimised away.
void BM_LowerCopyAscii(benchmark::State& state) {
    const std::string path = "/media/bench/IPOD/Music/Golden Road/07 Summer NIGHT Dance.MP3";
    for (auto _ : state) {
        benchmark::DoNotOptimize(LowerCopy(path));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * path.size()));
}
BENCHMARK(BM_LowerCopyAscii);

void BM_LowerCopyUtf8(benchmark::State& state) {
    // The literal is split because a hex escape takes in every hex digit after it: unsplit, \x9C
    // would swallow the "be" of "ber".
    const std::string path = "/media/bench/IPOD/Music/Caf\xC3\xA9 Noir/\xCE\xA9mega "
                             "\xC3\x9C"
                             "ber STRA\xC3\x9F"
                             "E.mp3";
    for (auto _ : state) {
        benchmark::DoNotOptimize(LowerCopy(path));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * path.size()));
}
BENCHMARK(BM_LowerCopyUtf8);

} // namespace
