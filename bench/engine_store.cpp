// Cost of one save: flushing 10,000 changed keys (a mix of integers and texts) to a store file
// in a single transaction; of an automatic save of a month's few changes, and of the same when
// the flush waits for the disk (the player's own saves); and of the start: opening a store of 10,000 keys, with its check and
// the last good copy taken. Depends on eng/KeyValueStore.h and Google Benchmark.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "eng/KeyValueStore.h"

namespace {

// A new folder under the system's temporary one; empty, with the benchmark skipped, when none can be made.
std::string temporaryFolder(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "store-bench-XXXXXX").string();
    if (mkdtemp(folder.data())) return folder;
    state.SkipWithError("cannot make a temporary folder");
    return {};
}

void flushTenThousandKeys(benchmark::State& state) {
    constexpr int kKeys = 10000;
    const std::string folder = temporaryFolder(state);
    if (folder.empty()) return;
    {
        eng::KeyValueStore store;
        store.open(folder + "/hearth.sqlite");
        int round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            for (int i = 0; i < kKeys; ++i) {
                std::string key = "dataDict_0_" + std::to_string(i);
                if (i % 2)
                    store.setInt(key, round * kKeys + i);
                else
                    store.setString(key, std::to_string(round) + "." + std::to_string(i) + "00000");
            }
            ++round;
            state.ResumeTiming();
            if (!store.flush()) state.SkipWithError("flush failed");
        }
        state.SetItemsProcessed(state.iterations() * kKeys);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

// state.range(0): whether the flush waits until the disk holds it.
void flushAMonthsChanges(benchmark::State& state) {
    constexpr int kKeys = 60;  // a month: the calendar, gold, attributes, a few collections
    const bool toDisk = state.range(0) != 0;
    const std::string folder = temporaryFolder(state);
    if (folder.empty()) return;
    {
        eng::KeyValueStore store;
        store.open(folder + "/hearth.sqlite");
        for (int i = 0; i < 2000; ++i) store.setString("dataDict_0_" + std::to_string(i), "0");
        store.flush();
        int round = 0;
        for (auto _ : state) {
            ++round;
            for (int i = 0; i < kKeys; ++i) store.setInt("dataDict_0_" + std::to_string(i * 31), round * kKeys + i);
            if (!store.flush(toDisk)) state.SkipWithError("flush failed");
        }
    }
    state.SetLabel(toDisk ? "waits for the disk" : "automatic");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

void openTenThousandKeysTakingTheGoodCopy(benchmark::State& state) {
    constexpr int kKeys = 10000;
    const std::string folder = temporaryFolder(state);
    if (folder.empty()) return;
    const std::string path = folder + "/hearth.sqlite";
    {
        eng::KeyValueStore store;
        store.open(path);
        for (int i = 0; i < kKeys; ++i) store.setString("dataDict_0_" + std::to_string(i), std::to_string(i) + ".000000");
        if (!store.flush()) state.SkipWithError("flush failed");
    }
    for (auto _ : state) {
        eng::KeyValueStore store;  // a new object is a new start: the copy is taken again
        if (!store.open(path)) state.SkipWithError("open failed");
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace

BENCHMARK(flushTenThousandKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(flushAMonthsChanges)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(openTenThousandKeysTakingTheGoodCopy)->Unit(benchmark::kMillisecond);
