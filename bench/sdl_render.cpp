// One offscreen frame of 500 sprites at 640 x 1136 pixels: the headless screenshot and e2e cost.
// Sprites of 64 x 64 pixels are spread over the frame, some half transparent or tinted; the
// screen-like case draws them at their own size, the mixed case scales them and turns a third.
#include <benchmark/benchmark.h>

#include "OffscreenRenderer.h"
#include "eng/ColorLayer.h"
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"

using namespace eng;

namespace {

// A 64 x 64 picture with a soft alpha edge, made in memory.
RefPtr<Texture> makePicture(const std::string& name, uint8_t r, uint8_t g, uint8_t b) {
    Image image;
    image.width = image.height = 64;
    image.rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &image.rgba[(y * 64 + x) * 4];
            const bool edge = x < 4 || y < 4 || x >= 60 || y >= 60;
            p[0] = r; p[1] = g; p[2] = b; p[3] = edge ? 96 : 255;
        }
    return make<Texture>(name, std::move(image));
}

void drawFrames(benchmark::State& state, bool scaledAndTurned) {
    Director& director = Director::instance();
    director.reset();
    director.setDesignResolution({640, 1136});
    auto renderer = OffscreenRenderer::create({640, 1136});
    director.setRenderer(renderer.get());

    const RefPtr<Texture> pictures[] = {makePicture("a", 230, 90, 60), makePicture("b", 60, 160, 230),
                                        makePicture("c", 240, 220, 120)};
    auto scene = Scene::create();
    scene->addChild(ColorLayer::create({30, 30, 40, 255}));
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range) {  // a fixed sequence: the same frame every run
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    for (int i = 0; i < 500; ++i) {
        auto sprite = Sprite::createWithTexture(pictures[i % 3]);
        sprite->setPosition(static_cast<float>(next(640)), static_cast<float>(next(1136)));
        if (scaledAndTurned) {
            if (i % 3 == 0) sprite->setRotation(static_cast<float>(next(360)));
            sprite->setScale(0.75f + static_cast<float>(next(100)) / 100.0f);
        }
        if (i % 5 == 0) sprite->setOpacity(128);
        if (i % 7 == 0) sprite->setColor({255, 200, 200});
        scene->addChild(sprite);
    }
    director.runWithScene(scene);

    for (auto _ : state) {
        renderer->requestFrame();
        director.step(1.0 / 60);
    }
    benchmark::DoNotOptimize(renderer->pixel(320, 568));
    director.setRenderer(nullptr);
    director.reset();
}
void BM_OffscreenFrame500Sprites(benchmark::State& state) { drawFrames(state, false); }
void BM_OffscreenFrame500SpritesScaledAndTurned(benchmark::State& state) { drawFrames(state, true); }
BENCHMARK(BM_OffscreenFrame500Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffscreenFrame500SpritesScaledAndTurned)->Unit(benchmark::kMillisecond);

}  // namespace
