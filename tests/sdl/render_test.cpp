// Pixel tests of the SDL renderer on the offscreen surface: fills, sprite placement, colour and
// opacity, scaled pictures, clipping, letterboxing, decode and upload counts, frames held for
// pictures still decoding, broken pictures.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>

#include "OffscreenRenderer.h"
#include "SdlImageDecoder.h"
#include "TestGuard.h"
#include "eng/Assets.h"
#include "eng/BackgroundWorkers.h"
#include "eng/ColorLayer.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

constexpr Color4 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255};
// makeFrame clears to this colour, so in most tests a black pixel means that nothing was drawn
// there.
constexpr Color4 kBlack{0, 0, 0, 255};

// Writes a PNG through SDL_image, one colour per pixel.
void writePng(const fs::path& file, int w, int h, const std::function<Color4(int x, int y)>& colorAt) {
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which lets the loop
    // write them by index.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color4 c = colorAt(x, y);
            // Rows are found by pitch and not by w * 4, since a surface may pad its rows.
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// 8 x 8 pixels: red top-left, green top-right, blue bottom-left, yellow bottom-right.
Color4 quadrantColor(int x, int y) {
    if (y < 4) return x < 4 ? kRed : kGreen;
    return x < 4 ? kBlue : kYellow;
}

std::string describe(Color4 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

::testing::AssertionResult near(Color4 actual, Color4 expected, int tolerance = 2) {
    // A difference equal to the tolerance still passes: with the default of 2, 126 is near 128 and
    // 125 is not. This leaves room for rounding in blending and scaling.
    auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure() << describe(actual) << " is not " << describe(expected);
    return ::testing::AssertionSuccess();
}

struct RenderTest : ::testing::Test {
    void SetUp() override {
        SdlImageDecoder::install();
        folder = guard_.folder();
        Assets::instance().setSearchPaths({folder.string()});
        writePng(folder / "quad.png", 8, 8, quadrantColor);
    }
    // Before the renderer goes: the director must not draw through it.
    void TearDown() override { director.setRenderer(nullptr); }

    // An offscreen frame of `frame` pixels showing a design area of `design` points.
    OffscreenRenderer& makeFrame(Size design, Size frame) {
        director.setDesignResolution(design);
        // The fixture owns the surface, so the returned reference is good only until the next
        // makeFrame call or the end of the test.
        renderer = OffscreenRenderer::create(frame);
        EXPECT_NE(renderer, nullptr);
        director.setRenderer(renderer.get());
        director.setClearColor(kBlack);
        return *renderer;
    }
    RefPtr<Scene> run() {
        auto scene = Scene::create();
        director.runWithScene(scene);
        return scene;
    }
    // The request has to come first, because a step on its own draws nothing. One call therefore
    // draws exactly one frame.
    void drawOneFrame() {
        renderer->requestFrame();
        director.step(1.0 / 60);
    }

    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    Director& director = Director::instance();
    fs::path folder;
    std::unique_ptr<OffscreenRenderer> renderer;
};

TEST_F(RenderTest, ColorLayersFillTheFrameAndBlend) {
    auto& frame = makeFrame({32, 48}, {32, 48});
    auto scene = run();
    scene->addChild(ColorLayer::create(kRed));
    drawOneFrame();
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) ASSERT_EQ(frame.pixel(x, y), kRed) << x << "," << y;

    // Alpha 128 is about half: blue becomes 255 * 128 / 255 = 128, and red keeps 255 * 127 / 255 =
    // 127.
    scene->addChild(ColorLayer::create({0, 0, 255, 128}));
    drawOneFrame();
    EXPECT_TRUE(near(frame.pixel(0, 0), {127, 0, 128, 255}));
    EXPECT_TRUE(near(frame.pixel(31, 47), {127, 0, 128, 255}));

    // A turned layer: a 16 x 16 diamond around the centre of the frame.
    scene->removeAllChildren();
    auto diamond = ColorLayer::create(kGreen, {16, 16});
    // Turning about the centre makes the diamond reach 8 * 1.41, about 11.3 pixels, along each
    // axis. Ten pixels up is inside. The point 7 left and 7 up is outside, as 7 + 7 is more than
    // 11.3.
    diamond->setAnchorPoint({0.5f, 0.5f});
    diamond->setPosition(16, 24);
    diamond->setRotation(45);
    scene->addChild(diamond);
    drawOneFrame();
    EXPECT_EQ(frame.pixel(16, 24), kGreen);
    EXPECT_EQ(frame.pixel(16, 14), kGreen);  // 10 pixels up: inside the diamond's top corner
    EXPECT_EQ(frame.pixel(9, 17), kBlack);   // a corner of the unturned square
    EXPECT_EQ(frame.pixel(23, 31), kBlack);
}

struct Placement {
    const char* name;
    Vec2 position, anchor;
    float scale, rotation;
    bool flipX, flipY;
    // Counted from the frame's top-left corner with y down, whereas position is in points with y
    // up.
    int left, top, size;                        // where the picture lands, frame pixels
    Color4 topLeft, topRight, bottomLeft, bottomRight;  // its quadrants as seen on screen
};

TEST_F(RenderTest, SpritesLandAtTheirPixels) {
    // In the first case the bottom edge is at row 64 - 10 = 54, so an 8 pixel picture has its top
    // at 46. In "rotated 90 about its corner" the anchor is at pixel (20, 24) and a clockwise turn
    // swings the picture from above that point to below it, so top is 24 and not 16.
    const Placement cases[] = {
        {"bottom-left anchor", {10, 10}, {0, 0}, 1, 0, false, false, 10, 46, 8, kRed, kGreen, kBlue, kYellow},
        {"top-right anchor", {60, 60}, {1, 1}, 1, 0, false, false, 52, 4, 8, kRed, kGreen, kBlue, kYellow},
        {"centre anchor, scale 2", {32, 32}, {0.5f, 0.5f}, 2, 0, false, false, 24, 24, 16, kRed, kGreen, kBlue, kYellow},
        {"rotated 90 clockwise", {32, 32}, {0.5f, 0.5f}, 2, 90, false, false, 24, 24, 16, kBlue, kRed, kYellow, kGreen},
        {"rotated 90 anticlockwise", {32, 32}, {0.5f, 0.5f}, 2, -90, false, false, 24, 24, 16, kGreen, kYellow, kRed, kBlue},
        {"rotated 180", {32, 32}, {0.5f, 0.5f}, 2, 180, false, false, 24, 24, 16, kYellow, kBlue, kGreen, kRed},
        {"rotated 90 about its corner", {20, 40}, {0, 0}, 1, 90, false, false, 20, 24, 8, kBlue, kRed, kYellow, kGreen},
        {"flipped across", {32, 32}, {0.5f, 0.5f}, 2, 0, true, false, 24, 24, 16, kGreen, kRed, kYellow, kBlue},
        {"flipped upside down", {32, 32}, {0.5f, 0.5f}, 2, 0, false, true, 24, 24, 16, kBlue, kYellow, kRed, kGreen},
    };
    auto& frame = makeFrame({64, 64}, {64, 64});
    auto scene = run();
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = Sprite::create("quad.png");
        sprite->setPosition(c.position);
        sprite->setAnchorPoint(c.anchor);
        sprite->setScale(c.scale);
        sprite->setRotation(c.rotation);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        scene->addChild(sprite);
        drawOneFrame();
        // Taken out at once so that the next case is drawn alone; the finished frame can still be
        // read.
        scene->removeChild(sprite);

        // A quarter of the side puts each probe in the middle of a quadrant, away from the seams
        // where scaling may mix colours. For side 16 the probes are 4 and 12 pixels in.
        const int l = c.left, t = c.top, s = c.size, q = s / 4;
        EXPECT_TRUE(near(frame.pixel(l + q, t + q), c.topLeft));
        EXPECT_TRUE(near(frame.pixel(l + 3 * q, t + q), c.topRight));
        EXPECT_TRUE(near(frame.pixel(l + q, t + 3 * q), c.bottomLeft));
        EXPECT_TRUE(near(frame.pixel(l + 3 * q, t + 3 * q), c.bottomRight));
        // The picture covers exactly its square: its corner pixels and nothing beyond.
        EXPECT_TRUE(near(frame.pixel(l, t), c.topLeft));
        EXPECT_TRUE(near(frame.pixel(l + s - 1, t + s - 1), c.bottomRight));
        // The next four probes are the first pixels outside each edge. With left 24 and size 16
        // they are columns 23 and 40, so a picture one pixel too large fails.
        EXPECT_EQ(frame.pixel(l - 1, t + s / 2), kBlack);
        EXPECT_EQ(frame.pixel(l + s, t + s / 2), kBlack);
        EXPECT_EQ(frame.pixel(l + s / 2, t - 1), kBlack);
        EXPECT_EQ(frame.pixel(l + s / 2, t + s), kBlack);
    }
}

