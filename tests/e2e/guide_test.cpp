// The first month's guide, followed as a new player would: its hand points at the button to tap on
// the home screen and the planner, taps on what it points at plan the month, going out after it
// ends the guide for good (a lasting value), and Skip ends it at once. A second game has no guide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EventLayer.h"
#include "ExecuteLayer.h"
#include "FrontEndDriving.h"
#include "GuideLayer.h"
#include "MainLayer.h"
#include "ScheduleLayer.h"
#include "ScreenTest.h"
#include "StoreLayer.h"
#include "eng/Sprite.h"

using frontend::runningLayer;
using frontend::worldBox;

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

    static bool overlap(const eng::Rect& a, const eng::Rect& b) {
        return a.minX() < b.maxX() && a.maxX() > b.minX() && a.minY() < b.maxY() && a.maxY() > b.minY();
    }

    // The words and numbers in sight that the guide's hand lies over, the guide's own aside. Words
    // that a picture drawn after them covers whole (the home screen's under the day's gift) are
    // out of sight.
    std::vector<std::string> wordsUnderTheHand(const GuideLayer& g) const {
        struct Drawn {
            eng::Rect box;
            std::string words;  // empty: a picture
        };
        std::vector<Drawn> drawn;
        std::function<void(const eng::Node&)> walk = [&](const eng::Node& node) {
            if (!node.isVisible() || &node == &g) return;
            std::vector<const eng::Node*> children;
            for (const auto& child : node.children()) children.push_back(child.get());
            std::stable_sort(children.begin(), children.end(),
                             [](const eng::Node* a, const eng::Node* b) { return a->zOrder() < b->zOrder(); });
            size_t i = 0;
            for (; i < children.size() && children[i]->zOrder() < 0; ++i) walk(*children[i]);
            const auto* sprite = dynamic_cast<const eng::Sprite*>(&node);
            if (!node.text().empty() && node.displayedOpacity() > 0) {
                drawn.push_back({worldBox(node), node.text()});
            } else if (sprite && !sprite->isEmpty() && node.displayedOpacity() == 255) {
                drawn.push_back({worldBox(node), ""});
            }
            for (; i < children.size(); ++i) walk(*children[i]);
        };
        if (eng::Scene* scene = eng::Director::instance().runningScene()) walk(*scene);
        auto holds = [](const eng::Rect& outer, const eng::Rect& inner) {
            return outer.minX() <= inner.minX() + 1 && outer.maxX() >= inner.maxX() - 1 &&
                   outer.minY() <= inner.minY() + 1 && outer.maxY() >= inner.maxY() - 1;
        };
        const eng::Rect hand = worldBox(*g.hand());
        std::vector<std::string> covered;
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (drawn[i].words.empty() || !overlap(drawn[i].box, hand)) continue;
            bool hidden = false;
            for (size_t k = i + 1; k < drawn.size(); ++k)
                hidden = hidden || (drawn[k].words.empty() && holds(drawn[k].box, drawn[i].box));
            if (!hidden) covered.push_back(drawn[i].words);
        }
        return covered;
    }

    // The hand points at its target and hides none of the screen's words; Skip stays off the target.
    void expectTheHandPointsClearly() {
        GuideLayer* g = guide();
        ASSERT_NE(g, nullptr);
        ASSERT_NE(g->target(), nullptr) << g->words();
        ASSERT_TRUE(driver.visibleInScene(*g->hand())) << g->words();
        // The hand's tip (the middle of its picture's lower edge) is on what it points at.
        const eng::Vec2 tip = g->hand()->convertToWorldSpace({g->hand()->contentSize().width / 2, 0});
        const eng::Rect target = worldBox(*g->target());
        EXPECT_TRUE(tip.x >= target.minX() && tip.x <= target.maxX() && tip.y >= target.minY() &&
                    tip.y <= target.maxY())
            << g->words() << ": tip at " << tip.x << ", " << tip.y;
        const eng::Rect hand = worldBox(*g->hand());
        const eng::Size win = eng::Director::instance().winSize();
        EXPECT_TRUE(hand.minX() >= -1 && hand.maxX() <= win.width + 1 && hand.minY() >= -1 &&
                    hand.maxY() <= win.height + 1)
            << g->words() << ": the hand leaves the window";
        const std::vector<std::string> covered = wordsUnderTheHand(*g);
        EXPECT_TRUE(covered.empty()) << g->words() << ": the hand covers \"" << covered.front() << "\"";
        EXPECT_FALSE(overlap(worldBox(*g->skipButton()), target)) << g->words();
    }

    // Taps what the guide's hand points at, and lets the screen answer.
    void tapWhatTheGuideShows() {
        expectTheHandPointsClearly();
        GuideLayer* g = guide();
        ASSERT_TRUE(g && g->target());
        driver.tap(eng::SceneDriver::worldCenter(*g->target()));
        driver.stepSeconds(1.0);
    }

    // The whole guide followed as a new player would, from home to the first outing.
    void followTheFirstMonth() {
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
        // Asked to watch her, the father sees her: the words are neither over her picture nor over
        // the period's name.
        driver.stepSeconds(1.0);
        ASSERT_NE(runningLayer<ExecuteLayer>()->animationSprite(), nullptr);
        EXPECT_FALSE(overlap(worldBox(*guide()->wordsPlate()), worldBox(*runningLayer<ExecuteLayer>()->animationSprite())));
        EXPECT_FALSE(overlap(worldBox(*guide()->wordsPlate()), worldBox(*runningLayer<ExecuteLayer>()->periodTitle())));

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
};

