// SceneDriver: taps and drags reach a touch handler through the director's queue, time steps
// add up exactly, the back key and typed text arrive, and the finders walk the running scene.
#include <gtest/gtest.h>

#include "TestGuard.h"
#include "eng/DigitLabel.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/SceneDriver.h"
#include "eng/TextLabel.h"
#include "eng/TextureCache.h"

using namespace eng;

namespace {

// The casts drop any fraction, so 250.0 prints as "250" but 249.99 would print as "249". The tests
// use whole coordinates so that a touch compares as plain text: "began" at (250, 350) gives "began
// 250,350".
std::string at(const char* what, Vec2 p) {
    return std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
           std::to_string(static_cast<int>(p.y));
}

// A square that claims touches beginning inside it and writes down what it hears.
class Pad : public Node, public TouchHandler {
public:
    // This size is also the area that onTouchBegan accepts, so changing it moves the points worked
    // out in the tests.
    Pad() { setContentSize({100, 100}); }
    void onEnter() override {
        Node::onEnter();
        // Registration follows the node on and off the scene: onEnter adds the handler after the
        // base call, and onExit takes it out before the base call.
        Director::instance().touchDispatcher().addHandler(this, this, 0, true);
    }
    void onExit() override {
        Director::instance().touchDispatcher().removeHandler(this);
        Node::onExit();
    }
    bool onTouchBegan(Touch& t) override {
        // The touch arrives in world coordinates and is moved into the pad's own space, so the
        // test holds wherever the pad stands. Returning false leaves the touch unclaimed and
        // records nothing.
        if (!Rect({0, 0}, contentSize()).contains(convertToNodeSpace(t.location))) return false;
        heard.push_back(at("began", t.location));
        return true;
    }
    // Neither this nor onTouchEnded looks at the box again, so a claimed touch is still written
    // down after it leaves the square.
    void onTouchMoved(Touch& t) override { heard.push_back(at("moved", t.location)); }
    void onTouchEnded(Touch& t) override { heard.push_back(at("ended", t.location)); }
    void onBackKey() override { heard.push_back("back"); }
    std::vector<std::string> heard;
};

class Clock : public Node {
public:
    void update(float dt) override {
        ++frames;
        // Each float step is added into a double, so the sum carries the float rounding of 1/60.
        // That is why StepSecondsIsExact allows 1e-6 here and 1e-12 for the director's own total.
        seconds += dt;
    }
    int frames = 0;
    double seconds = 0;
};

// Deletes and commits are appended as marks to the same string as the text, so one comparison
// checks both the content and the order of the calls.
class Sink : public TextInputSink {
public:
    void onTextInserted(const std::string& utf8) override { typed += utf8; }
    void onTextDeletedBackward() override { typed += "<del>"; }
    void onTextCommitted() override { typed += "<done>"; }
    std::string typed;
};

struct SceneDriverTest : ::testing::Test {
    void SetUp() override {
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }
    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    RefPtr<Scene> scene;
    SceneDriver driver;
};

}  // namespace

TEST_F(SceneDriverTest, TapPressDragAndBackReachTheHandler) {
    auto pad = make<Pad>();
    pad->setPosition(200, 300);
    pad->setBackKeyEnabled(true);
    scene->addChild(pad);
    // Read before the tap, so the difference below counts just the frames that the tap itself
    // runs.
    uint64_t frames = Director::instance().frameCount();

    // A 100x100 pad at (200, 300) has its centre at (250, 350), the point both touch events must
    // carry.
    driver.tap(SceneDriver::worldCenter(*pad));
    EXPECT_EQ(pad->heard, (std::vector<std::string>{"began 250,350", "ended 250,350"}));
    EXPECT_EQ(Director::instance().frameCount(), frames + 1) << "one frame dispatches both";

    pad->heard.clear();
    // In the pad's space this point is (-190, -290), well outside its box.
    driver.tap({10, 10});
    EXPECT_TRUE(pad->heard.empty()) << "a tap outside is not claimed";

    driver.press({210, 310});
    driver.moveTo({220, 320});
    EXPECT_TRUE(driver.isPressed());
    // The release takes no point: it ends the touch where the last move left it, at (220, 320).
    driver.release();
    EXPECT_FALSE(driver.isPressed());
    EXPECT_EQ(pad->heard, (std::vector<std::string>{"began 210,310", "moved 220,320", "ended 220,320"}));

    pad->heard.clear();
    // Four equal moves of (80/4, 40/4) = (20, 10). The last one lands on the end point, and the
    // release then repeats it. The start is the pad's own corner, so this also shows that the
    // lower edges of the box count as inside.
    driver.drag({200, 300}, {280, 340}, 4);
    EXPECT_EQ(pad->heard, (std::vector<std::string>{"began 200,300", "moved 220,310", "moved 240,320",
                                                    "moved 260,330", "moved 280,340", "ended 280,340"}));

    pad->heard.clear();
    driver.back();
    EXPECT_EQ(pad->heard, std::vector<std::string>{"back"});
}

