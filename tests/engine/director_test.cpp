// Director: scene stack, deferred scene changes, pause, resolution and the shown hook.
#include <gtest/gtest.h>

#include "TestGuard.h"
#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/Scene.h"

using namespace eng;

namespace {

// Runs small scenes through the director and compares what their layers report with the expected
// order of enter, shown and exit. Each test gives its layers to scenes, hands the scenes to the
// director and advances time by hand with step(). Recorder writes into a list owned by the test
// and counts its updates, while Probed and Watcher show when a scene is destroyed relative to the
// next one entering. The director is one shared object, so the fixture resets it around each test.
class Recorder : public Layer {
public:
    explicit Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void onEnter() override { Layer::onEnter(); log_->push_back(name_ + " enter"); }
    void onExit() override { Layer::onExit(); log_->push_back(name_ + " exit"); }
    void onShown() override { log_->push_back(name_ + " shown"); }
    void update(float) override { ++updates; }
    int updates = 0;

private:
    std::vector<std::string>* log_;
    std::string name_;
};

struct DirectorTest : ::testing::Test {
    // While `events` lives: the scenes report into it as they leave.
    void TearDown() override { Director::instance().reset(); }
    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    Director& director = Director::instance();
    std::vector<std::string> events;  // outlives the scenes, which report into it until reset
};

RefPtr<Scene> sceneWith(const RefPtr<Node>& layer) {
    auto s = Scene::create();
    s->addChild(layer);
    return s;
}

// Tells whether the layer that fills it is still alive.
struct WeakProbe {
    bool alive = false;
};
class Probed : public Layer {
public:
    explicit Probed(WeakProbe* probe) : probe_(probe) { probe_->alive = true; }
    ~Probed() override { probe_->alive = false; }

private:
    // Not owned, and written by the destructor, so the probe has to outlive the layer. Layers may
    // share a probe one after another: a new one sets the flag to true again.
    WeakProbe* probe_;
};

}  // namespace

TEST_F(DirectorTest, PushCoversAndPopShowsAgain) {
    auto a = make<Recorder>(&events, "a");
    auto b = make<Recorder>(&events, "b");
    a->scheduleUpdate();
    b->scheduleUpdate();
    director.runWithScene(sceneWith(a));
    director.step(1.0 / 60);
    EXPECT_EQ(a->updates, 1);

    // Outside a step the push takes effect at once, so b is updated in both steps that follow
    // while a stays at 1.
    director.pushScene(sceneWith(b));
    director.step(1.0 / 60);
    director.step(1.0 / 60);
    EXPECT_EQ(a->updates, 1) << "a covered scene is not updated";
    EXPECT_EQ(b->updates, 2);
    EXPECT_EQ(director.sceneCount(), 2u);

    director.popScene();
    director.step(1.0 / 60);
    EXPECT_EQ(a->updates, 2);
    EXPECT_EQ(director.sceneCount(), 1u);
    // Covering a scene makes it exit and uncovering makes it enter again, so a appears as entered
    // and shown twice. The scene that leaves reports its exit before the other one enters.
    std::vector<std::string> expected{"a enter", "a shown", "a exit", "b enter", "b shown",
                                      "b exit", "a enter", "a shown"};
    EXPECT_EQ(events, expected);
}

TEST_F(DirectorTest, SceneChangesDuringAStepWaitForItsEnd) {
    auto a = make<Recorder>(&events, "a");
    auto b = make<Recorder>(&events, "b");
    auto first = sceneWith(a);
    auto second = sceneWith(b);
    director.runWithScene(first);
    bool sawOld = false;
    // The timer is due after 0.01 s, so the single step of 0.02 s fires it. The callback looks at
    // the running scene right after asking for the change and must still find the first one; the
    // swap is visible once step() has returned.
    a->scheduleOnce("swap", [&](float) {
        director.replaceScene(second);
        sawOld = director.runningScene() == first.get();
    }, 0.01);
    director.step(0.02);
    EXPECT_TRUE(sawOld);
    EXPECT_EQ(director.runningScene(), second.get());
    EXPECT_FALSE(a->isRunning());
}

// Notes, when it enters, whether the scene it replaces (or uncovers) is still alive.
class Watcher : public Layer {
public:
    explicit Watcher(const WeakProbe* probe) : probe_(probe) {}
    void onEnter() override {
        Layer::onEnter();
        leftAlive = probe_->alive;
    }
    // Starts as true so that the checks for false fail if onEnter never ran.
    bool leftAlive = true;

private:
    const WeakProbe* probe_;
};

