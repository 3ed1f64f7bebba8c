// SPDX-License-Identifier: GPL-3.0-or-later
// SortList on one folder's songs, from an album to a flat player of 100,000
// songs, against std::sort on the same keys as the yardstick of n log n.

#include "bench/tools/songnames.h"
#include "ops/trackscanner.h"
#include "scan/lowercopy.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint64_t kSeed = 42;

// Times sort on a fresh copy of the same generated list in every iteration;
// the copy itself is not timed.
template <class Sort> void TimeSort(benchmark::State& state, Sort sort) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<std::string> input = MakeSongPaths(n, kSeed);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> list = input;
        state.ResumeTiming();
        sort(list);
    }
    state.SetComplexityN(state.range(0));
}

void BM_SortList(benchmark::State& state) {
    TimeSort(state, [](std::vector<std::string>& list) {
        CTrackScanner::SortList(list);
        benchmark::DoNotOptimize(list.data());
    });
}
BENCHMARK(BM_SortList)
    ->RangeMultiplier(10)
    ->Range(10, 100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oNLogN);

// The same work done the obvious way: lower every path once, then std::sort
// pairs of (key, path). Not the player's order for equal keys, only a measure.
void BM_StdSortByKey(benchmark::State& state) {
    TimeSort(state, [](std::vector<std::string>& list) {
        std::vector<std::pair<std::string, std::string>> keyed;
        keyed.reserve(list.size());
        for (std::string& path : list) {
            keyed.emplace_back(LowerCopy(path), std::move(path));
        }
        std::sort(keyed.begin(), keyed.end());
        benchmark::DoNotOptimize(keyed.data());
    });
}
BENCHMARK(BM_StdSortByKey)
    ->RangeMultiplier(10)
    ->Range(10, 100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oNLogN);

} // namespace
