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

using namespace eng;

namespace {

constexpr float kDesignWidth = 640, kDesignHeight = 960;

RefPtr<Texture> makeGround() {
    Image image;
    image.width = 640;
    image.height = 1136;
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            const bool stripe = ((x / 16) + (y / 16)) % 2 == 0;
            p[0] = stripe ? 250 : 200;
            p[1] = stripe ? 236 : 150;
            p[2] = stripe ? 214 : 120;
            p[3] = 255;
        }
    }
    return make<Texture>("ground", std::move(image));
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
