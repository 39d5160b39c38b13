// Sprite frames, frames lists, sprites and frame animation: what is shown, what is drawn where,
// and the exact timing of Animate.
#include <gtest/gtest.h>

#include "RecordingRenderer.h"

#include "TestGuard.h"
#include "eng/Animation.h"
#include "eng/Assets.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Renderer.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/SpriteFrameCache.h"
#include "eng/TextureCache.h"

using namespace eng;

namespace {

struct SpriteTest : ::testing::Test {
    // HEARTH_SPRITE_DATA has to be defined by the build. The bare file names in these tests are
    // looked up through this search path.
    void SetUp() override { Assets::instance().setSearchPaths({HEARTH_SPRITE_DATA}); }
    // Loads the main frames list, which logs its two bad entries.
    void loadFrames() {
        // The capture takes the two expected log lines and ends with this helper, so a capture
        // opened later by a test does not hold them.
        LogCapture quiet;
        // A failed ASSERT returns from this helper alone; the calling test would carry on with no
        // frames loaded.
        ASSERT_TRUE(frames.addFramesFromFile("frames.plist"));
    }
    // Draws `node` alone (its parent space is the world) and returns the calls.
    std::vector<DrawCall> drawn(Node& node) {
        // A new recorder for each call means that calls[0] belongs to this drawing and not to an
        // earlier one. The default DrawState adds no parent transform, opacity or colour of its
        // own.
        RecordingRenderer r;
        node.visit(r, DrawState{});
        return r.calls;
    }
    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    // This is the shared cache, so frames loaded through it are the ones
    // Sprite::createWithFrameName and Animation::createWithFrameNames find.
    SpriteFrameCache& frames = SpriteFrameCache::instance();
};

// World points come out of float transforms, so they are compared within 1e-4 rather than exactly.
void expectPoint(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

}  // namespace

TEST_F(SpriteTest, FramesListLoadsFramesThatPointIntoItsPicture) {
    LogCapture capture;
    ASSERT_TRUE(frames.addFramesFromFile("frames.plist"));
    RefPtr<Texture> atlas = TextureCache::instance().find("atlas.png");
    ASSERT_TRUE(atlas);

    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    };
    // The rectangle is given in upright size, even for the turned frame: it reads 12x6 although
    // its pixels fill 6x12 in the atlas. The trimmed frame keeps 8x6 pixels of a 12x10 original,
    // with an offset that says where they belong in it.
    const Case cases[] = {
        {"walk_1.png", Rect(0, 0, 32, 16), false, Vec2(), Size(32, 16)},
        {"walk_2.png", Rect(32, 0, 32, 16), false, Vec2(), Size(32, 16)},
        {"walk_3.png", Rect(0, 16, 32, 16), false, Vec2(), Size(32, 16)},
        {"tool_text.png", Rect(32, 16, 20, 12), false, Vec2(), Size(20, 12)},
        {"tool_trimmed.png", Rect(40, 20, 8, 6), false, Vec2(1, -2), Size(12, 10)},
        {"tool_turned.png", Rect(48, 16, 12, 6), true, Vec2(), Size(12, 6)},
    };
    for (const Case& c : cases) {
        RefPtr<SpriteFrame> f = frames.find(c.name);
        ASSERT_TRUE(f) << c.name;
        // The same pointer, not an equal picture: the frames share the one cached atlas.
        EXPECT_EQ(f->texture(), atlas.get()) << c.name;
        EXPECT_EQ(f->pixelRect(), c.rect) << c.name;
        EXPECT_EQ(f->isRotated(), c.rotated) << c.name;
        EXPECT_EQ(f->offset(), c.offset) << c.name;
        EXPECT_EQ(f->originalSize(), c.original) << c.name;
        EXPECT_EQ(f->name(), c.name);
    }
    // Width and height change places for a turned frame, while the corner (48, 16) stays. This is
    // the area really read from the picture.
    EXPECT_EQ(frames.find("tool_turned.png")->textureRegion(), Rect(48, 16, 6, 12));

