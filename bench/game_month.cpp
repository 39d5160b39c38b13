// The cost of one whole month of the execution screen headless, from its first day to the month
// summary: days every 0.4 s of virtual time at 60 frames a second, no drawing, the change rows
// and every event that waits for the player tapped through.
// Target: at most 20 ms per month. Runs on the build's shipped assets, once as shipped and once
// with a trigger table of 600 "execute" conditions checked every day.
// Depends on hearth_game (ExecuteLayer, ScreenOpeners, TriggerDatabase) and the shipped assets.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EventLayer.h"
#include "ExecuteLayer.h"
#include "GameManager.h"
#include "ScreenOpeners.h"
#include "Settings.h"
#include "TriggerDatabase.h"
#include "eng/Assets.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"
#include "eng/Random.h"
#include "eng/SceneDriver.h"

namespace {

namespace fs = std::filesystem;

// Conditions of the shapes the story uses, for the scene of the days, none of which holds here.
std::string conditionFor(int i) {
    return "{\"scene\":[\"execute\"],\"date\":[\"9|" + std::to_string(1 + i % 12) + "|n\"],\"only\":1," +
           "\"attribute\":{\"brains\":" + std::to_string(100 + i % 300) + "},\"priority\":" + std::to_string(i % 9) + "}";
}

// What an event that waits for a tap (its bubble, caption or first choice) wants tapped. Events
// are the scene's own layer or a layer on a screen's layer, so two levels are looked at: walking
// the whole tree every frame would cost the harness more than some of what it measures.
eng::Node* waitingTap(eng::Node* node, int levels = 2) {
    for (const auto& child : node->children()) {
        auto* event = dynamic_cast<EventLayer*>(child.get());
        if (event && event->waitingFor() != EventLayer::Wait::None) return event->tapTarget(0);
        if (levels > 1 && !event) {
            if (eng::Node* found = waitingTap(child.get(), levels - 1)) return found;
        }
    }
    return nullptr;
}

class Month {
public:
    explicit Month(bool withTriggers) {
        folder_ = fs::temp_directory_path() / ("hearth_bench_month_" + std::to_string(::getpid()));
        std::vector<std::string> paths = {HEARTH_SHIPPED_ASSETS};
        if (withTriggers) {
            fs::create_directories(folder_);
            std::vector<TriggerDatabase::Row> rows;
            for (int i = 0; i < 600; ++i) rows.push_back({std::to_string(20000 + i), conditionFor(i), 0});
            Settings::instance().reload();
            std::string fault;
            ok_ = TriggerDatabase::write(rows, Settings::instance().eventKey(), (folder_ / "database.sqlite").string(),
                                         fault);
            paths.insert(paths.begin(), folder_.string());
        }
        eng::setLogSink([](const std::string&) {});
        eng::Assets::instance().setSearchPaths(paths);
        Settings::instance().reload();
        eng::KeyValueStore::instance().open(eng::KeyValueStore::kMemoryPath);
        eng::Random::instance().seed(2046);
        eng::Director& director = eng::Director::instance();
        director.reset();
        director.setFrameSize(eng::Size(640, 960));
        director.setDesignResolution(eng::Size(640, 960));
        GameManager::resetSharedGameManager();
        GameManager::sharedGameManager();
    }
    ~Month() {
        eng::Director::instance().reset();
        GameManager::resetSharedGameManager();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        eng::setLogSink({});
    }
    bool ok() const { return ok_; }

    // Plays one month; the number of frames it took, 0 when it never reached its summary.
    int play() {
        ScreenOpeners::prepareNewGame();
        ExecuteLayer::planFromText("1,30,48");
        eng::Director& director = eng::Director::instance();
        eng::RefPtr<eng::Scene> scene = ExecuteLayer::scene();
        if (director.runningScene()) director.replaceScene(scene); else director.runWithScene(scene);
        const eng::Size win = director.winSize();
        for (int frame = 1; frame < 60 * 600; ++frame) {
            eng::Scene* running = director.runningScene();
            auto* layer = dynamic_cast<ExecuteLayer*>(running->children().front().get());
            if (layer && layer->monthSummary()) return frame;
            if (eng::Node* target = waitingTap(running)) {
                driver_.tap(eng::SceneDriver::worldCenter(*target));
            } else if (layer && layer->changeMenu()) {
                driver_.tap({win.width / 2, win.height / 2});
            } else if (!layer && !dynamic_cast<EventLayer*>(running->children().front().get())) {
                // A screen of another part (the store after a story event): back to the days.
                director.replaceScene(ExecuteLayer::scene());
                driver_.stepFrames(1);
            } else {
                driver_.stepFrames(1);
            }
        }
        return 0;
    }


private:
    fs::path folder_;
    bool ok_ = true;
    eng::SceneDriver driver_;
};

void runMonths(benchmark::State& state, bool withTriggers) {
    Month month(withTriggers);
    if (!month.ok()) {
        state.SkipWithError("the trigger table could not be written");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        frames = month.play();
        if (frames == 0) {
            state.SkipWithError("the month never reached its summary");
            return;
        }
    }
    state.counters["frames"] = frames;
}

void BM_MonthAsShipped(benchmark::State& state) { runMonths(state, false); }
BENCHMARK(BM_MonthAsShipped)->Unit(benchmark::kMillisecond);

void BM_MonthWith600Triggers(benchmark::State& state) { runMonths(state, true); }
BENCHMARK(BM_MonthWith600Triggers)->Unit(benchmark::kMillisecond);

}  // namespace
