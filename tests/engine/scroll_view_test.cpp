// ScrollView and TableView: offset bounds, dragging, bounce-back, deceleration, touch priority,
// pinch zoom, clipping, cell reuse and taps. Touches go through the director's input queue.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "eng/ColorLayer.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Renderer.h"
#include "eng/Scene.h"
#include "eng/ScrollView.h"
#include "eng/TableView.h"

using namespace eng;

namespace {

// Touches are queued in the director and time is stepped frame by frame, then the tests read the
// scroller's offset, flags, clips and cells. The fixture's send gives each event a frame of its
// own, and dragTo builds on it to leave a finger down that the test must lift or cancel. An offset
// is the position of the content's lower-left corner in the view, so 1000 points of content in a
// 400-point view show their top at -600 and their bottom at 0. Recording classes stand in for the
// renderer, a competing touch handler, the delegate and the table's data source.
constexpr double kFrame = 1.0 / 60;

struct ScrollViewTest : ::testing::Test {
    void SetUp() override {
        director.reset();
        // Frame and design resolution are equal, so one touch unit is one design point and the
        // coordinates in the tests need no conversion.
        director.setFrameSize({640, 960});
        director.setDesignResolution({640, 960});
        scene = Scene::create();
        director.runWithScene(scene);
    }
    void TearDown() override { director.reset(); }

    void send(InputEvent::Type type, Vec2 p, int id = 1) {
        director.queueEvent({type, id, p, {}});
        // The step delivers the event before send returns and also moves time on by 1/60 s. A
        // drag's speed therefore follows from the distance between two sends.
        director.step(kFrame);
    }
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) director.step(dt);
    }
    // Presses at `from`, moves in `moves` equal steps (one frame each) to `to`, and keeps the finger down.
    void dragTo(Vec2 from, Vec2 to, int moves, int id = 1) {
        send(InputEvent::Type::TouchBegan, from, id);
        // Each point is computed from the start, not from the point before, so rounding does not
        // build up and the last move lands on `to`. With equal ends the moves are still sent, but
        // without travel.
        for (int i = 1; i <= moves; ++i) send(InputEvent::Type::TouchMoved, from + (to - from) * (float(i) / moves), id);
    }
    // A vertical scroller of 300 x 400 at (100, 100) in the scene with content 300 x 1000 shown from its top.
    RefPtr<ScrollView> addVertical(Size content = {300, 1000}) {
        auto view = ScrollView::create({300, 400});
        view->setDirection(ScrollDirection::Vertical);
        view->setContentSize(content);
        view->setPosition(100, 100);
        // The lower bound depends on the content size, so this comes after setContentSize. For
        // 1000 points in a view of 400 it is 400 - 1000 = -600.
        view->setContentOffset({0, view->minContainerOffset().y});
        scene->addChild(view);
        return view;
    }

    Director& director = Director::instance();
    RefPtr<Scene> scene;
};

// Records what the scene draws: clips and filled rectangles, in order.
class RecordingRenderer : public Renderer {
public:
    bool wantsFrame() const override { return true; }
    void beginFrame(Color4) override {}
    void endFrame() override {}
    void drawTexture(Texture&, const Rect&, const Rect&, const DrawState&) override { calls.push_back("texture"); }
    void fillRect(const Rect&, Color4, const DrawState&) override { calls.push_back("fill"); }
    void pushClip(const Rect& r) override {
        clips.push_back(r);
        // The call name goes into the shared list as well as the rectangle into its own, so a test
        // can check that the clip encloses the drawing.
        calls.push_back("push");
    }
    void popClip() override { calls.push_back("pop"); }
    std::vector<std::string> calls;
    std::vector<Rect> clips;
};

// A node that claims every touch at a priority, like a menu under the scroller.
class TouchProbe : public Node, public TouchHandler {
public:
    TouchProbe(int priority, bool swallows) : priority_(priority), swallows_(swallows) {}
    void onEnter() override {
        Node::onEnter();
        Director::instance().touchDispatcher().addHandler(this, this, priority_, swallows_);
    }
    void onExit() override {
        Director::instance().touchDispatcher().removeHandler(this);
        Node::onExit();
    }
    // There is no bounds check: the probe takes any touch that gets as far as its priority, so a
    // count of zero means a handler before it swallowed the touch.
    bool onTouchBegan(Touch&) override { ++began; return true; }
    void onTouchEnded(Touch&) override { ++ended; }
    int began = 0, ended = 0;

private:
    int priority_;
    bool swallows_;
};