    // One line for each entry that cannot be used, and those entries are left out.
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"frame beyond.png in frames.plist lies outside picture atlas.png",
                                                        "bad frame unreadable.png in frames.plist"}));
    EXPECT_FALSE(frames.contains("beyond.png"));
    EXPECT_FALSE(frames.contains("unreadable.png"));

    // Adding the same list again changes nothing and says nothing.
    RefPtr<SpriteFrame> before = frames.find("walk_1.png");
    // Drops the two lines of the first load, so the check below sees the second load alone. It
    // must not report the bad entries again.
    capture.clear();
    EXPECT_TRUE(frames.addFramesFromFile("frames.plist"));
    // Since `before` still holds the old frame, a new one could not take its address, so equal
    // pointers prove that the frame was kept.
    EXPECT_EQ(frames.find("walk_1.png").get(), before.get());
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(SpriteTest, ToolFramesListWithItsPictureInMetadata) {
    ASSERT_TRUE(frames.addFramesFromFile("tool_frames.plist"));
    RefPtr<SpriteFrame> f = frames.frame("qd7_4.png");
    ASSERT_TRUE(f);
    // The picture has a different name from the list, so it cannot have been derived from the
    // list's file name.
    EXPECT_EQ(f->texture()->name(), "picture.png");
    EXPECT_EQ(f->pixelRect(), Rect(10, 5, 10, 5));
}

TEST_F(SpriteTest, BadFramesListsAndMissingFrames) {
    struct Case {
        const char* list;
        const char* logged;
    };
    for (const Case& c : {Case{"no_such_frames.plist", "no_such_frames.plist"},
                          Case{"malformed.plist", "malformed.plist"},
                          Case{"list.plist", "list.plist"},
                          Case{"nested.plist", "nested.plist"}}) {
        // Opened anew for each list, so the count of one line applies to that list alone.
        LogCapture capture;
        EXPECT_FALSE(frames.addFramesFromFile(c.list)) << c.list;
        // This must be an ASSERT, because the next check reads lines()[0] for its message.
        ASSERT_EQ(capture.lines().size(), 1u) << c.list;
        EXPECT_TRUE(capture.contains(c.logged)) << capture.lines()[0];
    }
    // A refused list leaves nothing behind, not even part of its frames.
    EXPECT_EQ(frames.count(), 0u);

    LogCapture capture;
    // Asking through frame() gives null and logs the name.
    EXPECT_FALSE(frames.frame("qd99_1.png"));
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"missing sprite frame qd99_1.png"});
}

TEST_F(SpriteTest, UnusedFramesGoAndTheirListLoadsAgain) {
    loadFrames();
    // The sprite and `held` keep walk_1.png in use from outside the cache. Nothing here holds
    // walk_2.png, so it is dropped.
    RefPtr<Sprite> holder = Sprite::createWithFrameName("walk_1.png");
    RefPtr<SpriteFrame> held = holder->frame();
    EXPECT_GT(frames.removeUnusedFrames(), 0u);
    EXPECT_TRUE(frames.contains("walk_1.png"));
    EXPECT_FALSE(frames.contains("walk_2.png"));

    // The atlas is still referenced by the remaining frame, so it stays cached.
    EXPECT_EQ(TextureCache::instance().purgeUnused(), 0u);

    loadFrames();
    EXPECT_TRUE(frames.contains("walk_2.png")) << "a list that lost frames loads again";
    EXPECT_EQ(frames.find("walk_1.png").get(), held.get()) << "a frame still cached is kept";

    frames.removeFramesFromFile("frames.plist");
    EXPECT_EQ(frames.count(), 0u);
    // Emptying the cache is not enough: the sprite and this reference still hold the frame, and
    // the frame holds the atlas. Both must be let go before purgeUnused can count the atlas as
    // unused.
    held = nullptr;
    holder = nullptr;
    EXPECT_EQ(TextureCache::instance().purgeUnused(), 1u) << "with its frames gone the atlas is unused";
    EXPECT_EQ(TextureCache::instance().count(), 0u);
}

