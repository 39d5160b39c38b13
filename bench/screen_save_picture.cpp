// What a save's picture costs where it is taken: the home screen as a window shows it (its
// pictures already drawn once), drawn small, halved and written as the slot's PNG beside a store
// on disk. A window pays this once per save, on top of the save itself.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "GameManager.h"
#include "OffscreenRenderer.h"
#include "SaveThumbnails.h"
#include "ScreenOpeners.h"
#include "SdlImageDecoder.h"
#include "SdlTextBackend.h"
#include "eng/Assets.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"

namespace {

void BM_SavePictureOfTheHome(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(HEARTH_SHIPPED_ASSETS).parent_path() / "bench_tmp" / "save_picture";
    fs::remove_all(folder);
    eng::Assets::instance().setSearchPaths({HEARTH_SHIPPED_ASSETS});
    eng::SdlImageDecoder::install();
    eng::SdlTextBackend text;
    eng::TextBackend::install(&text);
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.open((folder / "hearth.sqlite").string());
    auto surface = eng::OffscreenRenderer::create({640, 1136});
    if (!surface) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    eng::Director& director = eng::Director::instance();
    director.reset();
    director.setRenderer(surface.get());
    director.setDesignResolution({640, 1136});
    GameManager::resetSharedGameManager();
    GameManager::sharedGameManager();
    OpenRequest home;
    home.name = "home";
    eng::RefPtr<eng::Scene> scene = ScreenOpeners::instance().open(home);
    if (!scene) {
        state.SkipWithError("the home screen did not open");
        return;
    }
    director.runWithScene(scene);
    for (int i = 0; i < 3; ++i) {  // shown, as in a window: every picture of it drawn
        surface->requestFrame();
        director.step(1.0 / 60);
    }
    for (auto _ : state) {
        surface->requestFrame();  // a frame is being shown, so the picture is taken
        eng::Image picture = SaveThumbnails::takeOfRunningScene();
        if (picture.rgba.empty() || !SaveThumbnails::write(store, 1, picture)) {
            state.SkipWithError("no picture was written");
            break;
        }
    }
    director.reset();
    director.setRenderer(nullptr);
    GameManager::resetSharedGameManager();
    eng::TextBackend::install(nullptr);
    store.close();
    fs::remove_all(folder);
}

BENCHMARK(BM_SavePictureOfTheHome)->Unit(benchmark::kMillisecond);

}  // namespace