class Listener : public TableViewDelegate {
public:
    void scrollViewDidScroll(ScrollView& view) override { offsets.push_back(view.contentOffset()); }
    void cellTouched(TableView&, TableViewCell& cell) override { touched.push_back(cell.index()); }
    std::vector<Vec2> offsets;
    std::vector<int> touched;
};

// Rows of 40 points; counts how many cells it had to make because none waited for reuse.
class Rows : public TableViewDataSource {
public:
    explicit Rows(int count) : count_(count) {}
    // The count is passed on as given, which lets a test hand the table a negative one.
    int cellCount(TableView&) override { return count_; }
    Size uniformCellSize(TableView&) override { return {300, 40}; }
    RefPtr<TableViewCell> cellAtIndex(TableView& table, int index) override {
        // Null means no cell is waiting for reuse. Only then is a new one made and counted, so
        // `made` shows how well the table recycles.
        RefPtr<TableViewCell> cell = table.dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++made;
        }
        // A reused cell still carries the name of its former row, so the name is set on both
        // paths.
        cell->setName("row " + std::to_string(index));
        return cell;
    }
    int made = 0;

private:
    int count_;
};

}  // namespace

// ---------------------------------------------------------------- offsets

TEST_F(ScrollViewTest, OffsetBoundsFollowContentAndZoom) {
    struct Case {
        const char* what;
        Size content;
        float zoom;
        Vec2 min, max;
    };
    const Case cases[] = {
        {"taller and wider than the view", {600, 1000}, 1, {-300, -600}, {0, 0}},
        {"smaller: held at the top-left", {200, 100}, 1, {0, 300}, {0, 300}},
        {"the view's own size", {300, 400}, 1, {0, 0}, {0, 0}},
        {"zoomed to twice the view", {300, 400}, 2, {-300, -400}, {0, 0}},
        {"zoomed out below the view", {300, 400}, 0.5f, {0, 200}, {0, 200}},
    };
    // The lower bound is the view size minus the zoomed content size, and the upper bound is 0:
    // 300 - 600 = -300 and 400 - 1000 = -600. Content that is too small gets one allowed place,
    // against the left and top edges: a height of 100 gives 400 - 100 = 300, and 400 at zoom 0.5
    // gives 400 - 200 = 200.
    for (const Case& c : cases) {
        auto view = ScrollView::create({300, 400});
        ASSERT_TRUE(view);
        view->setContentSize(c.content);
        view->setZoomScale(c.zoom);
        EXPECT_EQ(view->minContainerOffset(), c.min) << c.what;
        EXPECT_EQ(view->maxContainerOffset(), c.max) << c.what;
        // Zoom changes the bounds but not the stored size: at zoom 2 the container still reports
        // 300 x 400.
        EXPECT_EQ(view->container()->contentSize(), c.content) << c.what;
        EXPECT_EQ(view->contentSize(), Size(300, 400)) << c.what << ": the view keeps its own size";
    }
}