struct Shading {
    const char* name;
    const char* picture;
    uint8_t opacity;
    Color3 tint;
    Color4 atTopLeft, atBottomRight;  // over a blue background
};

TEST_F(RenderTest, OpacityAndTintModulateThePicture) {
    // Straight alpha keeps red at 255 beside alpha 128. If the colour were multiplied by alpha
    // twice, the red on screen would be about 64 and not 128.
    writePng(folder / "half.png", 8, 8, [](int, int) { return Color4{255, 0, 0, 128}; });
    // Tint multiplies channel by channel, so green turns red into black and yellow into green.
    // Half opacity then mixes with the blue: red gives 128 of red and 127 of the blue behind it.
    const Shading cases[] = {
        {"plain", "quad.png", 255, {255, 255, 255}, kRed, kYellow},
        {"half opacity", "quad.png", 128, {255, 255, 255}, {128, 0, 127, 255}, {128, 128, 127, 255}},
        {"green tint", "quad.png", 255, {0, 255, 0}, kBlack, kGreen},
        {"red tint at half opacity", "quad.png", 128, {255, 0, 0}, {128, 0, 127, 255}, {128, 0, 127, 255}},
        {"straight alpha in the file", "half.png", 255, {255, 255, 255}, {128, 0, 127, 255}, {128, 0, 127, 255}},
    };
    auto& frame = makeFrame({64, 64}, {64, 64});
    auto scene = run();
    scene->addChild(ColorLayer::create(kBlue));
    for (const Shading& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = Sprite::create(c.picture);
        sprite->setPosition(32, 32);
        sprite->setScale(4);
        sprite->setOpacity(c.opacity);
        sprite->setColor(c.tint);
        scene->addChild(sprite);
        drawOneFrame();
        scene->removeChild(sprite);
        // Scaled by 4, the picture covers pixels 16 to 47 both ways. These two points are the
        // middles of its first and last quadrants, and (8, 8) lies outside it.
        EXPECT_TRUE(near(frame.pixel(24, 24), c.atTopLeft));
        EXPECT_TRUE(near(frame.pixel(40, 40), c.atBottomRight));
        EXPECT_EQ(frame.pixel(8, 8), kBlue);
    }
}