TEST_F(SpriteTest, WhatASpriteShows) {
    loadFrames();
    struct Case {
        const char* what;
        RefPtr<Sprite> sprite;
        Size size;
        std::string picture;
    };
    RefPtr<Texture> atlas = TextureCache::instance().get("atlas.png");
    // A trimmed frame takes its original size, 12x10, not the 8x6 that is stored. A sprite made
    // from a frame reports the frame's name, while one made from a texture, or from part of one,
    // reports the texture's.
    const Case cases[] = {
        {"picture", Sprite::create("picture.png"), Size(20, 10), "picture.png"},
        {"part of a picture", Sprite::create("picture.png", Rect(2, 3, 5, 4)), Size(5, 4), "picture.png"},
        {"frame by name", Sprite::createWithFrameName("walk_2.png"), Size(32, 16), "walk_2.png"},
        {"frame", Sprite::createWithFrame(frames.find("walk_3.png")), Size(32, 16), "walk_3.png"},
        {"trimmed frame", Sprite::createWithFrameName("tool_trimmed.png"), Size(12, 10), "tool_trimmed.png"},
        {"texture", Sprite::createWithTexture(atlas), Size(64, 32), "atlas.png"},
        {"texture part", Sprite::createWithTexture(atlas, Rect(0, 0, 8, 8)), Size(8, 8), "atlas.png"},
        {"empty", Sprite::create(), Size(), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.sprite->contentSize(), c.size) << c.what;
        EXPECT_EQ(c.sprite->pictureName(), c.picture) << c.what;
        EXPECT_EQ(c.sprite->anchorPoint(), Vec2(0.5f, 0.5f)) << c.what;
        EXPECT_EQ(c.sprite->isEmpty(), c.picture.empty()) << c.what;
    }

    RefPtr<Sprite> s = Sprite::create("picture.png");
    EXPECT_EQ(s->texture(), TextureCache::instance().find("picture.png").get());
    // From here one sprite is changed again and again, and its content size has to follow every
    // time: 20x10, 32x16, 4x2, then 24x16.
    EXPECT_TRUE(s->setFrameName("walk_1.png"));
    EXPECT_EQ(s->contentSize(), Size(32, 16));
    EXPECT_EQ(s->texture(), atlas.get());
    // Changing the rectangle resizes the sprite but keeps the name it had, so pictureName still
    // says walk_1.png.
    s->setPixelRect(Rect(0, 0, 4, 2));
    EXPECT_EQ(s->contentSize(), Size(4, 2));
    EXPECT_EQ(s->pictureName(), "walk_1.png");
    EXPECT_TRUE(s->setPicture("photo.jpg"));
    EXPECT_EQ(s->contentSize(), Size(24, 16));
    EXPECT_EQ(s->pictureName(), "photo.jpg");
}