TEST_F(ScrollViewTest, CreateTakesAContainerOrMakesOneAndRejectsBadSizes) {
    auto mine = Node::create();
    // A position the container had before is dropped: the view starts it at offset 0,0.
    mine->setPosition(50, 60);
    auto given = ScrollView::create({100, 100}, mine);
    ASSERT_TRUE(given);
    EXPECT_EQ(given->container(), mine.get());
    EXPECT_EQ(given->contentOffset(), Vec2(0, 0));
    EXPECT_EQ(mine->parent(), given.get());

    auto own = ScrollView::create({100, 100});
    ASSERT_TRUE(own && own->container());
    EXPECT_EQ(own->touchPriority(), 0);
    EXPECT_FALSE(own->swallowsTouches());
    EXPECT_EQ(own->direction(), ScrollDirection::Both);

    LogCapture capture;
    // A negative or NaN size yields a null view and one log line each, so callers have to check
    // the result.
    EXPECT_FALSE(ScrollView::create({-1, 100}));
    EXPECT_FALSE(ScrollView::create({100, std::nanf("")}));
    EXPECT_EQ(capture.count("ScrollView: bad view size"), 2);
    // NaN compares false with every number, so clamping cannot be relied on to stop it. The call
    // is refused as a whole and the old offset stays.
    own->setContentOffset({std::nanf(""), 0});
    EXPECT_TRUE(capture.contains("ScrollView: content offset is not a number"));
    EXPECT_EQ(own->contentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, NonAnimatedOffsetIsClampedOnlyWithoutBounce) {
    auto view = addVertical();
    view->setContentOffset({0, 200});
    EXPECT_EQ(view->contentOffset(), Vec2(0, 200)) << "bounce allows an offset past the end";
    view->setBounceable(false);
    view->setContentOffset({0, 200});
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
    // Both axes are clamped. The content is as wide as the view, so x has only 0 to go to, and y
    // stops at -600.
    view->setContentOffset({-50, -900});
    EXPECT_EQ(view->contentOffset(), Vec2(0, -600));
}

TEST_F(ScrollViewTest, AnimatedOffsetEasesAndLandsExactlyAndTellsTheDelegate) {
    auto view = addVertical();
    Listener listener;
    view->setDelegate(&listener);
    view->setContentOffset({0, -100}, true);
    EXPECT_EQ(view->contentOffset(), Vec2(0, -600)) << "nothing moves before a frame";
    frames(3);
    float mid = view->contentOffset().y;
    // Strictly between start and target: the offset has left -600 but has not jumped to -100. The
    // midpoint of the two is -350.
    EXPECT_GT(mid, -600);
    EXPECT_LT(mid, -100);
    // Easing out: more than half the way after half the time.
    EXPECT_GT(mid, -350);
    frames(10);
    // Compared without a tolerance, since the last step must set the target itself and leave no
    // rounding remainder.
    EXPECT_EQ(view->contentOffset(), Vec2(0, -100));
    EXPECT_FALSE(view->isAnimatingOffset());
    ASSERT_FALSE(listener.offsets.empty());
    EXPECT_EQ(listener.offsets.back(), Vec2(0, -100));
    // The count is taken after the landing, so a further callback with an unchanged offset would
    // show up too.
    size_t heard = listener.offsets.size();
    frames(5);
    EXPECT_EQ(listener.offsets.size(), heard) << "a finished animation says nothing more";
}

// ---------------------------------------------------------------- dragging

TEST_F(ScrollViewTest, DragFollowsTheFingerAlongTheDirectionAndClampsWithoutBounce) {
    struct Case {
        const char* what;
        ScrollDirection direction;
        bool bounce;
        float startY;
        Vec2 finger;  // total travel; the first 10-point step only starts the drag
        Vec2 expected;
    };
    // Content 600 x 1000 in a 300 x 400 view: offsets from (-300, -600) to (0, 0).
    const Case cases[] = {
        {"up inside the range", ScrollDirection::Vertical, true, -600, {0, 110}, {0, -500}},
        {"diagonal keeps only y", ScrollDirection::Vertical, true, -600, {110, 110}, {0, -500}},
        {"down past the top end with bounce", ScrollDirection::Vertical, true, -600, {0, -110}, {0, -700}},
        {"down past the top end without bounce", ScrollDirection::Vertical, false, -600, {0, -110}, {0, -600}},
        {"up past the bottom end with bounce", ScrollDirection::Vertical, true, -50, {0, 110}, {0, 50}},
        {"up past the bottom end without bounce", ScrollDirection::Vertical, false, -50, {0, 110}, {0, 0}},
        {"both directions", ScrollDirection::Both, true, -600, {-110, 110}, {-100, -500}},
    };
    for (const Case& c : cases) {
        auto view = addVertical({600, 1000});
        view->setDirection(c.direction);
        view->setBounceable(c.bounce);
        view->setContentOffset({0, c.startY});
        Vec2 start(250, 250);
        // Eleven moves of 10 points each. The first passes the 7-point threshold and only starts
        // the drag, so 100 of the 110 points scroll: -600 becomes -500, or -700 when pulled the
        // other way with bounce.
        dragTo(start, start + c.finger, 11);
        EXPECT_TRUE(view->isDragging()) << c.what;
        EXPECT_TRUE(view->isTouchMoved()) << c.what;
        EXPECT_NEAR(view->contentOffset().x, c.expected.x, 0.01) << c.what;
        EXPECT_NEAR(view->contentOffset().y, c.expected.y, 0.01) << c.what;
        // Touch id 1 is still down after dragTo and has to be closed before the next case begins
        // it again.
        send(InputEvent::Type::TouchCancelled, start + c.finger);
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, SmallMovesBelowTheThresholdDoNotDrag) {
    auto view = addVertical();
    dragTo({250, 250}, {250, 255}, 5);  // 5 points: below 0.04375 inch at 160 dpi (7 points)
    EXPECT_FALSE(view->isTouchMoved());
    EXPECT_EQ(view->contentOffset(), Vec2(0, -600));
    // The threshold is measured from where the finger went down: this move is 3 points long, but
    // the total of 8 exceeds 7.
    send(InputEvent::Type::TouchMoved, {250, 258});
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_EQ(view->contentOffset(), Vec2(0, -600)) << "the move that starts the drag scrolls nothing";
    send(InputEvent::Type::TouchMoved, {250, 268});
    EXPECT_EQ(view->contentOffset(), Vec2(0, -590));

    // On a denser screen the same travel is a shorter distance in inches.
    send(InputEvent::Type::TouchEnded, {250, 268});
    // The threshold in points shrinks with the density: 0.04375 * 80 = 3.5, so 4 points are enough
    // now.
    ScrollView::setScreenDotsPerInch(80);
    dragTo({250, 250}, {250, 254}, 1);
    EXPECT_TRUE(view->isTouchMoved()) << "4 points are 0.05 inch at 80 dpi";
    send(InputEvent::Type::TouchEnded, {250, 254});
    // The density is a static setting shared by all scroll views, so it is put back for the tests
    // that follow.
    ScrollView::setScreenDotsPerInch(ScrollView::kDefaultScreenDotsPerInch);
}

TEST_F(ScrollViewTest, ReleasePastEitherEndEasesBackExactlyWithinBounds) {
    struct Case {
        const char* what;
        float startOffset;
        float finger;
        float bound;
    };
    const Case cases[] = {
        {"pulled down past the top", -600, -150, -600},
        {"pushed up past the bottom", 0, 150, 0},
    };
    for (const Case& c : cases) {
        auto view = addVertical();
        view->setContentOffset({0, c.startOffset});
        // Fifteen moves of 10 points, the first of which only starts the drag, leave the offset
        // 140 points outside: -740 at the top, 140 at the bottom.
        dragTo({250, 250}, {250, 250 + c.finger}, 15);
        send(InputEvent::Type::TouchEnded, {250, 250 + c.finger});
        const float past = std::fabs(view->contentOffset().y - c.bound);
        // The release itself ran one frame, which may already have eased a little. The limit of
        // 100 leaves room for that.
        EXPECT_GT(past, 100) << c.what << ": still outside right after release";
        frames(2);
        EXPECT_GT(std::fabs(view->contentOffset().y - c.bound), 1) << c.what << ": eases, does not jump";
        frames(120);
        // Two seconds are enough to settle, and the offset must equal the bound exactly, with
        // neither kind of motion still running.
        EXPECT_EQ(view->contentOffset(), Vec2(0, c.bound)) << c.what;
        EXPECT_FALSE(view->isDecelerating()) << c.what;
        EXPECT_FALSE(view->isAnimatingOffset()) << c.what;
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, WithoutBounceAReleaseNeverLeavesTheBounds) {
    auto view = addVertical();
    view->setBounceable(false);
    view->setContentOffset({0, -300});
    // Nine of the ten 30-point moves scroll, taking the offset from -300 to -30. The finger lifts
    // at full speed just short of the bottom end, so the glide has to be stopped at the bound.
    dragTo({250, 150}, {250, 450}, 10);  // a fast push toward the bottom end
    send(InputEvent::Type::TouchEnded, {250, 450});
    for (int i = 0; i < 120; ++i) {
        frames(1);
        // Checked after each frame, because an overshoot that is corrected later would not show in
        // the final offset.
        ASSERT_LE(view->contentOffset().y, 0) << "frame " << i;
        ASSERT_GE(view->contentOffset().y, -600) << "frame " << i;
    }
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
    EXPECT_FALSE(view->isDecelerating());
}

// Flings up inside long content, steps `dt` until the motion stops, and returns how far it glided
// in all and (in *halfSecond) within the first half second.
static float glideAfterFling(ScrollViewTest& f, double dt, bool* stopped, float* halfSecond) {
    // The content is so long that the glide, starting near -19600, ends far from both bounds and
    // no bounce can disturb it.
    auto view = f.addVertical({300, 20000});
    f.dragTo({250, 150}, {250, 450}, 10);  // 30 points per move
    const float released = view->contentOffset().y;
    // The drag and the release run at 1/60 s whatever `dt` is, so each call starts its glide at
    // the same speed and only the glide's own steps differ.
    f.send(InputEvent::Type::TouchEnded, {250, 450});
    float last = released;
    bool monotonic = true;
    // Rounded, since 0.5 / dt may land just below a whole number and a plain cast would then lose
    // a frame.
    const int halfSecondFrames = static_cast<int>(std::lround(0.5 / dt));
    // The cap of 20 seconds ends the loop even if the motion never does, and `stopped` then comes
    // out false.
    for (int i = 0; i < 20.0 / dt && view->isDecelerating(); ++i) {
        f.frames(1, dt);
        // This is reached only if the glide lasts that long, otherwise the caller's value stays as
        // it was.
        if (i + 1 == halfSecondFrames) *halfSecond = view->contentOffset().y - released;
        if (view->contentOffset().y < last) monotonic = false;
        last = view->contentOffset().y;
    }
    *stopped = !view->isDecelerating() && monotonic;
    // Another 30 frames without a touch show that the view rests and has not merely reported the
    // end too early.
    f.frames(30, dt);
    if (view->contentOffset().y != last) *stopped = false;
    view->removeFromParent();
    return last - released;
}

TEST_F(ScrollViewTest, DecelerationGlidesOnSlowsAndStopsAlikeAtAnyFrameRate) {
    bool stopped60 = false, stopped60again = false, stopped120 = false;
    float half60 = 0, halfAgain = 0, half120 = 0;
    const float glide60 = glideAfterFling(*this, 1.0 / 60, &stopped60, &half60);
    const float again = glideAfterFling(*this, 1.0 / 60, &stopped60again, &halfAgain);
    // Losing 5% a frame whatever its length would cut this glide to about 15 / 0.05 = 300 points,
    // so the loss has to follow the time passed and not the number of frames.
    const float glide120 = glideAfterFling(*this, 1.0 / 120, &stopped120, &half120);
    EXPECT_TRUE(stopped60 && stopped60again && stopped120) << "glides in one direction, then stays put";
    // A speed of 30 points per 1/60 s losing 5% a frame carries on for about 600 points.
    EXPECT_GT(glide60, 450);
    EXPECT_LT(glide60, 650);
    EXPECT_EQ(glide60, again) << "deterministic";
    EXPECT_NEAR(glide120, glide60, 20) << "about the same glide at 120 frames per second";
    // After 30 frames 0.95^30, about 21%, of the speed is left, so about 79% of 600 points,
    // roughly 470, are already covered.
    EXPECT_GT(half60, 400) << "most of the glide comes in the first half second";
    EXPECT_NEAR(half120, half60, 20) << "and at the same pace at 120 frames per second";
}

TEST_F(ScrollViewTest, ANewTouchStopsTheGlide) {
    auto view = addVertical({300, 20000});
    dragTo({250, 150}, {250, 450}, 10);
    send(InputEvent::Type::TouchEnded, {250, 450});
    frames(3);
    ASSERT_TRUE(view->isDecelerating());
    send(InputEvent::Type::TouchBegan, {250, 300}, 2);
    // Read after the frame that delivered the touch, so any motion in the next 20 frames would
    // show as a difference.
    const Vec2 held = view->contentOffset();
    frames(20);
    EXPECT_FALSE(view->isDecelerating());
    EXPECT_EQ(view->contentOffset(), held);
}

// ---------------------------------------------------------------- touch claims

TEST_F(ScrollViewTest, ClaimsOnlyVisibleTouchesInsideAndLetsHandlersUnderneathHaveThem) {
    struct Case {
        const char* what;
        bool swallows;
        bool visible;
        Vec2 at;
        bool scrollerClaims;
        bool probeGets;
    };
    const Case cases[] = {
        {"inside, not swallowing", false, true, {250, 250}, true, true},
        {"inside, swallowing", true, true, {250, 250}, true, false},
        {"outside the view", true, true, {50, 50}, false, true},
        {"hidden", true, false, {250, 250}, false, true},
    };
    for (const Case& c : cases) {
        auto probe = make<TouchProbe>(TouchDispatcher::kDefaultMenuPriority, true);
        scene->addChild(probe);
        auto view = addVertical();
        // Lower numbers are asked first. The view has to come before the probe, or its swallow
        // setting would make no difference to what the probe gets.
        view->setTouchPriority(-130);
        view->setSwallowsTouches(c.swallows);
        view->setVisible(c.visible);
        dragTo(c.at, c.at + Vec2(0, 50), 5);
        // The finger travels 50 points, far beyond the drag threshold, so this flag tells whether
        // the view claimed the touch.
        EXPECT_EQ(view->isTouchMoved(), c.scrollerClaims) << c.what;
        send(InputEvent::Type::TouchEnded, c.at + Vec2(0, 50));
        // Both ends must arrive exactly once: a touch passed on has to be passed on whole.
        EXPECT_EQ(probe->began == 1 && probe->ended == 1, c.probeGets) << c.what;
        view->removeFromParent();
        probe->removeFromParent();
    }
}

TEST_F(ScrollViewTest, RegistersWhileRunningAndFollowsPriorityChanges) {
    auto view = ScrollView::create({300, 400});
    TouchDispatcher& touches = director.touchDispatcher();
    EXPECT_FALSE(touches.hasHandler(view.get()));
    scene->addChild(view);
    EXPECT_TRUE(touches.hasHandler(view.get()));

    // A swallowing probe at -128 hides touches from the view at 0 until the view moves to -130.
    auto probe = make<TouchProbe>(-128, true);
    scene->addChild(probe);
    view->setContentSize({300, 1000});
    view->setDirection(ScrollDirection::Vertical);
    dragTo({10, 10}, {10, 100}, 5);
    send(InputEvent::Type::TouchEnded, {10, 100});
    // The bounceable view would have followed an 80-point drag past its end, so an unchanged
    // offset proves that the touch never reached it.
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
    // The view is already registered, so the new priority must reorder the existing entry without
    // leaving the scene.
    view->setTouchPriority(-130);
    dragTo({10, 10}, {10, 100}, 5);
    EXPECT_TRUE(view->isTouchMoved());
    send(InputEvent::Type::TouchEnded, {10, 100});

    view->setTouchEnabled(false);
    EXPECT_FALSE(touches.hasHandler(view.get()));
    // Turned on again first, so that the missing handler below is due to leaving the scene and not
    // to the switch.
    view->setTouchEnabled(true);
    view->removeFromParent();
    EXPECT_FALSE(touches.hasHandler(view.get()));
}

TEST_F(ScrollViewTest, TwoFingersZoomByTheirSpreadWithinTheLimits) {
    auto view = ScrollView::create({300, 400});
    view->setContentSize({300, 400});
    view->setPosition(100, 100);
    scene->addChild(view);
    send(InputEvent::Type::TouchBegan, {200, 300}, 1);
    send(InputEvent::Type::TouchBegan, {300, 300}, 2);
    // A second finger turns the drag into a pinch, so the view no longer counts as dragging.
    EXPECT_FALSE(view->isDragging());
    // The fingers began 100 points apart and are now 150 apart, which gives 1.5. Later spreads of
    // 300 and 30 ask for more than the limits allow and are held at them.
    send(InputEvent::Type::TouchMoved, {350, 300}, 2);
    EXPECT_FLOAT_EQ(view->zoomScale(), 1.5f);
    send(InputEvent::Type::TouchMoved, {500, 300}, 2);
    EXPECT_FLOAT_EQ(view->zoomScale(), view->maxZoomScale());
    send(InputEvent::Type::TouchMoved, {230, 300}, 2);
    EXPECT_FLOAT_EQ(view->zoomScale(), view->minZoomScale());
    // The content point under the view's centre stays there.
    Vec2 centreInContent = view->container()->convertToNodeSpace(view->convertToWorldSpace({150, 200}));
    EXPECT_NEAR(centreInContent.x, 150, 0.01);
    EXPECT_NEAR(centreInContent.y, 200, 0.01);
    // At zoom 0.5 the content is 150 x 200, and keeping its middle under the view's middle takes
    // (300 - 150) / 2 = 75 and (400 - 200) / 2 = 100. This lies outside the bounds, which is
    // allowed while both fingers are down.
    EXPECT_EQ(view->contentOffset(), Vec2(75, 100));
    // Lifting one finger ends the pinch and lets the bounds act again, although the other finger
    // is still down.
    send(InputEvent::Type::TouchEnded, {230, 300}, 2);
    frames(30);
    EXPECT_EQ(view->contentOffset(), Vec2(0, 200)) << "eased back: half-size content against the top";
    send(InputEvent::Type::TouchEnded, {200, 300}, 1);
}

// ---------------------------------------------------------------- drawing

TEST_F(ScrollViewTest, ClipsItsChildrenToTheViewRectangleInDesignPoints) {
    auto holder = Node::create();
    holder->setPosition(20, 30);
    holder->setScale(2);
    scene->addChild(holder);
    auto view = ScrollView::create({100, 50});
    view->setAnchorPoint({0.5f, 1});  // the game's lists hang from their top-middle point
    view->setPosition(60, 55);
    view->container()->addChild(ColorLayer::create({255, 0, 0, 255}, {100, 300}));
    // Scrolling moves the content and must leave the clip rectangle where it is.
    view->setContentOffset({0, -120});
    holder->addChild(view);

    RecordingRenderer renderer;
    director.drawScene(renderer);
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"push", "fill", "pop"}));
    ASSERT_EQ(renderer.clips.size(), 1u);
    // The anchor puts the view's lower-left corner at 60 - 50 = 10 and 55 - 50 = 5 in the holder.
    // Scaled by 2 and moved by 20,30 that is 40,40, and the size doubles to 200 x 100.
    EXPECT_EQ(renderer.clips[0], Rect(40, 40, 200, 100));

    RecordingRenderer unclipped;
    view->setClipsToBounds(false);
    director.drawScene(unclipped);
    EXPECT_EQ(unclipped.calls, (std::vector<std::string>{"fill"}));
}

