// SPDX-License-Identifier: GPL-3.0-or-later
// One iTunesSD entry: the device path cut from the full path, then the
// 558-byte record with its UTF-16 name.

#include "restore/sdformat.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::string kRoot = "/media/bench/IPOD";

void BuildEntryFor(benchmark::State& state, const std::string& fullPath) {
    SdEntry entry;
    for (auto _ : state) {
        std::string path = fullPath;
        ToDevicePath(path, kRoot);
        BuildSdEntry(path, entry);
        benchmark::DoNotOptimize(entry.data());
    }
}

void BM_BuildSdEntryAscii(benchmark::State& state) {
    BuildEntryFor(state, kRoot + "/Music/Golden Road/07 Summer Night.mp3");
}
BENCHMARK(BM_BuildSdEntryAscii);

void BM_BuildSdEntryUtf8(benchmark::State& state) {
    BuildEntryFor(state, kRoot + "/Music/Caf\xC3\xA9 Noir/\xCE\xA9mega \xF0\x9F\x8E\xB5.mp3");
}
BENCHMARK(BM_BuildSdEntryUtf8);

// A path longer than the 261 units the name field holds: cut at the limit.
void BM_BuildSdEntryLong(benchmark::State& state) {
    BuildEntryFor(state, kRoot + "/" + std::string(400, 'x') + ".mp3");
}
BENCHMARK(BM_BuildSdEntryLong);

void BM_BuildSdHeader(benchmark::State& state) {
    SdHeader header;
    std::uint32_t n = 0;
    for (auto _ : state) {
        BuildSdHeader(++n & 0xFFFF, header);
        benchmark::DoNotOptimize(header.data());
    }
}
BENCHMARK(BM_BuildSdHeader);

} // namespace