TEST_F(SpriteTest, MissingPictureGivesAnEmptySpriteAndOneLine) {
    // Shared by all three cases, so the single check after the loop covers every visit.
    RecordingRenderer r;
    struct Case {
        const char* name;
        bool isFrame;
        const char* line;
    };
    for (const Case& c : {Case{"missing.png", false, "missing picture missing.png"},
                          Case{"corrupt.png", false, "cannot read picture corrupt.png"},
                          Case{"qd1_1.png", true, "missing sprite frame qd1_1.png"}}) {
        // Open from the creation of the sprite until after its visit, so the one expected line
        // also shows that drawing an empty sprite logs nothing more.
        LogCapture capture;
        RefPtr<Sprite> s = c.isFrame ? Sprite::createWithFrameName(c.name) : Sprite::create(c.name);
        EXPECT_TRUE(s->isEmpty()) << c.name;
        EXPECT_EQ(s->contentSize(), Size()) << c.name;
        EXPECT_EQ(s->pictureName(), "") << c.name;
        s->visit(r, DrawState{});
        EXPECT_EQ(capture.lines(), std::vector<std::string>{c.line});
    }
    EXPECT_TRUE(r.calls.empty()) << "an empty sprite draws nothing";

    // A sprite that showed something and is given a missing picture becomes empty too.
    RefPtr<Sprite> s = Sprite::create("picture.png");
    LogCapture capture;
    // A failed change does not leave the old picture in place: the 20x10 sprite drops to zero
    // size.
    EXPECT_FALSE(s->setPicture("gone.png"));
    EXPECT_TRUE(s->isEmpty());
    EXPECT_EQ(s->contentSize(), Size());
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(SpriteTest, DrawsItsPixelRectOverItsContentBox) {
    loadFrames();
    struct Case {
        const char* what;
        RefPtr<Sprite> sprite;
        Rect source;
        Rect quad;
    };
    // The trimmed quad starts at ((12 - 8) / 2 + 1, (10 - 6) / 2 - 2) = (3, 0). Source rectangles
    // count y down from the top of the picture, while quads count it up from the bottom of the
    // box. So when the lower five rows are missing, the remaining ones keep to the top of the box,
    // at y = 5. Cutting off the right side leaves x at 0.
    const Case cases[] = {
        {"whole picture", Sprite::create("picture.png"), Rect(0, 0, 20, 10), Rect(0, 0, 20, 10)},
        {"atlas frame", Sprite::createWithFrameName("walk_2.png"), Rect(32, 0, 32, 16), Rect(0, 0, 32, 16)},
        // An 8x6 region centred in 12x10, moved by its offset (1, -2).
        {"trimmed frame", Sprite::createWithFrameName("tool_trimmed.png"), Rect(40, 20, 8, 6), Rect(3, 0, 8, 6)},
        // Only the part on the picture is drawn: the lower half of the rectangle lies beyond it.
        {"rectangle past the bottom", Sprite::create("picture.png", Rect(0, 5, 20, 10)), Rect(0, 5, 20, 5),
         Rect(0, 5, 20, 5)},
        {"rectangle past the right", Sprite::create("picture.png", Rect(10, 0, 20, 10)), Rect(10, 0, 10, 10),
         Rect(0, 0, 10, 10)},
    };
    for (const Case& c : cases) {
        c.sprite->setAnchorPoint(Vec2());
        auto calls = drawn(*c.sprite);
        // calls[0] is read next, so an empty list has to stop the test here.
        ASSERT_EQ(calls.size(), 1u) << c.what;
        EXPECT_EQ(calls[0].texture, c.sprite->texture()) << c.what;
        EXPECT_EQ(calls[0].source, c.source) << c.what;
        EXPECT_EQ(calls[0].quad, c.quad) << c.what;
    }
    // The rectangle starts at x = 30 on a picture 20 wide, so no part of it can be drawn. The
    // sprite still keeps the 5x5 size it was given, unlike one whose picture is missing.
    RefPtr<Sprite> outside = Sprite::create("picture.png", Rect(30, 0, 5, 5));
    EXPECT_EQ(outside->contentSize(), Size(5, 5));
    EXPECT_TRUE(drawn(*outside).empty());
}

TEST_F(SpriteTest, OpacityColourFlipsAndTurnedFramesReachTheRenderer) {
    loadFrames();
    RefPtr<Sprite> s = Sprite::create("picture.png");
    s->setPosition(100, 50);
    s->setOpacity(128);
    s->setColor(Color3(10, 20, 30));
    auto calls = drawn(*s);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].state.opacity, 128);
    EXPECT_EQ(calls[0].state.color, Color3(10, 20, 30));
    // Centre anchor: the 20x10 picture's corner (0, 0) lands at (90, 45).
    expectPoint(calls[0].state.world.apply(Vec2(0, 0)), Vec2(90, 45), "unflipped");

    // The flip mirrors the picture about the middle of its box, so the sprite stays in place: x =
    // 90 and x = 110 change places while y is untouched.
    s->setFlipX(true);
    calls = drawn(*s);
    expectPoint(calls[0].state.world.apply(Vec2(0, 0)), Vec2(110, 45), "flipped in x");
    expectPoint(calls[0].state.world.apply(Vec2(20, 10)), Vec2(90, 55), "flipped in x");
    // Turned off again so that the next check sees the vertical flip alone: y goes from 45 to 55
    // and x stays at 90.
    s->setFlipX(false);
    s->setFlipY(true);
    calls = drawn(*s);
    expectPoint(calls[0].state.world.apply(Vec2(0, 0)), Vec2(90, 55), "flipped in y");

    // A frame stored turned a quarter clockwise: its stored top-left is the upright bottom-left.
    RefPtr<Sprite> turned = Sprite::createWithFrameName("tool_turned.png");
    turned->setAnchorPoint(Vec2());
    calls = drawn(*turned);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].source, Rect(48, 16, 6, 12));
    // The quad keeps the stored 6x12 shape; the turn to upright 12x6 is left to the world
    // transform checked below.
    EXPECT_EQ(calls[0].quad, Rect(0, 0, 6, 12));
    // A reference into `calls`, so `calls` must not be assigned again while `w` is in use.
    const Transform& w = calls[0].state.world;
    // The three points fix the whole turn: (x, y) goes to (12 - y, x). For example, (6, 12)
    // becomes (0, 6) and (0, 0) becomes (12, 0).
    expectPoint(w.apply(Vec2(0, 12)), Vec2(0, 0), "stored top-left");
    expectPoint(w.apply(Vec2(6, 12)), Vec2(0, 6), "stored top-right");
    expectPoint(w.apply(Vec2(0, 0)), Vec2(12, 0), "stored bottom-left");
}