TEST_F(SceneDriverTest, MovesAndReleasesWithoutAPressAreRefused) {
    auto pad = make<Pad>();
    scene->addChild(pad);
    // The capture has to exist before the refused calls, because a log line is the trace they
    // leave.
    LogCapture capture;
    driver.moveTo({50, 50});
    driver.release();
    EXPECT_TRUE(pad->heard.empty());
    EXPECT_TRUE(capture.contains("moveTo without a press"));
    EXPECT_TRUE(capture.contains("release without a press"));
}

TEST_F(SceneDriverTest, TypedTextReachesTheSink) {
    Sink sink;
    Director::instance().setTextInputSink(&sink);
    driver.type("Emma");
    driver.type("\u82b1");
    // The sink appends a mark instead of editing its string, so the character typed before the
    // delete stays in the expected text.
    driver.deleteBackward();
    driver.commitText();
    EXPECT_EQ(sink.typed, "Emma\u82b1<del><done>");
}

TEST_F(SceneDriverTest, TheConfirmKeyReachesTheNodesThatOptedInWhileTheyRun) {
    struct Listener : Node {
        void onConfirmKey() override { ++heard; }
        int heard = 0;
    };
    auto first = make<Listener>();
    auto second = make<Listener>();
    auto idle = make<Listener>();
    first->setConfirmKeyEnabled(true);
    second->setConfirmKeyEnabled(true);
    scene->addChild(first);
    scene->addChild(second);
    scene->addChild(idle);
    driver.confirmKey();
    EXPECT_EQ(first->heard, 1);
    EXPECT_EQ(second->heard, 1);
    EXPECT_EQ(idle->heard, 0);
    // The local reference keeps the node alive, so its count can still be read below. Its confirm
    // key flag stays on, which leaves being off the scene as the one reason it goes silent.
    second->removeFromParent();  // off the scene: no longer hears it
    first->setConfirmKeyEnabled(false);
    idle->setConfirmKeyEnabled(true);
    driver.confirmKey();
    EXPECT_EQ(first->heard, 1);
    EXPECT_EQ(second->heard, 1);
    EXPECT_EQ(idle->heard, 1);
}

TEST_F(SceneDriverTest, StepSecondsIsExact) {
    struct Case {
        double seconds;
        int frames;
    };
    // At 60 frames a second 0.51 s is 30.6 frames and takes 31, and they cannot all be full ones,
    // since 31/60 is about 0.517 and the total must be 0.51. Half a frame still takes one, and
    // zero takes none. 2.6 and 4.15 have no exact binary form, yet must give 156 and 249 frames
    // without an extra sliver.
    const Case cases[] = {{1.0, 60}, {0.5, 30}, {0.05, 3}, {0.51, 31}, {1.0 / 120, 1}, {2.6, 156}, {4.15, 249}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Each case gets a reset director, a new scene and a new clock, so no count or time
        // carries over from the case before.
        Director::instance().reset();
        auto s = Scene::create();
        auto clock = make<Clock>();
        s->addChild(clock);
        Director::instance().runWithScene(s);
        clock->scheduleUpdate();
        double before = Director::instance().totalTime();
        driver.stepSeconds(c.seconds);
        EXPECT_EQ(clock->frames, c.frames);
        EXPECT_NEAR(clock->seconds, c.seconds, 1e-6);  // the node hears float steps
        EXPECT_NEAR(Director::instance().totalTime() - before, c.seconds, 1e-12);
    }
}