// ---------------------------------------------------------------- table view

TEST_F(ScrollViewTest, TableLaysOutCellsInFillOrderAndStartsAtTheTop) {
    struct Case {
        VerticalFillOrder order;
        float firstCellY;
        int topIndex;  // the cell at the top of the view after loading
    };
    // A hundred rows of 40 make 4000 points. Top-down, row 0 starts at 4000 - 40 = 3960.
    // Bottom-up, it starts at 0 and row 99 is at the top. Both start at offset 400 - 4000 = -3600.
    const Case cases[] = {{VerticalFillOrder::TopDown, 3960, 0}, {VerticalFillOrder::BottomUp, 0, 99}};
    for (const Case& c : cases) {
        Rows rows(100);
        auto table = TableView::create(&rows, {300, 400});
        ASSERT_TRUE(table);
        table->setVerticalFillOrder(c.order);
        table->setPosition(100, 100);
        scene->addChild(table);
        EXPECT_EQ(table->container()->contentSize(), Size(300, 4000));
        EXPECT_EQ(table->cellRect(0), Rect(0, c.firstCellY, 300, 40));
        EXPECT_EQ(table->contentOffset(), Vec2(0, -3600));
        TableViewCell* top = table->cellAt(c.topIndex);
        // cellAt gives null for a row that has no live cell, so this is asserted before the cell
        // is used.
        ASSERT_TRUE(top);
        EXPECT_EQ(top->name(), "row " + std::to_string(c.topIndex));
        EXPECT_EQ(top->convertToWorldSpace({0, 40}), Vec2(100, 500)) << "its top edge at the view's top";
        // The point lies 10 below the view's top edge at 500, inside the first visible row of 40.
        EXPECT_EQ(table->indexAt(table->container()->convertToNodeSpace({250, 490})), c.topIndex);
        table->removeFromParent();
    }
}