TEST_F(SpriteTest, AnimateStepsThroughFramesOnTime) {
    loadFrames();
    const std::vector<std::string> names{"walk_1.png", "walk_2.png", "walk_3.png"};
    for (bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "restoring" : "keeping the last frame");
        RefPtr<Sprite> s = Sprite::create("picture.png");
        // Three frames of 0.3 s played twice last 3 * 0.3 * 2 = 1.8 s.
        RefPtr<Animation> animation = Animation::createWithFrameNames(names, 0.3, 2);
        animation->setRestoreOriginalFrame(restore);
        EXPECT_DOUBLE_EQ(animation->duration(), 1.8);
        RefPtr<Animate> animate = Animate::create(animation);
        EXPECT_DOUBLE_EQ(animate->duration(), 1.8);

        animate->start(s);
        EXPECT_EQ(s->pictureName(), "walk_1.png") << "the first frame shows at once";
        // Steps of 0.1 s: frame i of a pass shows from 0.3 * i on, the second pass from 0.9 s.
        const char* expected[] = {"walk_1.png", "walk_1.png", "walk_2.png", "walk_2.png", "walk_2.png",
                                  "walk_3.png", "walk_3.png", "walk_3.png", "walk_1.png", "walk_1.png",
                                  "walk_1.png", "walk_2.png", "walk_2.png", "walk_2.png", "walk_3.png",
                                  "walk_3.png", "walk_3.png"};
        // Seventeen steps stop at 1.7 s, just short of the end, so each one uses up its whole time
        // and hands back zero. Nine additions of 0.1 in double come to slightly under 0.9, yet the
        // second pass must already show walk_1.png there.
        for (int step = 0; step < 17; ++step) {
            EXPECT_EQ(animate->advance(0.1), 0.0);
            EXPECT_EQ(s->pictureName(), expected[step]) << "after " << (step + 1) * 0.1 << " s";
        }
        EXPECT_FALSE(animate->isDone());
        // 1.7 s + 0.25 s = 1.95 s, which is 0.15 s past the end at 1.8 s.
        EXPECT_NEAR(animate->advance(0.25), 0.15, 1e-9) << "time past the end is handed back";
        EXPECT_TRUE(animate->isDone());
        EXPECT_EQ(s->pictureName(), restore ? "picture.png" : "walk_3.png");
        EXPECT_EQ(s->contentSize(), restore ? Size(20, 10) : Size(32, 16));
        animate->stop();
        EXPECT_EQ(s->pictureName(), restore ? "picture.png" : "walk_3.png") << "stopping after the end changes nothing";

        // At 60 frames a second each frame lasts exactly 18 steps, however the sums of 1/60 round.
        animate->start(s);
        // 1.8 s is 108 steps, and the loop stops after 107 so that the final one can be checked
        // alone. Step 17 still shows walk_1.png, step 18 shows walk_2.png, and step 54 gives (54 /
        // 18) % 3 = 0, the start of the second pass.
        for (int step = 1; step < 108; ++step) {
            animate->advance(1.0 / 60);
            ASSERT_EQ(s->pictureName(), names[(step / 18) % 3]) << "after step " << step;
        }
        EXPECT_FALSE(animate->isDone());
        animate->advance(1.0 / 60);
        EXPECT_TRUE(animate->isDone());
        EXPECT_EQ(s->pictureName(), restore ? "picture.png" : "walk_3.png");
    }
}

