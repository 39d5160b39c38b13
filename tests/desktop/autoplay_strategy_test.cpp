// The automatic player's strategy: the names it knows, plans made only of what the planner
// offers (unlocked items; rest while she is ill), the worker's paid months and the idle rest,
// and the play toward one ending (its goal, event choices, plans and contests).
#include "AutoplayStrategy.h"

#include <gtest/gtest.h>

#include <set>

#include "GameManager.h"
#include "Player.h"
#include "TestGuard.h"
#include "eng/Assets.h"
#include "eng/KeyValueStore.h"

namespace {

using desktop::AutoplayStrategy;

class AutoplayStrategyTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Assets::instance().setSearchPaths({std::string(HEARTH_BINARY_DIR) + "/assets"});
        manager = GameManager::sharedGameManager();
        player = manager->player.get();
        player->newGameStart();
    }
    bool open(const std::string& key) const {
        const eng::Value& entry = player->classDic.get(key);
        return entry.isArray() && !entry.asArray().empty() && entry.asArray()[0].asInt() > 0;
    }
    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    GameManager* manager = nullptr;
    Player* player = nullptr;
};

TEST_F(AutoplayStrategyTest, KnowsItsNamesAndRefusesOthers) {
    for (const char* name : {"balanced", "scholar", "warrior", "mage", "dancer", "artist", "worker", "idle", "random", "tireless",
                             "ending:6"})
        EXPECT_TRUE(AutoplayStrategy::named(name, 1)) << name;
    for (const char* name : {"", "ending:", "ending:x", "ending:0", "lazy", "ending:N"})
        EXPECT_FALSE(AutoplayStrategy::named(name, 1)) << name;
    EXPECT_EQ(AutoplayStrategy::named("ending:12", 1)->targetEnding(), 12);
}

TEST_F(AutoplayStrategyTest, PlansOnlyWhatThePlannerOffers) {
    for (const char* name : {"balanced", "scholar", "warrior", "mage", "dancer", "artist", "worker", "random", "tireless", "ending:3"}) {
        auto strategy = AutoplayStrategy::named(name, 7);
        for (int month = 0; month < 24; ++month) {
            player->gold = month % 2 ? 5000 : 100;
            for (const std::string& key : strategy->planMonth(*manager, *player))
                EXPECT_TRUE(open(key)) << name << " planned the locked item " << key;
        }
    }
}

TEST_F(AutoplayStrategyTest, RestsWhileIllAndTheIdleNeverStudies) {
    player->dataDict.set("physical_power", eng::Value("10.0"));
    player->dataDict.set("tired", eng::Value("40.0"));
    ASSERT_TRUE(player->isIll());
    auto balanced = AutoplayStrategy::named("balanced", 3);
    for (const std::string& key : balanced->planMonth(*manager, *player)) EXPECT_TRUE(key == "48" || key == "50") << key;
    player->dataDict.set("tired", eng::Value("0.0"));
    auto idle = AutoplayStrategy::named("idle", 3);
    for (int month = 0; month < 12; ++month)
        for (const std::string& key : idle->planMonth(*manager, *player)) EXPECT_TRUE(key == "48" || key == "49") << key;
    // The tireless plan never rests while she is well, and rests as soon as she is ill.
    auto tireless = AutoplayStrategy::named("tireless", 3);
    for (int month = 0; month < 12; ++month)
        for (const std::string& key : tireless->planMonth(*manager, *player))
            EXPECT_TRUE(key != "48" && key != "49" && key != "50") << key;
    player->dataDict.set("tired", eng::Value("40.0"));
    for (const std::string& key : tireless->planMonth(*manager, *player)) EXPECT_TRUE(key == "48" || key == "50") << key;
}

TEST_F(AutoplayStrategyTest, TheWorkerOnlyWorksOrRests) {
    auto worker = AutoplayStrategy::named("worker", 5);
    static const std::set<std::string> jobs = {"29", "30", "32", "34", "36", "38", "40", "42", "44", "46", "48"};
    for (int month = 0; month < 12; ++month)
        for (const std::string& key : worker->planMonth(*manager, *player)) EXPECT_TRUE(jobs.count(key)) << key;
}