TEST_F(ScrollViewTest, TableKeepsOnlyVisibleCellsAliveAndReusesThem) {
    Rows rows(100);
    auto table = TableView::create(&rows, {300, 400});
    table->setVerticalFillOrder(VerticalFillOrder::TopDown);
    table->setPosition(100, 100);
    scene->addChild(table);
    // Walk the whole list 7 points at a time (never aligned to the rows) and then drag back up.
    for (float y = -3600; y <= 0; y += 7) {
        table->setContentOffset({0, y});
        const float top = 4000 - (400 - y);  // distance of the view's top from the list's top
        // At offset -3593 the view covers 7 to 407 points from the list's top: floor(7 / 40) = 0
        // and ceil(407 / 40) - 1 = 10, eleven rows. The minus one leaves out a row that only
        // touches the lower edge, as row 10 does at offset -3600.
        const int first = static_cast<int>(std::floor(top / 40)), last = static_cast<int>(std::ceil((top + 400) / 40)) - 1;
        std::set<int> alive;
        for (const auto& child : table->container()->children()) {
            // The cast relies on the table keeping nothing but cells in its container.
            auto* cell = static_cast<TableViewCell*>(child.get());
            alive.insert(cell->index());
            // The name comes from the data source and the index from the table, so a recycled cell
            // that was not refilled would show a mismatch.
            ASSERT_EQ(cell->name(), "row " + std::to_string(cell->index()));
            ASSERT_EQ(cell->position(), table->cellRect(cell->index()).origin);
        }
        std::set<int> expected;
        for (int i = std::max(first, 0); i <= std::min(last, 99); ++i) expected.insert(i);
        ASSERT_EQ(alive, expected) << "offset " << y;
        ASSERT_TRUE(table->cellAt(*expected.begin()));
    }
    dragTo({250, 450}, {250, 150}, 30);
    send(InputEvent::Type::TouchEnded, {250, 150});
    // Four seconds let the glide after the release run out before the cells are counted.
    frames(240);
    EXPECT_LE(table->container()->childCount(), 11u);
    // Up to eleven rows are in view at once. The limit leaves one spare for a step in which a new
    // row is wanted before an old one is given back.
    EXPECT_LE(rows.made, 12) << "cells scrolled out of view are reused";
    EXPECT_FALSE(table->cellAt(50));
}