TEST_F(SpriteTest, AnimateRunsThroughTheDirectorAndRestoresWhenCutShort) {
    loadFrames();
    auto scene = Scene::create();
    RefPtr<Sprite> s = Sprite::create("photo.jpg");
    scene->addChild(s);
    Director::instance().runWithScene(scene);
    Director::instance().step(0);

    // With no repeat count it plays once, for 1.0 s. Steps of 0.25 s therefore show walk_1.png,
    // then walk_2.png at 0.5 s and 0.75 s, and the fourth step ends it and brings photo.jpg back.
    RefPtr<Animation> animation = Animation::createWithFrameNames({"walk_1.png", "walk_2.png"}, 0.5);
    animation->setRestoreOriginalFrame(true);
    s->runAction(Animate::create(animation));
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Director::instance().step(0.25);
        seen.push_back(s->pictureName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"walk_1.png", "walk_2.png", "walk_2.png", "photo.jpg"}));
    // The ended action has left the sprite without a call to stop it.
    EXPECT_EQ(s->runningActionCount(), 0u);

    // The Animation is reused in a new Animate; its earlier run does not affect this one.
    s->runAction(Animate::create(animation));
    // A single long step passes the change at 0.5 s and lands inside the second frame, with 0.4 s
    // still to go when it is stopped.
    Director::instance().step(0.6);
    EXPECT_EQ(s->pictureName(), "walk_2.png");
    s->stopAllActions();
    EXPECT_EQ(s->pictureName(), "photo.jpg") << "a restoring animation hands back the frame when stopped early";
}

TEST_F(SpriteTest, AnimateOnANodeThatIsNotASpriteOnlyLogs) {
    loadFrames();
    RefPtr<Node> plain = Node::create();
    RefPtr<Animate> animate = Animate::create(Animation::createWithFrameNames({"walk_1.png"}, 0.1));
    LogCapture capture;
    animate->start(plain);
    // Without a sprite to change, the action still takes its 0.1 s and hands back the other 0.4 s,
    // so it ends on time. The capture spans both start and advance, and just one line may appear.
    EXPECT_NEAR(animate->advance(0.5), 0.4, 1e-9);
    EXPECT_TRUE(animate->isDone());
    EXPECT_EQ(capture.lines().size(), 1u);

    // Frames that are missing are left out of an animation, one line each.
    capture.clear();
    RefPtr<Animation> partial = Animation::createWithFrameNames({"walk_1.png", "qd5_9.png", "walk_2.png"}, 0.1);
    // The frames on either side of the missing one are kept, so a gap shortens the list instead of
    // making the whole animation fail.
    EXPECT_EQ(partial->frames().size(), 2u);
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"missing sprite frame qd5_9.png"});
}
