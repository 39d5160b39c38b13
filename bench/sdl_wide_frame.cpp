// One frame of a portrait screen in a wide 1280 x 720 window: the screen's ground also fills the
// bars beside the play area, shrunk through two small render targets and stretched back as a blur.
// Drawn by the window renderer (SDL's offscreen video driver) with a one-pixel read-back per frame
// so that the work is really done.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "SdlTextBackend.h"
#include "SdlWindow.h"
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"

#include "StripedPicture.h"

using namespace eng;

namespace {

constexpr float kDesignWidth = 640, kDesignHeight = 960;

RefPtr<Texture> makeGround() {
    return stripedPicture("ground", 640, 1136, 16, {250, 236, 214, 255}, {200, 150, 120, 255},
                          [](int, int, uint8_t alpha) { return alpha; });
}

void BM_WideWindowFrameWithBlurredBars(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Director& director = Director::instance();
    director.reset();
    SdlTextBackend text;
    TextBackend::install(&text);
    {
        auto window = SdlWindow::create("bench", {1280, 720});
        if (!window) {
            state.SkipWithError("no window could be opened");
            TextBackend::install(nullptr);
            return;
        }
        director.setDesignResolution({kDesignWidth, kDesignHeight});
        director.setRenderer(&window->renderer());
        auto scene = Scene::create();
        auto ground = Sprite::createWithTexture(makeGround());
        ground->setPosition(kDesignWidth / 2, kDesignHeight / 2);
        scene->addChild(ground);
        director.runWithScene(scene);
        state.SetLabel(window->renderer().backendName());
        for (auto _ : state) {
            director.step(1.0 / 60);
            benchmark::DoNotOptimize(window->renderer().readPixel(100, 360));
        }
        director.setRenderer(nullptr);
        director.reset();
    }
    TextBackend::install(nullptr);
}

BENCHMARK(BM_WideWindowFrameWithBlurredBars)->Unit(benchmark::kMillisecond);

}  // namespace