TEST_F(DirectorTest, TheLeftSceneIsGoneBeforeTheNextOneEnters) {
    WeakProbe leaving;
    // Replacement, then a pop back to a covered scene; inside a step and outside it.
    for (bool inStep : {false, true}) {
        SCOPED_TRACE(inStep ? "in a step" : "outside a step");
        director.reset();
        // No local variable holds the Probed layer. Once the director lets go of the scene nothing
        // else keeps the layer alive, and the flag turns false.
        director.runWithScene(sceneWith(make<Probed>(&leaving)));
        ASSERT_TRUE(leaving.alive);
        auto next = make<Watcher>(&leaving);
        director.replaceScene(sceneWith(next));
        if (inStep) director.step(1.0 / 60);
        EXPECT_FALSE(next->leftAlive);

        // This watcher enters twice: when it is pushed, and again when the pop uncovers it. The
        // second entry overwrites leftAlive with the state of the Probed scene that was on top.
        auto covered = make<Watcher>(&leaving);
        director.pushScene(sceneWith(covered));
        director.pushScene(sceneWith(make<Probed>(&leaving)));
        if (inStep) director.step(1.0 / 60);
        // Makes sure the top scene is alive before the pop, so that a false flag afterwards comes
        // from the pop.
        ASSERT_TRUE(leaving.alive);
        director.popScene();
        if (inStep) director.step(1.0 / 60);
        EXPECT_FALSE(covered->leftAlive);
    }
}

TEST_F(DirectorTest, AChangeAskedForWhileASceneEntersFollowsIt) {
    // A scene that leaves as it enters: the next one is running before anything is drawn.
    class Leaver : public Layer {
    public:
        void onEnter() override {
            Layer::onEnter();
            Director::instance().replaceScene(sceneWith(make<Recorder>(target, "after")));
        }
        // Has to be set before the scene is run, because onEnter passes it on to the Recorder it
        // creates.
        std::vector<std::string>* target = nullptr;
    };
    director.runWithScene(sceneWith(make<Recorder>(&events, "first")));
    auto leaver = make<Leaver>();
    leaver->target = &events;
    // No step() is called here: both the change to the leaver and the one it asks for are complete
    // when this call returns. The leaver itself records nothing, so the list goes straight from
    // "first exit" to "after enter".
    director.replaceScene(sceneWith(leaver));
    EXPECT_EQ(events, (std::vector<std::string>{"first enter", "first shown", "first exit", "after enter",
                                                "after shown"}));
    EXPECT_EQ(director.sceneCount(), 1u);
}

TEST_F(DirectorTest, PopWithOneSceneLogsAndKeepsIt) {
    LogCapture logs;
    auto s = Scene::create();
    director.runWithScene(s);
    director.popScene();
    EXPECT_EQ(director.runningScene(), s.get());
    EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_F(DirectorTest, PauseStopsTimersAndActions) {
    auto s = Scene::create();
    int calls = 0;
    s->schedule("tick", [&](float) { ++calls; }, 0.1);
    director.runWithScene(s);
    director.pause();
    // Thirty steps of 1/60 s make half a second, enough for five ticks of 0.1 s. None may run
    // while paused, and the same half second after resume gives exactly 5, so the paused time is
    // not made up later.
    for (int i = 0; i < 30; ++i) director.step(1.0 / 60);
    EXPECT_EQ(calls, 0);
    director.resume();
    for (int i = 0; i < 30; ++i) director.step(1.0 / 60);
    EXPECT_EQ(calls, 5);
}

TEST_F(DirectorTest, ShowAllMapsFramePixelsToDesignPoints) {
    director.setFrameSize({1080, 1920});
    director.setDesignResolution({640, 1136});
    // 1080/640 = 1.6875 wide, 1920/1136 = 1.690 high: width limits, bars above and below.
    EXPECT_FLOAT_EQ(director.viewScale(), 1080.0f / 640.0f);
    // At scale 1.6875 the design height covers 1136 * 1.6875 = 1917 of the 1920 pixels, which
    // leaves bars of 1.5 pixels. The frame's y of 960 therefore maps to (960 - 1.5) / 1.6875 =
    // 568, half the design height.
    Vec2 centre = director.frameToDesign({540, 960});
    EXPECT_NEAR(centre.x, 320, 0.01);
    EXPECT_NEAR(centre.y, 568, 0.01);
    Vec2 back = director.designToFrame({100, 200});
    Vec2 again = director.frameToDesign(back);
    EXPECT_NEAR(again.x, 100, 0.01);
    EXPECT_NEAR(again.y, 200, 0.01);
    // Leaves frame and design at the same 640 by 960 for the tests that follow.
    director.setFrameSize({640, 960});
    director.setDesignResolution({640, 960});
}

TEST_F(DirectorTest, ATimerThatHoldsTheLastReferenceToItsNodeReleasesItWhileOthersRunOn) {
    int onceCalls = 0, everyFrame = 0;
    RefPtr<Node> steady = Node::create();
    steady->resume();
    // With no interval given the timer runs on each step, so four steps give four calls.
    steady->schedule("tick", [&](float) { ++everyFrame; });
    {
        RefPtr<Node> owner = Node::create();
        owner->resume();  // outside a scene a node's timers wait until it is resumed
        Node* raw = owner.get();
        // The timer's function is all that keeps its node alive once this block ends; releasing
        // it destroys the node, whose destructor unschedules its timers again.
        raw->scheduleOnce("last", [owner, &onceCalls](float) { ++onceCalls; }, 1.0 / 60);
    }
    for (int i = 0; i < 4; ++i) director.step(1.0 / 60);
    // The one-shot is due on the first step, so its node is destroyed while the scheduler is at
    // work. The steady timer must miss no step because of that, and afterwards it is the only
    // timer left.
    EXPECT_EQ(onceCalls, 1);
    EXPECT_EQ(everyFrame, 4);
    EXPECT_EQ(director.scheduler().timerCount(), 1u);
}
