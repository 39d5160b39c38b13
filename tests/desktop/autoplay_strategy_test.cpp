// The automatic player's strategy: the names it knows, plans made only of what the planner
// offers (unlocked items; rest while she is ill), the worker's paid months and the idle rest.
#include "AutoplayStrategy.h"

#include <gtest/gtest.h>

#include <set>

#include "GameManager.h"
#include "Player.h"
#include "eng/Assets.h"
#include "eng/KeyValueStore.h"

namespace {

using desktop::AutoplayStrategy;

class AutoplayStrategyTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = eng::Assets::instance().searchPaths();
        eng::Assets::instance().setSearchPaths({std::string(HEARTH_BINARY_DIR) + "/assets"});
        eng::KeyValueStore::instance().close();
        eng::KeyValueStore::instance().open(eng::KeyValueStore::kMemoryPath);
        GameManager::resetSharedGameManager();
        manager = GameManager::sharedGameManager();
        player = manager->player.get();
        player->newGameStart();
    }
    void TearDown() override {
        GameManager::resetSharedGameManager();
        eng::KeyValueStore::instance().close();
        eng::Assets::instance().setSearchPaths(saved_);
    }
    bool open(const std::string& key) const {
        const eng::Value& entry = player->classDic.get(key);
        return entry.isArray() && !entry.asArray().empty() && entry.asArray()[0].asInt() > 0;
    }
    GameManager* manager = nullptr;
    Player* player = nullptr;
    std::vector<std::string> saved_;
};

TEST_F(AutoplayStrategyTest, KnowsItsNamesAndRefusesOthers) {
    for (const char* name : {"balanced", "scholar", "warrior", "mage", "dancer", "artist", "worker", "idle", "random",
                             "ending:6"})
        EXPECT_TRUE(AutoplayStrategy::named(name, 1)) << name;
    for (const char* name : {"", "ending:", "ending:x", "ending:0", "lazy", "ending:N"})
        EXPECT_FALSE(AutoplayStrategy::named(name, 1)) << name;
    EXPECT_EQ(AutoplayStrategy::named("ending:12", 1)->targetEnding(), 12);
}

TEST_F(AutoplayStrategyTest, PlansOnlyWhatThePlannerOffers) {
    for (const char* name : {"balanced", "scholar", "warrior", "mage", "dancer", "artist", "worker", "random", "ending:3"}) {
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
}

TEST_F(AutoplayStrategyTest, TheWorkerOnlyWorksOrRests) {
    auto worker = AutoplayStrategy::named("worker", 5);
    static const std::set<std::string> jobs = {"29", "30", "32", "34", "36", "38", "40", "42", "44", "46", "48"};
    for (int month = 0; month < 12; ++month)
        for (const std::string& key : worker->planMonth(*manager, *player)) EXPECT_TRUE(jobs.count(key)) << key;
}

}  // namespace
