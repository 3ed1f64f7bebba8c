// SPDX-License-Identifier: GPL-3.0-or-later
// ScanFolder on generated players (10 % songs, nested folders), in process:
// the search alone, without start-up or printing.

#include "bench/tools/playertree.h"
#include "core/logsink.h"
#include "ops/trackscanner.h"
#include "scan/deviceroot.h"
#include "tests/support/scratchdir.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {

class NullLog final : public LogSink {
public:
    void AppendLine(std::string) override {}
};

// One tree per size, made on first use and removed when the program ends.
const std::string& TreeOf(std::size_t files) {
    static std::map<std::size_t, std::unique_ptr<ScratchDir>> trees;
    auto& tree = trees[files];
    if (!tree) {
        tree = std::make_unique<ScratchDir>();
        TreeShape shape;
        shape.files = files;
        MakePlayerTree(tree->Path(), shape);
    }
    return tree->Path();
}

void BM_ScanFolder(benchmark::State& state) {
    const std::string& root = TreeOf(static_cast<std::size_t>(state.range(0)));
    NullLog log;
    std::size_t found = 0;
    for (auto _ : state) {
        CTrackScanner scanner(&log, FindDeviceRoot({}));
        scanner.ScanFolder(root);
        found = scanner.Files().size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["songs"] = static_cast<double>(found);
    state.counters["files_per_s"] = benchmark::Counter(static_cast<double>(state.range(0)) *
                                                           static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ScanFolder)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