TEST_F(ScrollViewTest, TapOnACellReportsItButADragDoesNot) {
    struct Case {
        const char* what;
        Vec2 from, via, to;  // the finger goes from, via, to in four moves each
        std::vector<int> touched;
    };
    // Top-down rows of 40 from the view's top at y = 500: row 2 spans y 380..420.
    const Case cases[] = {
        {"tap", {200, 400}, {200, 400}, {200, 400}, {2}},
        {"small wobble", {200, 400}, {203, 404}, {202, 401}, {2}},
        {"drag", {200, 400}, {200, 420}, {200, 440}, {}},
        {"drag away and back", {200, 400}, {200, 440}, {200, 400}, {}},
        {"slide off sideways without scrolling", {200, 400}, {220, 400}, {240, 400}, {}},
        {"below the last row", {200, 150}, {200, 150}, {200, 150}, {}},
    };
    // A touch counts as a tap only if it never went past the drag threshold. The wobble strays 5
    // points at most, below 7. Coming back to the start does not undo a drag, and the sideways
    // slide is refused although the finger stays over row 2. Eight rows end at y = 500 - 320 =
    // 180, so a touch at 150 is in the view but on no cell.
    for (const Case& c : cases) {
        Rows rows(8);  // 320 points: shorter than the view
        auto table = TableView::create(&rows, {300, 400});
        table->setVerticalFillOrder(VerticalFillOrder::TopDown);
        table->setPosition(100, 100);
        Listener listener;
        table->setDelegate(&listener);
        scene->addChild(table);
        dragTo(c.from, c.via, 4);
        for (int i = 1; i <= 4; ++i) send(InputEvent::Type::TouchMoved, c.via + (c.to - c.via) * (i / 4.0f));
        send(InputEvent::Type::TouchEnded, c.to);
        EXPECT_EQ(listener.touched, c.touched) << c.what;
        // The table leaves the scene before the data source and the delegate, whose addresses it
        // was given, go out of scope.
        table->removeFromParent();
        frames(30);
    }
}

TEST_F(ScrollViewTest, TableReloadKeepsItsPlaceAndReportsBadData) {
    Rows rows(100);
    auto table = TableView::create(&rows, {300, 400});
    scene->addChild(table);
    table->setContentOffset({0, -2000});
    table->reloadData();
    // -2000 is neither a bound nor the starting offset, so a reload that jumped to either would be
    // noticed.
    EXPECT_EQ(table->contentOffset(), Vec2(0, -2000));
    EXPECT_EQ(table->cellCount(), 100);

    Rows none(-3);
    LogCapture capture;
    table->setDataSource(&none);
    table->reloadData();
    EXPECT_TRUE(capture.contains("TableView: cell count -3 is negative"));
    // A negative count is logged and then treated as zero, so the old cells go away as well.
    EXPECT_EQ(table->cellCount(), 0);
    EXPECT_EQ(table->container()->childCount(), 0u);
    // With no content the height is 0, and the rule for short content gives 400 - 0 = 400.
    EXPECT_EQ(table->contentOffset(), Vec2(0, 400)) << "an empty list sits at the view's top";
}
