// Every real screen drawn for many frames through the window renderer at 640 x 1136: title, home,
// planner, execution, store, map, festival, status, album and an event, each built from the
// shipped assets on a new game whose story triggers are hidden (so that no event takes the
// screen over). Two measures per screen:
//   BM_ScreenFrame/<screen>   one steady frame (input, updates, drawing, the frame shown), with a
//                             one-pixel read-back so that a GL driver has really drawn it; the
//                             median frame is the `median_ms` counter. Target: at most 1.3 times
//                             the title's median.
//   BM_ScreenChange/<screen>  the worst of the first 30 frames of a change to the screen, from a
//                             purge of unused pictures as the loading screen makes it, the screen
//                             built inside the first frame, frames paced at 60 a second. Target:
//                             no frame above 16 ms. `worst_cpu_ms` is the main thread's own CPU
//                             time of its worst frame, `held` the frames per change the window
//                             kept the last frame up while pictures were still being decoded.
// The window is SDL's offscreen video driver; `--renderer=software` (the default) asks for SDL's
// software renderer as LIBGL_ALWAYS_SOFTWARE=1 does, `--renderer=opengl` for the accelerated one;
// `--shots=DIR` writes each screen's steady frame to DIR/<screen>.png, to see what was measured.
// Depends on hearth_game, hearth_engine_sdl and the shipped assets.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BOLayer.h"
#include "EventLayer.h"
#include "GameManager.h"
#include "ScreenOpeners.h"
#include "SdlImageDecoder.h"
#include "SdlTextBackend.h"
#include "SdlWindow.h"
#include "Settings.h"
#include "Strings.h"
#include "eng/Assets.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"
#include "eng/PropertyList.h"
#include "eng/Random.h"
#include "eng/SpriteFrameCache.h"
#include "eng/TextureCache.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kWidth = 640, kHeight = 1136;
constexpr int kEventShown = 101;  // the first story event: a whole-screen event with her figure
constexpr int kSettleFrames = 45; // frames before timing, so that screens' entrance animations end
constexpr int kChangeFrames = 30; // frames of a screen change that are timed (half a second)

struct ScreenCase {
    const char* name;  // the --open name, or "event"
    std::map<std::string, std::string> options;
};

const ScreenCase kScreens[] = {
    {"title", {}},  {"home", {}},     {"planner", {}},  {"execute", {}}, {"store", {}},
    {"map", {}},    {"festival", {}}, {"status", {}},   {"album", {{"album-all", "1"}}}, {"event", {}},
};

std::string& rendererWanted() {
    static std::string wanted = "software";
    return wanted;
}

std::string& shotsFolder() {  // --shots=DIR: each screen's steady frame written there as a PNG
    static std::string folder;
    return folder;
}

// The window, the game and an empty trigger table, made once for the whole program.
class Game {
public:
    static Game& instance() {
        static Game game;
        return game;
    }
    bool ok() const { return window_ != nullptr; }
    eng::SdlWindow& window() { return *window_; }

    eng::RefPtr<eng::Scene> build(const ScreenCase& screen) {
        if (std::strcmp(screen.name, "event") == 0) {
            ScreenOpeners::prepareNewGame();
            return EventLayer::sceneWithID(kEventShown);
        }
        OpenRequest request;
        request.name = screen.name;
        request.options = screen.options;
        return ScreenOpeners::instance().open(request);
    }

    void show(eng::RefPtr<eng::Scene> scene) {
        eng::Director& director = eng::Director::instance();
        if (director.runningScene()) director.replaceScene(scene); else director.runWithScene(scene);
    }

    // One frame as the window's loop makes it; its wall time in milliseconds. The main thread's
    // own CPU time of the frame goes to `cpuMs`: on a busy machine the wall time also holds what
    // other programs took from it.
    double frame(const std::function<void()>& before = {}, double* cpuMs = nullptr) {
        const double cpuBegan = threadCpuMs();
        const Clock::time_point began = Clock::now();
        if (before) before();
        eng::Director::instance().step(1.0 / 60);
        benchmark::DoNotOptimize(window_->renderer().readPixel(320, 568));
        if (cpuMs) *cpuMs = threadCpuMs() - cpuBegan;
        return std::chrono::duration<double, std::milli>(Clock::now() - began).count();
    }
    static double threadCpuMs() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    }

    // A frame, then a sleep to the end of its sixtieth of a second, as the window's loop paces
    // them: what runs in the background meanwhile (picture decoding) gets the same time it would.
    double pacedFrame(const std::function<void()>& before = {}, double* cpuMs = nullptr) {
        const Clock::time_point began = Clock::now();
        const double ms = frame(before, cpuMs);
        std::this_thread::sleep_until(began + std::chrono::microseconds(16667));
        return ms;
    }

    // The loading screen's purge, with nothing of the last screen left on.
    void leaveScreen() {
        show(eng::Scene::create());
        frame();
        BOLayer::purgeUnusedPictures();
    }