TEST_F(GuideTest, FollowingTheHandPlansTheFirstMonthAndGoingOutAfterItEndsTheGuideForGood) { followTheFirstMonth(); }

// The day's gift comes first on a day's first visit: the hand points at Collect, and its tap takes
// the gift and leads on to planning.
TEST_F(GuideTest, TheDailyGiftIsTheFirstStepOfTheDaysFirstVisit) {
    eng::KeyValueStore::instance().setInt(MainLayer::kLastTimeKey, 0);
    open("home");
    driver.stepSeconds(0.5);  // the gift's panel has popped in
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

// The screens where the hand must find room beside the words, on the short and the tall phone
// (a wide window shows the short one's design): the day's gift, whose last line runs just above
// Collect, and the month's summary, whose close button sits under the gold in the header.
class GuideOnEachPhoneTest : public GuideTest, public ::testing::WithParamInterface<float> {
protected:
    float designHeight() const override { return GetParam(); }
};

TEST_P(GuideOnEachPhoneTest, TheHandPointsAtCollectAndAtTheSummarysCloseWithoutHidingWords) {
    eng::KeyValueStore::instance().setInt(MainLayer::kLastTimeKey, 0);
    open("home");
    driver.stepSeconds(0.5);  // the gift's panel has popped in
    ASSERT_NE(guide(), nullptr);
    ASSERT_NE(guide()->words().find("Collect"), std::string::npos);
    // Checked through a whole bob of the hand.
    for (int frame = 0; frame < 45; frame += 5) {
        expectTheHandPointsClearly();
        driver.stepFrames(5);
    }

    open("summary");
    ASSERT_NE(guide(), nullptr);
    ASSERT_NE(guide()->words().find("go home"), std::string::npos);
    for (int frame = 0; frame < 45; frame += 5) {
        expectTheHandPointsClearly();
        driver.stepFrames(5);
    }
}

TEST_P(GuideOnEachPhoneTest, EveryStepOfTheFirstMonthPointsClearly) { followTheFirstMonth(); }

INSTANTIATE_TEST_SUITE_P(Phones, GuideOnEachPhoneTest, ::testing::Values(960.0f, 1136.0f),
                         [](const ::testing::TestParamInfo<float>& phone) {
                             return "height" + std::to_string(static_cast<int>(phone.param));
                         });

// The hand bobs towards what it points at, so the eye finds it.
TEST_F(GuideTest, TheHandBobsTowardsWhatItPointsAt) {
    open("home");
    ASSERT_NE(guide(), nullptr);
    ASSERT_NE(guide()->target(), nullptr);
    const eng::Vec2 centre = eng::SceneDriver::worldCenter(*guide()->target());
    float nearest = 1e9f, farthest = 0;
    for (int frame = 0; frame < 45; ++frame) {
        const eng::Node& hand = *guide()->hand();
        const eng::Vec2 tip = hand.convertToWorldSpace({hand.contentSize().width / 2, 0});
        const float distance = std::hypot(tip.x - centre.x, tip.y - centre.y);
        nearest = std::min(nearest, distance);
        farthest = std::max(farthest, distance);
        driver.stepFrames(1);
    }
    EXPECT_GT(farthest - nearest, 8.0f);
}

}  // namespace