TEST_F(RenderTest, ScaledPicturesFollowEverySizeAndPartTheyAreDrawnAt) {
    // Two sprites show the left and the right half of one picture, scaled afresh every frame (a
    // breathing figure's layers, a sheet's frames): each frame shows each half at its new size,
    // nothing of an earlier, larger size and nothing of the other half.
    auto& frame = makeFrame({96, 64}, {96, 64});
    auto scene = run();
    auto left = Sprite::create("quad.png", Rect(0, 0, 4, 8));
    auto right = Sprite::create("quad.png", Rect(4, 0, 4, 8));
    left->setAnchorPoint({0, 1});
    right->setAnchorPoint({0, 1});
    left->setPosition(8, 56);
    right->setPosition(56, 56);
    right->setOpacity(128);
    scene->addChild(left);
    scene->addChild(right);
    for (float scale : {4.0f, 2.0f, 5.0f, 3.0f, 3.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        left->setScale(scale);
        right->setScale(scale);
        drawOneFrame();
        const int w = static_cast<int>(4 * scale), h = static_cast<int>(8 * scale), t = 64 - 56;
        EXPECT_TRUE(near(frame.pixel(8, t), kRed));
        EXPECT_TRUE(near(frame.pixel(8 + w - 1, t + h - 1), kBlue));
        EXPECT_EQ(frame.pixel(8 + w, t + h / 4), kBlack);
        EXPECT_EQ(frame.pixel(8 + w / 2, t + h), kBlack);
        EXPECT_TRUE(near(frame.pixel(56, t), {0, 128, 0, 255}));
        EXPECT_TRUE(near(frame.pixel(56 + w - 1, t + h - 1), {128, 128, 0, 255}));
        EXPECT_EQ(frame.pixel(56 + w, t + h / 4), kBlack);
        EXPECT_EQ(frame.pixel(56 + w / 2, t + h), kBlack);
    }
}

TEST_F(RenderTest, ClipRectanglesIntersectAndPop) {
    auto& frame = makeFrame({64, 64}, {64, 64});
    const DrawState plain;
    // Draws straight on the renderer without a scene, so the clips pushed here are the ones being
    // tested.
    frame.beginFrame(kBlack);
    frame.pushClip(Rect(0, 0, 32, 64));   // left half
    // With y up, this half is pixel rows 0 to 31. Together with the left half still in force, it
    // lets only the top-left quarter through to the red fill.
    frame.pushClip(Rect(0, 32, 64, 32));  // top half (y up)
    frame.fillRect(Rect(0, 0, 64, 64), kRed, plain);
    frame.popClip();
    frame.fillRect(Rect(0, 0, 64, 8), kGreen, plain);  // bottom strip, still inside the left half
    frame.pushClip(Rect(0, 0, 8, 8));
    // An overlap of nothing must block all drawing. If it were taken for no clip at all, the
    // yellow would cover the red and green already drawn and the probes would see it.
    frame.pushClip(Rect(40, 40, 8, 8));  // disjoint: nothing passes
    frame.fillRect(Rect(0, 0, 64, 64), kYellow, plain);
    frame.popClip();
    frame.popClip();
    frame.popClip();
    frame.popClip();  // one too many is harmless
    frame.fillRect(Rect(56, 56, 8, 8), kBlue, plain);  // top-right corner, no clip left
    frame.endFrame();

    // Many probes sit on either side of an edge: (31, 31) is the last red pixel, while columns and
    // rows 32 are already outside. (55, 4) is just left of the blue corner.
    const struct { int x, y; Color4 expected; } probes[] = {
        {10, 10, kRed},   {31, 31, kRed},   {32, 10, kBlack}, {10, 32, kBlack}, {40, 40, kBlack},
        {10, 60, kGreen}, {31, 56, kGreen}, {40, 60, kBlack}, {60, 4, kBlue},   {55, 4, kBlack},
    };
    for (const auto& p : probes) EXPECT_EQ(frame.pixel(p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST_F(RenderTest, LetterboxBarsKeepTheClearColourAndContentScalesUniformly) {
    const Color4 clear{10, 20, 30, 255}, white{255, 255, 255, 255};
    const struct { const char* name; Size frame; int offsetX, offsetY; } cases[] = {
        {"wide frame", {200, 128}, 36, 0},
        {"tall frame", {128, 200}, 0, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's scene before the surface is replaced by one of another shape.
        director.reset();
        auto& frame = makeFrame({64, 64}, c.frame);
        // Has to follow makeFrame, which sets the clear colour to black.
        director.setClearColor(clear);
        ASSERT_FLOAT_EQ(director.viewScale(), 2);
        auto scene = run();
        // From -68 to 132 points, this layer is centred on the design area and 400 pixels wide at
        // scale 2, more than either frame. The bars keep the clear colour only if drawing is cut
        // at the design area.
        auto overflow = ColorLayer::create(kGreen, {200, 200});  // spills far past the design area
        overflow->setPosition(-68, -68);
        scene->addChild(overflow);
        scene->addChild(ColorLayer::create(white));
        auto sprite = Sprite::create("quad.png");
        sprite->setAnchorPoint({0, 0});
        scene->addChild(sprite);
        drawOneFrame();

        const int ox = c.offsetX, oy = c.offsetY, w = frame.width(), h = frame.height();
        EXPECT_EQ(frame.pixel(0, 0), clear);
        EXPECT_EQ(frame.pixel(w - 1, h - 1), clear);
        // Only one pair of bars exists in each case. The probes are the innermost bar pixels,
        // columns 35 and 164 in the wide frame, right next to the picture.
        if (ox > 0) {
            EXPECT_EQ(frame.pixel(ox - 1, h / 2), clear);
            EXPECT_EQ(frame.pixel(w - ox, h / 2), clear);
        } else {
            EXPECT_EQ(frame.pixel(w / 2, oy - 1), clear);
            EXPECT_EQ(frame.pixel(w / 2, h - oy), clear);
        }
        EXPECT_EQ(frame.pixel(ox, oy), white);
        EXPECT_EQ(frame.pixel(ox + 127, oy + 127 - 16), white);
        // The 8 x 8 picture at the design origin: 16 x 16 pixels at the bottom-left of the design area.
        EXPECT_EQ(frame.pixel(ox + 4, oy + 116), kRed);
        EXPECT_EQ(frame.pixel(ox + 12, oy + 116), kGreen);
        EXPECT_EQ(frame.pixel(ox + 4, oy + 124), kBlue);
        EXPECT_EQ(frame.pixel(ox + 15, oy + 127), kYellow);
        EXPECT_EQ(frame.pixel(ox + 16, oy + 127), white);
        EXPECT_EQ(frame.pixel(ox + 4, oy + 111), white);
    }
}

TEST_F(RenderTest, AScreensGroundFillsTheBarsOfAWideOrTallWindowDimmed) {
    const Color4 clear{10, 20, 30, 255};
    writePng(folder / "ground.png", 16, 16, [](int, int) { return Color4{200, 100, 50, 255}; });
    writePng(folder / "veil.png", 16, 16, [](int, int) { return Color4{200, 100, 50, 128}; });
    const struct { const char* name; const char* picture; Size frame; Vec2 inBar; Color4 inPlay, inBarSeen; } cases[] = {
        {"wide frame", "ground.png", {200, 128}, {10, 64}, {200, 100, 50, 255}, {118, 59, 29, 255}},
        {"tall frame", "ground.png", {128, 200}, {64, 10}, {200, 100, 50, 255}, {118, 59, 29, 255}},
        // A translucent ground is blended, dimmed, over the clear colour in the bars, and the
        // play area shows it over that.
        {"translucent ground", "veil.png", {200, 128}, {10, 64}, {132, 70, 40, 255}, {64, 40, 30, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        director.reset();
        auto& frame = makeFrame({64, 64}, c.frame);
        director.setClearColor(clear);
        auto scene = run();
        auto ground = Sprite::create(c.picture);
        ground->setScale(4);  // 16 pixels to the 64-point design area
        ground->setPosition(32, 32);
        scene->addChild(ground);
        for (int i = 0; i < 2; ++i) drawOneFrame();  // the second from the kept stretched copies
        const int cx = frame.width() / 2, cy = frame.height() / 2;
        EXPECT_TRUE(near(frame.pixel(cx, cy), c.inPlay, 3)) << "the play area shows the ground as it is";
        EXPECT_TRUE(near(frame.pixel(static_cast<int>(c.inBar.x), static_cast<int>(c.inBar.y)), c.inBarSeen, 3))
            << "the bar shows it dimmed, not the clear colour";
    }
    // A picture that does not cover the play area leaves the bars alone.
    director.reset();
    auto& frame = makeFrame({64, 64}, {200, 128});
    director.setClearColor(clear);
    auto scene = run();
    auto small = Sprite::create("ground.png");
    small->setPosition(32, 32);
    scene->addChild(small);
    drawOneFrame();
    EXPECT_EQ(frame.pixel(10, 64), clear);
}

// A breathing figure changes its size in pixels every few frames: its one stretched copy is
// stretched again in place, not kept once per size; two sprites of the picture at nearly the same
// size in one frame keep a copy each, so neither is stretched again every frame.
TEST_F(RenderTest, APictureDrawnAtASlowlyChangingSizeKeepsOneStretchedCopy) {
    const Color4 orange{220, 120, 40, 255};
    writePng(folder / "figure.png", 50, 50, [&](int, int) { return orange; });
    auto& frame = makeFrame({200, 200}, {200, 200});
    auto scene = run();
    auto figure = Sprite::create("figure.png");
    figure->setPosition(100, 100);
    scene->addChild(figure);
    for (int step = 0; step <= 10; ++step) {
        figure->setScale(2.0f - 0.01f * step);  // 100 pixels wide, then 99, 98 ... 90
        drawOneFrame();
    }
    RefPtr<Texture> picture = TextureCache::instance().get("figure.png");
    EXPECT_EQ(renderer->scaledCopyCount(*picture), 1u);
    // Drawn at its last size, 90 pixels about the centre: from 55 to 145.
    EXPECT_TRUE(near(frame.pixel(100, 100), orange));
    EXPECT_TRUE(near(frame.pixel(144, 100), orange));
    EXPECT_TRUE(near(frame.pixel(147, 100), kBlack)) << "the copy is drawn at the new size";

    auto twin = Sprite::create("figure.png");
    twin->setScale(1.95f);
    twin->setPosition(100, 100);
    scene->addChild(twin, -1);
    for (int i = 0; i < 3; ++i) drawOneFrame();
    EXPECT_EQ(renderer->scaledCopyCount(*picture), 2u);
    EXPECT_TRUE(near(frame.pixel(147, 100), orange)) << "the twin shows round the figure";
}

// The bars show the ground blurred: a sharp checkerboard becomes a soft wash there, with no hard
// step between neighbouring pixels, while the play area keeps its sharp squares.
TEST_F(RenderTest, TheGroundInTheBarsIsBlurredNotEnlarged) {
    writePng(folder / "checks.png", 64, 64, [](int x, int y) {
        return ((x / 4 + y / 4) % 2) ? Color4{240, 240, 240, 255} : Color4{20, 20, 20, 255};
    });
    auto& frame = makeFrame({64, 64}, {320, 128});
    auto scene = run();
    auto ground = Sprite::create("checks.png");
    ground->setPosition(32, 32);
    scene->addChild(ground);
    drawOneFrame();
    auto grey = [&](int x, int y) { return static_cast<int>(frame.pixel(x, y).g); };
    int sharpest = 0;
    for (int y = 20; y < 108; y += 4)
        for (int x = 2; x < 92; ++x) sharpest = std::max(sharpest, std::abs(grey(x + 1, y) - grey(x, y)));
    EXPECT_LT(sharpest, 40) << "a blurred bar has no hard edges";
    int playSharpest = 0;
    for (int x = 100; x < 220; ++x) playSharpest = std::max(playSharpest, std::abs(grey(x + 1, 64) - grey(x, 64)));
    EXPECT_GT(playSharpest, 150) << "the play area is drawn sharp";
}

// A new ground shows in the bars at once: the blur kept from the frame before is for that picture only.
TEST_F(RenderTest, TheBarsFollowTheGroundWhenItChanges) {
    writePng(folder / "red_ground.png", 16, 16, [](int, int) { return Color4{220, 40, 40, 255}; });
    writePng(folder / "blue_ground.png", 16, 16, [](int, int) { return Color4{40, 40, 220, 255}; });
    auto& frame = makeFrame({64, 64}, {200, 128});
    auto scene = run();
    auto ground = Sprite::create("red_ground.png");
    ground->setScale(4);
    ground->setPosition(32, 32);
    scene->addChild(ground);
    drawOneFrame();
    EXPECT_GT(frame.pixel(10, 64).r, frame.pixel(10, 64).b);
    drawOneFrame();  // the same ground again: the kept blur
    EXPECT_GT(frame.pixel(10, 64).r, frame.pixel(10, 64).b);
    ground->setPicture("blue_ground.png");
    drawOneFrame();
    EXPECT_GT(frame.pixel(10, 64).b, frame.pixel(10, 64).r);
}

TEST_F(RenderTest, PicturesAreDecodedAndUploadedOncePerRenderer) {
    auto& frame = makeFrame({64, 64}, {64, 64});
    auto scene = run();
    auto sprite = Sprite::create("quad.png");
    sprite->setPosition(32, 32);
    scene->addChild(sprite);
    RefPtr<Texture> texture = sprite->texture();
    ASSERT_TRUE(texture);

    // Ten steps are made but only five frames are asked for, so the count below must be 5. The
    // single decode and upload show that later frames reuse the first one's work.
    for (int i = 0; i < 5; ++i) {
        drawOneFrame();
        director.step(1.0 / 60);  // not asked for: nothing drawn
    }
    EXPECT_EQ(frame.framesDrawn(), 5);
    EXPECT_EQ(texture->decodeCount, 1);
    EXPECT_EQ(texture->uploadCount, 1);
    EXPECT_FALSE(texture->hasPixels());  // dropped once uploaded
    EXPECT_EQ(frame.pixel(29, 29), kRed);

    // Another renderer gets its own upload, decoding the dropped pixels again.
    auto second = OffscreenRenderer::create({64, 64});
    second->requestFrame();
    // Draws the running scene on the second surface directly, leaving the director's own renderer
    // in place.
    director.drawScene(*second);
    EXPECT_EQ(second->pixel(34, 34), kYellow);
    EXPECT_EQ(texture->decodeCount, 2);
    EXPECT_EQ(texture->uploadCount, 2);

    // A renderer that goes first leaves uploads that are safe to drop; purging the texture
    // frees its upload.
    second.reset();
    // A weak pointer watches the upload without keeping it alive, so the last check can tell
    // whether the purge really freed it.
    std::weak_ptr<void> upload = texture->upload;
    ASSERT_FALSE(upload.expired());
    // The scene, the sprite and the local texture pointer each keep the texture in use. All three
    // must let go before the purge, or it would not count as unused.
    scene->removeChild(sprite);
    sprite = nullptr;
    texture = nullptr;
    TextureCache::instance().purgeUnused();
    EXPECT_TRUE(upload.expired());
}

TEST_F(RenderTest, SmallPicturesSharingATexturePageNeverBleedIntoEachOther) {
    // Small pictures are packed side by side into one texture; drawn interleaved with a large one,
    // scaled up and turned, each still shows only its own pixels.
    auto& frame = makeFrame({160, 80}, {160, 80});
    frame.setPackSmallPictures(true);  // as the GL renderers do
    auto scene = run();
    const Color4 colours[] = {kRed, kGreen, kBlue};
    for (int i = 0; i < 3; ++i) {
        writePng(folder / ("solid" + std::to_string(i) + ".png"), 6, 6, [&](int, int) { return colours[i]; });
    }
    writePng(folder / "large.png", 600, 4, [](int, int) { return kYellow; });
    auto large = Sprite::create("large.png");
    large->setPosition(80, 4);
    scene->addChild(large);
    for (int i = 0; i < 3; ++i) {
        auto sprite = Sprite::create("solid" + std::to_string(i) + ".png");
        sprite->setScale(4);
        sprite->setPosition(30.0f + 50.0f * i, 40);
        if (i == 1) sprite->setRotation(30);
        scene->addChild(sprite);
    }
    drawOneFrame();
    for (int i = 0; i < 3; ++i) {
        const int cx = 30 + 50 * i;
        // Centre and the whole square's inner ring: nothing of the neighbours' colours.
        for (int dy = -6; dy <= 6; dy += 3) {
            for (int dx = -6; dx <= 6; dx += 3) {
                EXPECT_TRUE(near(frame.pixel(cx + dx, 40 - dy), colours[i])) << "picture " << i << " at " << dx << "," << dy;
            }
        }
        EXPECT_EQ(frame.pixel(cx, 10), kBlack) << "nothing drawn between the pictures and the band";
    }
    EXPECT_EQ(frame.pixel(80, 76), kYellow);
}

TEST_F(RenderTest, DecoderGivesStraightRgba) {
    // The low alpha of the first pixel gives premultiplied output away: its red of 10 would come
    // back as about 2.
    writePng(folder / "pixels.png", 2, 1, [](int x, int) { return x == 0 ? Color4{10, 20, 30, 40} : kYellow; });
    Image image;
    ASSERT_TRUE(SdlImageDecoder::decode((folder / "pixels.png").string(), image));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.rgba, (std::vector<uint8_t>{10, 20, 30, 40, 255, 255, 0, 255}));
    std::string why;
    // The reason is an optional last argument, left out in the successful call above. A missing
    // file must return false and fill it in.
    EXPECT_FALSE(SdlImageDecoder::decode((folder / "missing.png").string(), image, &why));
    EXPECT_FALSE(why.empty());
}

// A PNG whose header is sound and whose image data is garbage.
void writeCorruptPng(const fs::path& file) {
    writePng(file, 8, 8, quadrantColor);
    std::string bytes = *Assets::readFile(file.string());
    const size_t data = bytes.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    // Starts after the four letters of the chunk type and stops before the last 12 bytes, which
    // are the closing IEND chunk. The signature and the header with the size stay whole, while the
    // compressed data and its checksum are overwritten.
    for (size_t i = data + 4; i < bytes.size() - 12; ++i) bytes[i] = static_cast<char>(0x5a ^ i);
    std::ofstream(file, std::ios::binary) << bytes;
}

// A JPEG cut short after its frame header: the size is known, the picture is not there.
void writeCorruptJpeg(const fs::path& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SaveJPG(s, file.string().c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    std::string bytes = *Assets::readFile(file.string());
    // These two bytes are the JPEG marker that starts the scan. The size comes earlier, in the
    // frame header, so cutting here keeps it and loses all the picture data.
    const size_t scan = bytes.find("\xff\xda");
    ASSERT_NE(scan, std::string::npos);
    std::ofstream(file, std::ios::binary) << bytes.substr(0, scan);
}

TEST_F(RenderTest, BrokenPictureLogsOnceAndDrawsNothing) {
    const struct { const char* name; void (*write)(const fs::path&); } cases[] = {
        {"broken.png", writeCorruptPng},
        {"broken.jpg", writeCorruptJpeg},
    };
    auto& frame = makeFrame({16, 16}, {16, 16});
    auto scene = run();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.write(folder / c.name);
        // Begins after the file is written, so only lines logged while creating and drawing the
        // sprite are counted.
        LogCapture capture;
        auto sprite = Sprite::create(c.name);
        ASSERT_FALSE(sprite->isEmpty());  // the header was readable
        sprite->setPosition(8, 8);
        scene->addChild(sprite);
        // Three frames but one log line: a picture that failed must be remembered as broken and
        // not tried and reported again each frame.
        for (int i = 0; i < 3; ++i) drawOneFrame();
        scene->removeChild(sprite);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].find(c.name), std::string::npos) << capture.lines()[0];
        EXPECT_EQ(sprite->texture()->uploadCount, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) ASSERT_EQ(frame.pixel(x, y), kBlack) << x << "," << y;
    }

    // Pixels made in memory that do not fill their size are refused the same way.
    LogCapture capture;
    Image shortImage;
    shortImage.width = shortImage.height = 4;
    // A 4 x 4 picture needs 4 * 4 * 4 = 64 bytes and gets 12, so reading it by its size would run
    // past the end of the data.
    shortImage.rgba.assign(12, 255);
    auto sprite = Sprite::createWithTexture(make<Texture>("short", shortImage));
    sprite->setPosition(8, 8);
    scene->addChild(sprite);
    for (int i = 0; i < 3; ++i) drawOneFrame();
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("short"), std::string::npos) << capture.lines()[0];
    EXPECT_EQ(frame.pixel(8, 8), kBlack);
}

TEST_F(RenderTest, AWindowKeepsTheLastFrameUpWhileAPictureIsStillBeingDecoded) {
    // The decode of "late.png" waits for the test; frames meanwhile are drawn without it and not
    // shown, and a screenshot waits for the first whole frame.
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    const ImageDecoder saved = Texture::decoder();
    Texture::setDecoder([&, saved](const std::string& path, Image& out) {
        if (path.find("late") != std::string::npos) {
            std::unique_lock<std::mutex> lock(mutex);
            opened.wait(lock, [&] { return open; });
        }
        return saved(path, out);
    });
    writePng(folder / "late.png", 8, 8, [](int, int) { return kYellow; });
    auto& frame = makeFrame({32, 32}, {32, 32});
    frame.setHoldFramesForPictures(true);
    TextureCache::instance().setDecodeAhead(true);
    auto scene = run();
    auto early = Sprite::create("quad.png");
    early->setPosition(8, 8);
    scene->addChild(early);
    ASSERT_TRUE(early->texture()->ensurePixels());  // decoded ahead and waited for: ready
    auto late = Sprite::create("late.png");
    late->setPosition(24, 24);
    scene->addChild(late);

    const fs::path shot = folder / "held.png";
    bool written = false;
    frame.requestScreenshot(shot.string(), [&](bool ok) { written = ok; });
    for (int i = 0; i < 3; ++i) drawOneFrame();
    EXPECT_EQ(frame.framesHeld(), 3);
    EXPECT_FALSE(written);
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_TRUE(near(frame.pixel(6, 21), kRed)) << "what is ready is drawn (and uploaded) meanwhile";
    EXPECT_EQ(early->texture()->uploadCount, 1);
    EXPECT_EQ(frame.pixel(24, 8), kBlack);

    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
    }
    opened.notify_all();
    BackgroundWorkers::instance().waitIdle();
    director.step(1.0 / 60);
    EXPECT_EQ(frame.framesHeld(), 3);
    EXPECT_TRUE(written) << "the screenshot is of the first whole frame";
    EXPECT_EQ(frame.pixel(24, 8), kYellow);
    EXPECT_EQ(late->texture()->decodeCount, 1);

    TextureCache::instance().setDecodeAhead(false);
    Texture::setDecoder(saved);
}

TEST_F(RenderTest, ScreenshotIsAPngOfTheFrame) {
    auto& frame = makeFrame({32, 16}, {64, 32});
    auto scene = run();
    scene->addChild(ColorLayer::create(kGreen));
    const fs::path shot = folder / "shot.png";
    bool written = false;
    EXPECT_FALSE(frame.wantsFrame());
    // Asking for a screenshot also asks for a frame, so no requestFrame is needed. The callback
    // must run inside the step below, because written is checked right after it.
    frame.requestScreenshot(shot.string(), [&](bool ok) { written = ok; });
    EXPECT_TRUE(frame.wantsFrame());
    director.step(1.0 / 60);
    EXPECT_TRUE(written);
    // The request is used up by one frame.
    EXPECT_FALSE(frame.wantsFrame());

    Image image;
    ASSERT_TRUE(SdlImageDecoder::decode(shot.string(), image));
    // The file has the size of the frame, 64 x 32 pixels, and not that of the 32 x 16 point design
    // area.
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 32);
    EXPECT_EQ(std::vector<uint8_t>(image.rgba.begin(), image.rgba.begin() + 4), (std::vector<uint8_t>{0, 255, 0, 255}));

    LogCapture capture;
    // The folder does not exist, so the save fails: it returns false and logs one line.
    EXPECT_FALSE(frame.savePng((folder / "no-such-folder" / "shot.png").string()));
    EXPECT_EQ(capture.lines().size(), 1u);
}

// A picture of the scene at another size, between frames: the design area fitted into it, the
// frame's own drawing untouched, and the PNG writer keeps it as it was taken.
TEST_F(RenderTest, ACaptureDrawsTheSceneSmallAndLeavesTheFrameAlone) {
    auto& frame = makeFrame({32, 48}, {64, 64});  // letterboxed left and right
    auto scene = run();
    auto left = ColorLayer::create(kRed, {16, 48});
    auto right = ColorLayer::create(kBlue, {16, 48});
    right->setPosition(16, 0);
    scene->addChild(left);
    scene->addChild(right);
    auto top = ColorLayer::create(kGreen, {32, 8});
    top->setPosition(0, 40);
    scene->addChild(top);
    drawOneFrame();
    const Color4 before = frame.pixel(20, 40);

    Image picture;
    ASSERT_TRUE(director.captureRunningScene({16, 24}, picture));
    ASSERT_EQ(picture.width, 16);
    ASSERT_EQ(picture.height, 24);
    auto at = [&](int x, int y) {
        const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
        return Color4{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(at(2, 12), kRed));
    EXPECT_TRUE(near(at(13, 12), kBlue));
    EXPECT_TRUE(near(at(8, 1), kGreen));  // the design's top is the picture's top row
    EXPECT_EQ(frame.pixel(20, 40), before);
    drawOneFrame();  // the next frame maps the design area as before
    EXPECT_EQ(frame.pixel(20, 40), before);
    EXPECT_TRUE(near(frame.pixel(2, 40), kBlack));  // the bar beside it

    const fs::path file = folder / "small.png";
    std::string why;
    ASSERT_TRUE(Texture::encoder());
    ASSERT_TRUE(Texture::encoder()(picture, file.string(), &why)) << why;
    Image back;
    ASSERT_TRUE(SdlImageDecoder::decode(file.string(), back));
    EXPECT_EQ(back.rgba, picture.rgba);
    EXPECT_FALSE(Texture::encoder()(picture, (folder / "no-such-folder" / "x.png").string(), &why));
    EXPECT_FALSE(why.empty());

    director.setRenderer(nullptr);
    EXPECT_FALSE(director.captureRunningScene({16, 24}, picture));
}

}  // namespace