private:
    Game() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (rendererWanted() == "software") setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1); else unsetenv("LIBGL_ALWAYS_SOFTWARE");
        eng::setLogSink([](const std::string&) {});

        folder_ = fs::temp_directory_path() / ("hearth_bench_screens_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        sqlite3* db = nullptr;
        if (sqlite3_open((folder_ / "database.sqlite").c_str(), &db) == SQLITE_OK)
            sqlite3_exec(db, "CREATE TABLE event (condition TEXT, event TEXT);", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        eng::Assets::instance().setSearchPaths({folder_.string(), HEARTH_SHIPPED_ASSETS});
        Settings::instance().reload();
        Strings::setLanguage(Strings::Language::English);
        eng::SdlImageDecoder::install();
        eng::TextBackend::install(&text_);
        eng::KeyValueStore::instance().open(eng::KeyValueStore::kMemoryPath);
        eng::Random::instance().seed(2046);

        window_ = eng::SdlWindow::create("bench", {kWidth, kHeight});
        if (!window_) return;
        eng::Director& director = eng::Director::instance();
        director.reset();
        director.setFrameInterval(1.0 / 60);
        director.setRenderer(&window_->renderer());
        window_->syncFrameSize();
        director.setDesignResolution({kWidth, kHeight});
        GameManager::resetSharedGameManager();
        GameManager::sharedGameManager();
    }
    ~Game() {
        eng::Director::instance().reset();
        eng::Director::instance().setRenderer(nullptr);
        GameManager::resetSharedGameManager();
        window_.reset();
        eng::TextBackend::install(nullptr);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path folder_;
    eng::SdlTextBackend text_;
    std::unique_ptr<eng::SdlWindow> window_;
};

double median(std::vector<double> times) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void screenFrame(benchmark::State& state, const ScreenCase& screen) {
    Game& game = Game::instance();
    if (!game.ok()) {
        state.SkipWithError("no window could be opened");
        return;
    }
    game.leaveScreen();
    game.show(game.build(screen));
    for (int i = 0; i < kSettleFrames; ++i) game.frame();
    if (!shotsFolder().empty())
        game.window().renderer().requestScreenshot(shotsFolder() + "/" + screen.name + ".png");
    std::vector<double> times;
    for (auto _ : state) times.push_back(game.frame());
    state.counters["median_ms"] = median(times);
    state.SetLabel(game.window().renderer().backendName());
}

void screenChange(benchmark::State& state, const ScreenCase& screen) {
    Game& game = Game::instance();
    if (!game.ok()) {
        state.SkipWithError("no window could be opened");
        return;
    }
    double worstOfAll = 0, worstCpu = 0;
    const int heldBefore = game.window().renderer().framesHeld();
    for (auto _ : state) {
        state.PauseTiming();
        game.leaveScreen();
        state.ResumeTiming();
        double worst = 0;
        for (int i = 0; i < kChangeFrames; ++i) {
            double cpu = 0;
            const double ms = i == 0 ? game.pacedFrame([&] { game.show(game.build(screen)); }, &cpu)
                                     : game.pacedFrame({}, &cpu);
            worst = std::max(worst, ms);
            worstCpu = std::max(worstCpu, cpu);
        }
        worstOfAll = std::max(worstOfAll, worst);
        state.SetIterationTime(worst / 1000);
    }
    state.counters["worst_ms"] = worstOfAll;
    state.counters["worst_cpu_ms"] = worstCpu;
    // Frames the window left the last one up while pictures were decoded, per change.
    state.counters["held"] = benchmark::Counter(game.window().renderer().framesHeld() - heldBefore,
                                                benchmark::Counter::kAvgIterations);
    state.SetLabel(game.window().renderer().backendName());
}

void registerAll() {
    for (const ScreenCase& screen : kScreens) {
        benchmark::RegisterBenchmark((std::string("BM_ScreenFrame/") + screen.name).c_str(),
                                     [&screen](benchmark::State& s) { screenFrame(s, screen); })
            ->Unit(benchmark::kMillisecond);
    }
    for (const ScreenCase& screen : kScreens) {
        benchmark::RegisterBenchmark((std::string("BM_ScreenChange/") + screen.name).c_str(),
                                     [&screen](benchmark::State& s) { screenChange(s, screen); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(4);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Our own flag first: benchmark's parser rejects what it does not know.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--renderer=", 11) == 0) rendererWanted() = argv[i] + 11;
        else if (std::strncmp(argv[i], "--shots=", 8) == 0) shotsFolder() = argv[i] + 8;
        else rest.push_back(argv[i]);
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
