// Cost of one save: flushing 10,000 changed keys (a mix of integers and texts) to a store file
// in a single transaction; and of the start: opening a store of 10,000 keys, with its check and
// the last good copy taken. Depends on eng/KeyValueStore.h and Google Benchmark.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "eng/KeyValueStore.h"

namespace {

void flushTenThousandKeys(benchmark::State& state) {
    constexpr int kKeys = 10000;
    std::string folder = (std::filesystem::temp_directory_path() / "store-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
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

void openTenThousandKeysTakingTheGoodCopy(benchmark::State& state) {
    constexpr int kKeys = 10000;
    std::string folder = (std::filesystem::temp_directory_path() / "store-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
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
BENCHMARK(openTenThousandKeysTakingTheGoodCopy)->Unit(benchmark::kMillisecond);
