// The first month's guide, followed as a new player would: its hand points at the button to tap on
// the home screen and the planner, taps on what it points at plan the month, going out after it
// ends the guide for good (a lasting value), and Skip ends it at once. A second game has no guide.
#include <gtest/gtest.h>

#include <string>

#include "EventLayer.h"
#include "ExecuteLayer.h"
#include "FrontEndDriving.h"
#include "GuideLayer.h"
#include "MainLayer.h"
#include "ScheduleLayer.h"
#include "ScreenTest.h"
#include "StoreLayer.h"

using frontend::runningLayer;

namespace {

class GuideTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        withoutStoryEvents();
        // The day's gift already taken: the home screen opens on its buttons.
        eng::KeyValueStore::instance().setInt(MainLayer::kLastTimeKey, static_cast<int>(GameManager::getTodayTime()));
    }

    GuideLayer* guide() const {
        GuideLayer* found = nullptr;
        std::function<void(eng::Node&)> walk = [&](eng::Node& node) {
            for (const auto& child : node.children()) {
                if (auto* g = dynamic_cast<GuideLayer*>(child.get())) found = g;
                walk(*child);
            }
        };
        if (eng::Scene* scene = eng::Director::instance().runningScene()) walk(*scene);
        return found && found->isVisible() ? found : nullptr;
    }

    // Taps what the guide's hand points at, and lets the screen answer.
    void tapWhatTheGuideShows() {
        GuideLayer* g = guide();
        ASSERT_NE(g, nullptr);
        ASSERT_NE(g->target(), nullptr) << g->words();
        ASSERT_TRUE(g->hand()->isVisible());
        // The hand stands over what it points at.
        const eng::Vec2 tip = g->hand()->convertToWorldSpace({g->hand()->contentSize().width / 2, 0});
        const eng::Vec2 centre = eng::SceneDriver::worldCenter(*g->target());
        EXPECT_NEAR(tip.x, centre.x, 2.0f) << g->words();
        // Its Skip button never covers what the hand points at.
        auto box = [](const eng::Node& node) {
            return node.nodeToWorldTransform().applyToRect(eng::Rect({0, 0}, node.contentSize()));
        };
        const eng::Rect skip = box(*g->skipButton()), target = box(*g->target());
        EXPECT_FALSE(skip.minX() < target.maxX() && skip.maxX() > target.minX() && skip.minY() < target.maxY() &&
                     skip.maxY() > target.minY())
            << g->words();
        driver.tap(centre);
        driver.stepSeconds(1.0);
    }
};

TEST_F(GuideTest, FollowingTheHandPlansTheFirstMonthAndGoingOutAfterItEndsTheGuideForGood) {
    open("home");
    ASSERT_NE(guide(), nullptr);
    EXPECT_NE(guide()->words().find("Plan"), std::string::npos);
    tapWhatTheGuideShows();
    ASSERT_NE(runningLayer<ScheduleLayer>(), nullptr);
    // Day, category, card, three times over, then Confirm: each one where the hand points.
    for (int tap = 0; tap < 9 && !manager->monthPlanDict.count(2); ++tap) tapWhatTheGuideShows();
    ASSERT_EQ(manager->monthPlanDict.size(), 3u);
    ASSERT_NE(guide(), nullptr);
    EXPECT_NE(guide()->words().find("Confirm"), std::string::npos);
    tapWhatTheGuideShows();
    ASSERT_NE(runningLayer<ExecuteLayer>(), nullptr);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->target(), nullptr) << "the days pass without a tap";
    EXPECT_FALSE(player->guideDone);

    // The month's summary: the hand points at its close button, which leads home.
    // A tap in the middle turns an event's page and closes a period's changes, an event's question
    // takes its first answer; her birthday's
    // visit to the store on the way is left by its close button.
    ExecuteLayer* execute = nullptr;
    const eng::Size win = eng::Director::instance().winSize();
    for (int s = 0; s < 600 && !(execute && execute->monthSummary()); ++s) {
        if (!runningLayer<ExecuteLayer>() && !runningLayer<EventLayer>()) tapPicture("button_close.png");
        if (!tapPicture("button_tchoosen1.png")) driver.tap({win.width / 2, win.height / 2});
        driver.stepSeconds(0.25);
        execute = runningLayer<ExecuteLayer>();
    }
    ASSERT_TRUE(execute && execute->monthSummary()) << "day " << player->days;
    driver.stepFrames(1);
    ASSERT_NE(guide(), nullptr);
    EXPECT_NE(guide()->words().find("go home"), std::string::npos);
    tapWhatTheGuideShows();
    for (int s = 0; s < 20 && !runningLayer<MainLayer>(); ++s) driver.stepSeconds(0.5);
    ASSERT_NE(runningLayer<MainLayer>(), nullptr);
    EXPECT_EQ(player->months, 2);

    // Home after the first month: going out is the last step.
    driver.stepFrames(2);
    ASSERT_NE(guide(), nullptr);
    EXPECT_NE(guide()->words().find("Out"), std::string::npos);
    tapWhatTheGuideShows();
    driver.stepFrames(2);
    EXPECT_NE(runningLayer<StoreLayer>(), nullptr);
    EXPECT_TRUE(player->guideDone);
    EXPECT_TRUE(eng::KeyValueStore::instance().getBool(Player::kGuideDoneKey));

    // The guide appears once: not on the next visit, nor in a new game.
    eng::Director::instance().replaceScene(MainLayer::scene());
    driver.stepFrames(2);
    EXPECT_EQ(guide(), nullptr);
    open("home");
    EXPECT_EQ(player->months, 1);
    EXPECT_EQ(guide(), nullptr);
    open("planner");
    EXPECT_EQ(guide(), nullptr);
}

// The day's gift comes first on a day's first visit: the hand points at Collect, and its tap takes
// the gift and leads on to planning.
TEST_F(GuideTest, TheDailyGiftIsTheFirstStepOfTheDaysFirstVisit) {
    eng::KeyValueStore::instance().setInt(MainLayer::kLastTimeKey, 0);
    open("home");
    ASSERT_NE(guide(), nullptr);
    EXPECT_NE(guide()->words().find("Collect"), std::string::npos);
    const int gold = player->gold;
    tapWhatTheGuideShows();
    EXPECT_GT(player->gold, gold);
    ASSERT_NE(guide(), nullptr);
    EXPECT_NE(guide()->words().find("Plan"), std::string::npos);
}

TEST_F(GuideTest, SkipEndsTheGuideAtOnceAndForGood) {
    open("home");
    ASSERT_NE(guide(), nullptr);
    ASSERT_TRUE(driver.visibleInScene(*guide()->skipButton()));
    driver.tap(eng::SceneDriver::worldCenter(*guide()->skipButton()));
    driver.stepFrames(2);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_TRUE(player->guideDone);
    EXPECT_NE(runningLayer<MainLayer>(), nullptr) << "the tap went to the guide only";
    GameManager::resetSharedGameManager();
    manager = GameManager::sharedGameManager();
    player = manager->player.get();
    EXPECT_TRUE(player->guideDone) << "read back on the next start";
    open("planner");
    EXPECT_EQ(guide(), nullptr);
}

TEST_F(GuideTest, AGameLoadedPastItsFirstMonthNeverStartsTheGuide) {
    player->newGameStart();
    player->months = 5;
    player->saveProfile(1);
    open("home", {}, 1);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_TRUE(player->guideDone);
}

}  // namespace
