// A breathing figure: a 560 x 896 translucent picture over a full-screen ground, drawn 1:1 and
// scaled a little differently every frame (as the home screen's figure breathes), through the
// window renderer, software and OpenGL. A scaled frame should cost what a 1:1 frame costs.
// Depends on hearth_engine_sdl; SDL's offscreen video driver stands in for a display.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "SdlWindow.h"
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"

#include "StripedPicture.h"

using namespace eng;

namespace {

constexpr float kWidth = 640, kHeight = 1136;

// Soft-edged stripes: every pixel of the figure is blended, as a drawn character's outline is.
RefPtr<Texture> picture(const std::string& name, int w, int h, uint8_t alpha) {
    return stripedPicture(name, w, h, 20, {230, 120, 90, 255}, {90, 160, 220, 255},
                          [alpha](int, int, uint8_t) { return alpha; });
}

void breathingFigure(benchmark::State& state, bool software, bool scaled) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (software) setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1); else unsetenv("LIBGL_ALWAYS_SOFTWARE");
    Director& director = Director::instance();
    director.reset();
    auto window = SdlWindow::create("bench", {kWidth, kHeight});
    if (!window) {
        state.SkipWithError("no window could be opened");
        return;
    }
    director.setRenderer(&window->renderer());
    director.setDesignResolution({kWidth, kHeight});
    auto scene = Scene::create();
    auto ground = Sprite::createWithTexture(picture("ground", 640, 1136, 255));
    ground->setPosition(kWidth / 2, kHeight / 2);
    scene->addChild(ground);
    auto figure = Sprite::createWithTexture(picture("figure", 560, 896, 200));
    figure->setPosition(kWidth / 2, kHeight / 2);
    scene->addChild(figure);
    director.runWithScene(scene);
    int frame = 0;
    for (auto _ : state) {
        // Two seconds down to 0.98 and two back up, at 60 frames a second.
        const int step = frame++ % 240;
        if (scaled) figure->setScale(1.0f - 0.02f * static_cast<float>(step < 120 ? step : 240 - step) / 120.0f);
        director.step(1.0 / 60);
        benchmark::DoNotOptimize(window->renderer().readPixel(320, 568));
    }
    state.SetLabel(window->renderer().backendName());
    director.setRenderer(nullptr);
    director.reset();
}

BENCHMARK_CAPTURE(breathingFigure, software_1to1, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(breathingFigure, software_breathing, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(breathingFigure, opengl_1to1, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(breathingFigure, opengl_breathing, false, true)->Unit(benchmark::kMillisecond);

}  // namespace
