// SdlWindow under SDL's offscreen video driver: it opens at the asked size, draws and presents
// frames, takes a screenshot before showing one, and follows a resize with its letterbox.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "SdlImageDecoder.h"
#include "SdlInput.h"
#include "SdlWindow.h"
#include "TestGuard.h"
#include "eng/ColorLayer.h"
#include "eng/Director.h"
#include "eng/Scene.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct WindowTest : ::testing::Test {
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // The system's GL driver leaks at shutdown; sanitized runs draw the window in software,
        // straight into its framebuffer.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#endif
    }
    // Before the window goes: the director must not draw through it.
    void TearDown() override { Director::instance().setRenderer(nullptr); }
    testsupport::TestGuard guard_;
};

// Draws one frame with a screenshot and reads the screenshot back.
Image screenshot(SdlRenderer& renderer, const fs::path& file) {
    bool written = false;
    renderer.requestScreenshot(file.string(), [&](bool ok) { written = ok; });
    Director::instance().step(1.0 / 60);
    EXPECT_TRUE(written);
    Image image;
    EXPECT_TRUE(SdlImageDecoder::decode(file.string(), image));
    return image;
}

std::vector<uint8_t> pixelAt(const Image& image, int x, int y) {
    auto p = image.rgba.begin() + (static_cast<size_t>(y) * image.width + x) * 4;
    return {p, p + 4};
}

TEST_F(WindowTest, OpensDrawsPresentsAndResizes) {
    const fs::path folder = guard_.folder();
    Director& director = Director::instance();
    director.setDesignResolution({40, 40});
    director.setClearColor({0, 0, 255, 255});

    // The offscreen driver's GL surface keeps the size it opened with, so the window opens at
    // its largest and only shrinks here.
    auto window = SdlWindow::create("Hearth test", {120, 120});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->frameSize(), Size(120, 120));
    EXPECT_EQ(director.frameSize(), Size(120, 120));
    director.setRenderer(&window->renderer());
    EXPECT_TRUE(window->renderer().wantsFrame());  // a window draws every frame

    auto scene = Scene::create();
    scene->addChild(ColorLayer::create({255, 0, 0, 255}));
    director.runWithScene(scene);
    for (int i = 0; i < 3; ++i) director.step(1.0 / 60);

    const std::vector<uint8_t> bar{0, 0, 255, 255}, content{255, 0, 0, 255};
    const struct { const char* name; Size frame; int barX, barY; } cases[] = {
        {"square", {120, 120}, -1, -1},
        {"wide: bars left and right", {120, 80}, 10, 40},
        {"tall: bars above and below", {60, 100}, 30, 5},
    };
    SdlInput input;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->resize(c.frame);
        input.pollEvents();  // the size-changed event agrees with the resize
        EXPECT_EQ(director.frameSize(), c.frame);
        EXPECT_EQ(window->frameSize(), c.frame);
        Image shot = screenshot(window->renderer(), folder / "shot.png");
        ASSERT_EQ(shot.width, static_cast<int>(c.frame.width));
        ASSERT_EQ(shot.height, static_cast<int>(c.frame.height));
        EXPECT_EQ(pixelAt(shot, shot.width / 2, shot.height / 2), content);
        if (c.barX >= 0) {
            EXPECT_EQ(pixelAt(shot, c.barX, c.barY), bar);
        } else {
            EXPECT_EQ(pixelAt(shot, 0, 0), content);
        }
    }
}

// The window's own renderer takes pictures of the scene too (the save slots' pictures), and the
// window shows its frames as before, and goes fullscreen and back.
TEST_F(WindowTest, CapturesTheSceneSmallAndSwitchesFullscreen) {
    const fs::path folder = guard_.folder();
    Director& director = Director::instance();
    director.setDesignResolution({40, 40});
    director.setClearColor({0, 0, 255, 255});
    auto window = SdlWindow::create("Hearth test", {120, 120});
    ASSERT_NE(window, nullptr);
    director.setRenderer(&window->renderer());
    auto scene = Scene::create();
    auto half = ColorLayer::create({255, 0, 0, 255}, {20, 40});
    scene->addChild(half);
    director.runWithScene(scene);
    director.step(1.0 / 60);

    Image picture;
    ASSERT_TRUE(director.captureRunningScene({20, 20}, picture));
    ASSERT_EQ(picture.width, 20);
    EXPECT_EQ(pixelAt(picture, 4, 10), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(picture, 15, 10), (std::vector<uint8_t>{0, 0, 255, 255}));
    Image shot = screenshot(window->renderer(), folder / "after-capture.png");
    EXPECT_EQ(pixelAt(shot, 30, 60), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(shot, 90, 60), (std::vector<uint8_t>{0, 0, 255, 255}));

    EXPECT_FALSE(window->isFullscreen());
    window->setFullscreen(true);
    EXPECT_TRUE(window->isFullscreen());
    window->setFullscreen(false);
    EXPECT_FALSE(window->isFullscreen());
}

}  // namespace

