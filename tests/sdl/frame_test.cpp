// A headless frame of a known scene, read back by pixels: the background away from the sprite, the
// sprite's colour at its centre, its rotation and opacity, a label's glyphs; and the software surface
// draws the same frame byte for byte every time, so golden pictures are possible.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "GameFonts.h"
#include "OffscreenRenderer.h"
#include "SdlTextBackend.h"
#include "TestGuard.h"
#include "eng/ColorLayer.h"
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TextLabel.h"

using namespace eng;

namespace {

constexpr Color4 kGround{40, 60, 90, 255};

RefPtr<Texture> solid(const std::string& name, int w, int h, Color4 c) {
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = c.r;
        image.rgba[i + 1] = c.g;
        image.rgba[i + 2] = c.b;
        image.rgba[i + 3] = c.a;
    }
    return make<Texture>(name, std::move(image));
}

struct KnownFrame : ::testing::Test {
    void SetUp() override {
        text.setFontAliases(GameFonts::aliases());
        TextBackend::install(&text);
    }
    // Before the surface and the text backend go: the director must not draw through them.
    void TearDown() override {
        Director::instance().setRenderer(nullptr);
        Director::instance().reset();
        TextBackend::install(nullptr);
    }

    // Draws the scene on a fresh 200 x 200 surface and returns the surface.
    std::unique_ptr<OffscreenRenderer> draw() {
        Director& director = Director::instance();
        director.reset();
        director.setDesignResolution({200, 200});
        auto surface = OffscreenRenderer::create({200, 200});
        EXPECT_NE(surface, nullptr);
        director.setRenderer(surface.get());
        auto scene = Scene::create();
        scene->addChild(ColorLayer::create(kGround));
        auto turned = Sprite::createWithTexture(solid("turned", 40, 40, {250, 200, 40, 255}));
        turned->setPosition(50, 150);
        turned->setRotation(45);
        scene->addChild(turned);
        auto faded = Sprite::createWithTexture(solid("faded", 40, 40, {255, 255, 255, 255}));
        faded->setPosition(150, 150);
        faded->setOpacity(128);
        scene->addChild(faded);
        auto label = TextLabel::create("Hearth", "Helvetica-Bold", 28);
        label->setPosition(100, 50);
        scene->addChild(label, 0, 7);
        director.runWithScene(scene);
        surface->requestFrame();
        director.step(1.0 / 60);
        return surface;
    }

    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    SdlTextBackend text;
};

TEST_F(KnownFrame, PixelsShowTheSceneAndRepeatByteForByte) {
    auto first = draw();
    // Background away from everything; the turned sprite's centre and one of its corners, which a
    // quarter turn of 45 degrees moves from (30, 30)-ish to a point outside the square's old box.
    EXPECT_EQ(first->pixel(5, 5), kGround);
    EXPECT_EQ(first->pixel(50, 50), (Color4{250, 200, 40, 255}));
    EXPECT_EQ(first->pixel(50, 50 - 26), (Color4{250, 200, 40, 255})) << "the diamond's top is above the old box";
    EXPECT_EQ(first->pixel(50 - 18, 50 - 18), kGround) << "the old box's corner is empty once turned";
    // Half-transparent white over the ground.
    Color4 faded = first->pixel(150, 50);
    EXPECT_NEAR(faded.r, (255 + kGround.r) / 2, 2);
    EXPECT_NEAR(faded.b, (255 + kGround.b) / 2, 2);
    // The label's glyphs: white ink inside its box, nothing below it.
    int ink = 0;
    for (int y = 130; y < 170; ++y)
        for (int x = 40; x < 160; ++x) {
            Color4 p = first->pixel(x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++ink;
        }
    EXPECT_GT(ink, 150) << "label pixels are drawn";
    EXPECT_EQ(first->pixel(100, 195), kGround);

    Image a, b;
    ASSERT_TRUE(first->readPixels(a));
    auto second = draw();
    ASSERT_TRUE(second->readPixels(b));
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    EXPECT_TRUE(a.rgba == b.rgba) << "the software surface repeats its frame byte for byte";
}

}  // namespace
