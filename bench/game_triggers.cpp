// The cost of one trigger check: reading the trigger table from its database, deciphering and
// testing 600 conditions of the shapes the story uses, and choosing by priority.
// Target: at most 1 ms per check. Depends on hearth_game (GameManager, TriggerDatabase, Settings).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "GameManager.h"
#include "Settings.h"
#include "TriggerDatabase.h"
#include "eng/Assets.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"

namespace {

namespace fs = std::filesystem;

const char* const kScenes[] = {"main", "execute", "out-lake", "out-church", "out-square", "celebrations"};

// Condition i of the table: a scene, usually a date and a once-only flag, then one or two of the
// heavier tests, much as a story's triggers mix them.
std::string conditionFor(int i) {
    std::string c = "{\"scene\":[\"" + std::string(kScenes[i % 6]) + "\"]";
    if (i % 3 == 0) c += ",\"date\":[\"" + std::to_string(1 + i % 6) + "|" + std::to_string(1 + i % 12) + "|n\",\"n|12|24,25\"]";
    if (i % 2 == 0) c += ",\"only\":1";
    switch (i % 7) {
        case 0: c += ",\"task\":[\"" + std::to_string(1000 + i) + "|" + std::to_string(1001 + i) + "\",\"101\"]"; break;
        case 1: c += ",\"attribute\":{\"brains\":" + std::to_string(50 + i % 400) + ",\"sin\":0}"; break;
        case 2: c += ",\"opinion_num\":[{\"ID\":" + std::to_string(4 + i % 6) + ",\"num\":" + std::to_string(20 + i % 80) + "}]"; break;
        case 3: c += ",\"subject_num\":[{\"ID\":" + std::to_string(1 + i % 18) + ",\"num\":" + std::to_string(i % 30) + "}]"; break;
        case 4: c += ",\"opinion_top\":" + std::to_string(4 + i % 6) + ",\"else\":[\"" + std::to_string(2000 + i) + "\"]"; break;
        case 5: c += ",\"money\":" + std::to_string(100 * (i % 50)); break;
        default: c += ",\"subject_id\":" + std::to_string(1 + i % 48); break;
    }
    c += ",\"priority\":" + std::to_string(i % 9) + "}";
    return c;
}

class TriggerTable {
public:
    TriggerTable() {
        folder_ = fs::temp_directory_path() / ("hearth_bench_triggers_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        eng::Assets::instance().setSearchPaths({folder_.string()});
        Settings::instance().reload();
        eng::KeyValueStore::instance().open(eng::KeyValueStore::kMemoryPath);
        std::vector<TriggerDatabase::Row> rows;
        for (int i = 0; i < 600; ++i) rows.push_back({std::to_string(10000 + i), conditionFor(i), 0});
        std::string fault;
        ok_ = TriggerDatabase::write(rows, Settings::instance().eventKey(), (folder_ / "database.sqlite").string(), fault);
        if (!ok_) std::fprintf(stderr, "game_triggers: %s\n", fault.c_str());

        eng::setLogSink([](const std::string&) {});  // the loaders' notes about missing tables
        manager_ = GameManager::sharedGameManager();
        Player& p = *manager_->player;
        p.years = 2048;
        p.months = 5;
        p.days = 14;
        p.gold = 2300;
        p.nowSubjectID = 9;
        for (int i = 0; i < 120; ++i) p.eventArray.push_back(std::to_string(1000 + 3 * i));
        p.dataDict.set("brains", "212.5");
        p.dataDict.set("sin", "0");
        for (const std::string& key : Player::relationshipKeys()) p.opinionDict.set(key, "35");
        for (int s = 1; s <= 48; s += 4) p.classDic.set(std::to_string(s), eng::Value::Array{eng::Value("2"), eng::Value("11")});
    }
    ~TriggerTable() {
        GameManager::resetSharedGameManager();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    bool ok() const { return ok_; }
    GameManager& manager() { return *manager_; }

private:
    fs::path folder_;
    bool ok_ = false;
    GameManager* manager_ = nullptr;
};

TriggerTable& table() {
    static TriggerTable t;
    return t;
}

// A check as the game makes it: the parsed conditions of earlier checks are reused.
void BM_CheckEventWithScene(benchmark::State& state) {
    if (!table().ok()) {
        state.SkipWithError("no trigger table");
        return;
    }
    GameManager& manager = table().manager();
    size_t found = 0;
    for (auto _ : state) {
        std::vector<std::string> chosen = manager.checkEventWithScene("execute");
        found += chosen.size();
        benchmark::DoNotOptimize(chosen);
    }
    if (manager.eventConditionDict.size() != 600) state.SkipWithError("the table did not hold 600 conditions");
    state.counters["chosen"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CheckEventWithScene)->Unit(benchmark::kMicrosecond);

// The first check after start: every condition deciphered and parsed.
void BM_CheckEventWithSceneUncached(benchmark::State& state) {
    if (!table().ok()) {
        state.SkipWithError("no trigger table");
        return;
    }
    GameManager& manager = table().manager();
    for (auto _ : state) {
        manager.conditionCache.clear();
        manager.rowConditions.clear();
        benchmark::DoNotOptimize(manager.checkEventWithScene("execute"));
    }
}
BENCHMARK(BM_CheckEventWithSceneUncached)->Unit(benchmark::kMicrosecond);

}  // namespace
