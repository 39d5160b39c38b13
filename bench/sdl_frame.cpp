// One frame of a screen-like scene at 640 x 1136: a full-screen background picture, 200 sprites of
// 64 to 128 pixels and 20 labels. Drawn by the window renderer (SDL's offscreen video driver, so GL
// comes from Mesa's software rasteriser when there is no GPU) with a one-pixel read-back per frame so
// that the GPU work is really done; and by the headless software surface for comparison.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "GameFonts.h"
#include "OffscreenRenderer.h"
#include "SdlTextBackend.h"
#include "SdlWindow.h"
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TextLabel.h"

#include "StripedPicture.h"

using namespace eng;

namespace {

// Times the same scene through Director::step() on two renderers, a window's and an offscreen
// surface. Each benchmark creates a FrameFixture first, because its constructor sets the SDL
// driver variables and installs the text backend, then opens its renderer and passes it to run().
// run() attaches the renderer and starts the scene from buildScene(), which takes its textures
// from makePicture(). Setup stays outside the timed loops.
constexpr float kWidth = 640, kHeight = 1136;

// Sprites get a soft edge; the background, like the game's JPEG backgrounds, is opaque.
RefPtr<Texture> makePicture(const std::string& name, int w, int h, Color4 a, Color4 b, bool softEdge) {
    return stripedPicture(name, w, h, 16, a, b, [=](int x, int y, uint8_t alpha) {
        const bool edge = softEdge && (x < 3 || y < 3 || x >= w - 3 || y >= h - 3);
        return static_cast<uint8_t>(edge ? 80 : alpha);
    });
}

RefPtr<Scene> buildScene() {
    auto scene = Scene::create();
    auto background = Sprite::createWithTexture(
        makePicture("background", 640, 1136, {250, 236, 214, 255}, {244, 226, 200, 255}, false));
    background->setPosition(kWidth / 2, kHeight / 2);
    scene->addChild(background);

    uint32_t seed = 2024;
    auto next = [&seed](uint32_t range) {  // a fixed sequence: the same frame every run
        // Unsigned arithmetic wraps modulo 2^32 by definition. The shift drops the low bits, which
        // repeat soonest in such a generator. Every draw advances the shared seed, so adding or
        // removing one moves everything placed after it.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    RefPtr<Texture> pictures[4];
    for (int i = 0; i < 4; ++i) {
        // The sides come out as 64, 85, 106 and 127.
        const int side = 64 + i * 21;  // 64 to 127 pixels
        pictures[i] = makePicture("sprite" + std::to_string(i), side, side, {230, 110, 80, 255},
                                  {90, 150, 220, 230}, true);
    }
    for (int i = 0; i < 200; ++i) {
        auto sprite = Sprite::createWithTexture(pictures[i % 4]);
        sprite->setPosition(static_cast<float>(next(640)), static_cast<float>(next(1136)));
        // The three tests are independent, so effects can combine: sprite 35 is both translucent
        // and tinted, and sprite 0 gets all three.
        if (i % 5 == 0) sprite->setOpacity(160);
        if (i % 7 == 0) sprite->setColor({255, 210, 210});
        if (i % 9 == 0) sprite->setRotation(static_cast<float>(next(360)));
        scene->addChild(sprite);
    }
    for (int i = 0; i < 20; ++i) {
        auto label = TextLabel::create(i % 2 ? "Gold 12,400  Month 7" : "她今天学习了礼仪。", "Helvetica", 26);
        label->setColor({60, 40, 30});
        // Keeps label positions within x 100 to 539 and y 40 to 1095, inside the frame.
        label->setPosition(static_cast<float>(100 + next(440)), static_cast<float>(40 + next(1056)));
        scene->addChild(label, 1);
    }
    return scene;
}

class FrameFixture {
public:
    FrameFixture() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Director::instance().reset();
        text_.setFontAliases(GameFonts::aliases());
        TextBackend::install(&text_);
    }
    ~FrameFixture() {
        Director::instance().setRenderer(nullptr);
        Director::instance().reset();
        TextBackend::install(nullptr);
    }
    void run(Renderer* renderer) {
        Director& director = Director::instance();
        director.setDesignResolution({kWidth, kHeight});
        director.setRenderer(renderer);
        director.runWithScene(buildScene());
    }

private:
    SdlTextBackend text_;
};

void BM_WindowRendererFrame(benchmark::State& state) {
    FrameFixture fixture;
    auto window = SdlWindow::create("bench", {kWidth, kHeight});
    if (!window) {
        state.SkipWithError("no window could be opened");
        return;
    }
    fixture.run(&window->renderer());
    state.SetLabel(window->renderer().backendName());
    for (auto _ : state) {
        Director::instance().step(1.0 / 60);
        benchmark::DoNotOptimize(window->renderer().readPixel(320, 568));
    }
}

void BM_SoftwareSurfaceFrame(benchmark::State& state) {
    FrameFixture fixture;
    auto surface = OffscreenRenderer::create({kWidth, kHeight});
    if (!surface) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    fixture.run(surface.get());
    state.SetLabel(surface->backendName());
    for (auto _ : state) {
        // Requested before every step, unlike in the window loop, which only steps and reads back.
        surface->requestFrame();
        Director::instance().step(1.0 / 60);
        benchmark::DoNotOptimize(surface->pixel(320, 568));
    }
}

BENCHMARK(BM_WindowRendererFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareSurfaceFrame)->Unit(benchmark::kMillisecond);

}  // namespace
