// Director: scene stack, deferred scene changes, pause, resolution and the shown hook.
#include <gtest/gtest.h>

#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/Scene.h"

using namespace eng;

namespace {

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
    void SetUp() override { Director::instance().reset(); }
    void TearDown() override { Director::instance().reset(); }
    Director& director = Director::instance();
    std::vector<std::string> events;  // outlives the scenes, which report into it until reset
};

RefPtr<Scene> sceneWith(const RefPtr<Node>& layer) {
    auto s = Scene::create();
    s->addChild(layer);
    return s;
}

}  // namespace

TEST_F(DirectorTest, PushCoversAndPopShowsAgain) {
    auto a = make<Recorder>(&events, "a");
    auto b = make<Recorder>(&events, "b");
    a->scheduleUpdate();
    b->scheduleUpdate();
    director.runWithScene(sceneWith(a));
    director.step(1.0 / 60);
    EXPECT_EQ(a->updates, 1);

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
    a->scheduleOnce("swap", [&](float) {
        director.replaceScene(second);
        sawOld = director.runningScene() == first.get();
    }, 0.01);
    director.step(0.02);
    EXPECT_TRUE(sawOld);
    EXPECT_EQ(director.runningScene(), second.get());
    EXPECT_FALSE(a->isRunning());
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
    Vec2 centre = director.frameToDesign({540, 960});
    EXPECT_NEAR(centre.x, 320, 0.01);
    EXPECT_NEAR(centre.y, 568, 0.01);
    Vec2 back = director.designToFrame({100, 200});
    Vec2 again = director.frameToDesign(back);
    EXPECT_NEAR(again.x, 100, 0.01);
    EXPECT_NEAR(again.y, 200, 0.01);
    director.setFrameSize({640, 960});
    director.setDesignResolution({640, 960});
}

TEST_F(DirectorTest, ATimerThatHoldsTheLastReferenceToItsNodeReleasesItWhileOthersRunOn) {
    int onceCalls = 0, everyFrame = 0;
    RefPtr<Node> steady = Node::create();
    steady->resume();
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
    EXPECT_EQ(onceCalls, 1);
    EXPECT_EQ(everyFrame, 4);
    EXPECT_EQ(director.scheduler().timerCount(), 1u);
}