// Toward an ending: the row's own bounds, and each earlier row kept out by a condition the
// target leaves free (never by the subject that is the target's own best source).
TEST_F(AutoplayStrategyTest, AnEndingsGoalKeepsTheEarlierRowsOut) {
    desktop::AutoplayGoal wanderer = desktop::AutoplayGoal::forEnding(*manager, *player, 26);
    EXPECT_EQ(wanderer.atLeast["force"], 350);
    EXPECT_EQ(wanderer.atLeast["sin"], 200);
    // The tavern hostess (20 tavern periods, sin 100, fame 300) comes first: the tavern is where
    // sin comes from, so fame is what stays low.
    EXPECT_FALSE(wanderer.periodsAtMost.count("40"));
    EXPECT_TRUE(wanderer.atMost.count("popularity"));
    // A row that asks for a contest's title wants both its attributes above 600 in time.
    desktop::AutoplayGoal star = desktop::AutoplayGoal::forEnding(*manager, *player, 40);
    EXPECT_TRUE(star.wanted.count(61903));
    EXPECT_GT(star.atLeast["temperament"], 600);
    EXPECT_TRUE(desktop::AutoplayGoal::forEnding(*manager, *player, 35).empty());
    EXPECT_FALSE(desktop::AutoplayGoal::forEnding(*manager, *player, 35).atMost.empty());
}

TEST_F(AutoplayStrategyTest, EventChoicesFollowTheRelationshipsTheEndingNeedsOrMustAvoid) {
    const std::vector<std::vector<std::string>> warmOrCold = {{"671"}, {"681"}};  // Aopei La +2 / -1
    auto friends = AutoplayStrategy::named("ending:3", 1);  // Aopei La 12
    EXPECT_EQ(friends->eventChoice(1702, warmOrCold, *manager, *player), 0);
    // The famous actress must not end as Aopei La's friend (row 3 comes first and asks for less
    // fame than she needs): she takes the cold answer.
    auto actress = AutoplayStrategy::named("ending:18", 1);
    EXPECT_EQ(actress->eventChoice(1702, warmOrCold, *manager, *player), 1);
    // Rewards along a branch count together: +2 then -1 is worth less than +2.
    EXPECT_EQ(friends->eventChoice(1702, {{"671", "681"}, {"671"}}, *manager, *player), 1);
    auto balanced = AutoplayStrategy::named("balanced", 1);
    EXPECT_EQ(balanced->eventChoice(1702, {{"671"}}, *manager, *player), 0);
    // Asked to answer first or last, every strategy does so, the ending's goal too.
    const std::vector<std::vector<std::string>> three = {{"671"}, {"681"}, {}};
    for (const char* name : {"balanced", "warrior", "ending:18"}) {
        auto first = AutoplayStrategy::named(name, 1), last = AutoplayStrategy::named(name, 1);
        first->setChoices("first");
        last->setChoices("last");
        EXPECT_EQ(first->eventChoice(1702, three, *manager, *player), 0) << name;
        EXPECT_EQ(last->eventChoice(1702, three, *manager, *player), 2) << name;
    }
    auto random = AutoplayStrategy::named("warrior", 3);
    random->setChoices("random");
    std::set<int> picks;
    for (int i = 0; i < 40; ++i) picks.insert(random->eventChoice(1702, three, *manager, *player));
    EXPECT_EQ(picks, (std::set<int>{0, 1, 2}));
}

TEST_F(AutoplayStrategyTest, TowardAnEndingThePlanAndTheFestivalFollowTheRow) {
    player->gold = 5000;
    // The ordinary girl's row asks for nothing: she rests, goes out now and then, enters nothing.
    auto ordinary = AutoplayStrategy::named("ending:35", 2);
    for (int month = 0; month < 12; ++month)
        for (const std::string& key : ordinary->planMonth(*manager, *player)) EXPECT_TRUE(key == "48" || key == "49") << key;
    EXPECT_EQ(ordinary->contest(*player), 4);
    // The Royal Scholar (30 periods of schooling) studies schooling while it lacks periods.
    auto scholar = AutoplayStrategy::named("ending:14", 2);
    std::array<std::string, 3> plan = scholar->planMonth(*manager, *player);
    EXPECT_EQ(plan[0], "1");
    // The star of the stage enters the dance; the prima ballerina (after the star in the table)
    // stays out of it once she could win its title.
    auto star = AutoplayStrategy::named("ending:40", 2);
    star->planMonth(*manager, *player);
    EXPECT_EQ(star->contest(*player), 1);
    player->dataDict.set("glamour", eng::Value("700.0"));
    player->dataDict.set("temperament", eng::Value("700.0"));
    auto ballerina = AutoplayStrategy::named("ending:11", 2);
    ballerina->planMonth(*manager, *player);
    EXPECT_NE(ballerina->contest(*player), 1);
}

}  // namespace