TEST_F(SceneDriverTest, StepFramesUsesTheGivenStep) {
    auto clock = make<Clock>();
    scene->addChild(clock);
    clock->scheduleUpdate();
    // 0.25 has an exact float form, so the three steps add up to 0.75 without rounding and the
    // strict comparison can hold.
    driver.stepFrames(3, 0.25);
    EXPECT_EQ(clock->frames, 3);
    EXPECT_DOUBLE_EQ(clock->seconds, 0.75);
}

TEST_F(SceneDriverTest, FindersWalkTheRunningSceneDepthFirst) {
    // The strip is made in memory, with four bytes for each pixel: 120 pixels across give ten
    // cells of 12, enough for the digits from '0' on. It must be in the cache before the
    // DigitLabel below asks for it by name.
    TextureCache::instance().add("driver/digits.png", [] {
        Image image;
        image.width = 120;
        image.height = 20;
        image.rgba.assign(120 * 20 * 4, 255);
        return image;
    }());
    auto left = Node::create();
    auto deep = TextLabel::create("Gold: 120", "Helvetica", 20);
    auto right = TextLabel::create("Gold", "Helvetica", 20);
    auto digits = DigitLabel::create("120", "driver/digits.png", 12, 20, '0');
    auto twin = TextLabel::create("Gold", "Helvetica-Bold", 12);
    deep->setTag(7);
    right->setTag(7);
    left->addChild(deep);
    scene->addChild(left);
    scene->addChild(right);
    scene->addChild(digits);
    // Added last, but into the first branch. The walk therefore meets deep, twin, right and then
    // digits, which is why twin comes before right in the text searches although right joined the
    // tree earlier.
    left->addChild(twin);

    EXPECT_EQ(driver.findByTag(7), deep.get()) << "depth first: the deeper node of the first branch wins";
    EXPECT_EQ(driver.findAllByTag(7), (std::vector<Node*>{deep.get(), right.get()}));
    EXPECT_EQ(driver.findByText("Gold"), twin.get());
    EXPECT_EQ(driver.findAllByText("Gold"), (std::vector<Node*>{twin.get(), right.get()}));
    EXPECT_EQ(driver.findByText("Gold:"), nullptr) << "text matches exactly";
    EXPECT_EQ(driver.findTextContaining("120"), deep.get());
    // The digit label counts as text too, so it is found beside the TextLabel that merely contains
    // "120".
    EXPECT_EQ(driver.findAllTextContaining("120"), (std::vector<Node*>{deep.get(), digits.get()}));
    EXPECT_EQ(driver.findByPicture("driver/digits.png"), digits.get());
    EXPECT_EQ(driver.findAllByPicture("missing.png"), std::vector<Node*>{});
    EXPECT_EQ(driver.findByTag(99), nullptr);

    EXPECT_TRUE(driver.visibleInScene(*deep));
    left->setVisible(false);
    EXPECT_FALSE(driver.visibleInScene(*deep)) << "a hidden ancestor hides it";
    EXPECT_TRUE(driver.visibleInScene(*right));
    auto loose = TextLabel::create("Gold", "Helvetica", 20);
    EXPECT_FALSE(driver.visibleInScene(*loose)) << "not in the running scene";
    TextureCache::instance().remove("driver/digits.png");
}

TEST_F(SceneDriverTest, WorldCenterFollowsAnchorScaleAndParents) {
    auto parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    auto label = Node::create();
    label->setContentSize({20, 20});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(30, 40);
    parent->addChild(label);
    scene->addChild(parent);
    // The label's anchor is its middle, so its centre is its position (30, 40). The parent doubles
    // that to (60, 80) and adds (100, 200), giving (160, 280).
    Vec2 c = SceneDriver::worldCenter(*label);
    EXPECT_FLOAT_EQ(c.x, 160);
    EXPECT_FLOAT_EQ(c.y, 280);
}
