// The title screen's first frame, cold: empty picture caches, a fresh game manager, the screen
// built from the shipped assets and drawn once on the headless software surface. This is the part
// of a cold start of `hearth --open title` that the game itself spends (the rest is the program
// loading and the window opening).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "GameFonts.h"
#include "GameManager.h"
#include "OffscreenRenderer.h"
#include "SdlImageDecoder.h"
#include "SdlTextBackend.h"
#include "TitleLayer.h"
#include "eng/Assets.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"
#include "eng/SpriteFrameCache.h"
#include "eng/TextureCache.h"

namespace {

void BM_TitleFirstFrameCold(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::Assets::instance().setSearchPaths({HEARTH_SHIPPED_ASSETS});
    eng::SdlImageDecoder::install();
    eng::SdlTextBackend text;
    text.setFontAliases(GameFonts::aliases());
    eng::TextBackend::install(&text);
    eng::KeyValueStore::instance().open(eng::KeyValueStore::kMemoryPath);
    auto surface = eng::OffscreenRenderer::create({640, 1136});
    if (!surface) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    eng::Director& director = eng::Director::instance();
    for (auto _ : state) {
        state.PauseTiming();
        director.reset();
        director.setRenderer(surface.get());
        director.setFrameSize({640, 1136});
        director.setDesignResolution({640, 1136});
        eng::SpriteFrameCache::instance().clear();
        eng::TextureCache::instance().clear();
        GameManager::resetSharedGameManager();
        state.ResumeTiming();

        GameManager::sharedGameManager();
        director.runWithScene(TitleLayer::scene());
        surface->requestFrame();
        director.step(1.0 / 60);
        benchmark::DoNotOptimize(surface->pixel(320, 568));
    }
    director.reset();
    director.setRenderer(nullptr);
    GameManager::resetSharedGameManager();
    eng::TextBackend::install(nullptr);
}

BENCHMARK(BM_TitleFirstFrameCold)->Unit(benchmark::kMillisecond);

}  // namespace
