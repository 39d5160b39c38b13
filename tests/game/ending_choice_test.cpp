// The ending choice: each kind of column of the ending table, the file order of the rows, and
// the ending of a game that meets no row.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EndLayer.h"
#include "GameManager.h"
#include "Player.h"
#include "TestGuard.h"
#include "eng/Assets.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"

namespace {

// The columns of the shipped table in its order; a row names only the cells it fills.
eng::Dictionary row(const std::string& endID, std::vector<std::pair<std::string, std::string>> cells) {
    static const char* const columns[] = {"endID",   "priority",    "others_num",  "opinion", "class",
                                          "num",     "event",       "physical_power", "brains",  "force",
                                          "magic",   "glamour",     "temperament", "morality", "proper_pride",
                                          "feel",    "thoughtfulness", "sin",      "popularity", "tired"};
    eng::Dictionary r;
    for (const char* column : columns) r.set(column, "");
    r.set("endID", endID);
    for (auto& [column, value] : cells) r.set(column, value);
    return r;
}

class EndingChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        player = GameManager::sharedGameManager()->player.get();
        player->newGameStart();  // blood type A: glamour 50, sin 0, morality 64
    }
    int choose(const eng::Dictionary& r) const { return EndLayer::chooseEnding({r}, *player); }

    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    Player* player = nullptr;
};

// Ending N plays event "9N"; a number too long for that gives no event instead of aborting.
TEST(EndingEventTest, TheEventOfAnEndingIsNineBeforeItsDigitsOrNone) {
    const std::pair<int, int> cases[] = {{1, 91},          {6, 96},    {35, 935}, {99999999, 999999999},
                                         {999999999, 0},   {2147483647, 0}, {0, 0}, {-4, 0}};
    for (const auto& [ending, event] : cases) EXPECT_EQ(EndLayer::eventOfEnding(ending), event) << ending;
}

TEST_F(EndingChoiceTest, EachKindOfColumnHoldsAsTheTableMeansIt) {
    // Events: positive seen, negative not seen, 0 no condition.
    EXPECT_EQ(choose(row("7", {{"event", "-120"}})), 7);
    player->eventArray.push_back("120");
    EXPECT_EQ(choose(row("7", {{"event", "-120"}})), 35);
    EXPECT_EQ(choose(row("7", {{"event", "120"}})), 7);
    EXPECT_EQ(choose(row("7", {{"event", "0"}, {"sin", "5"}})), 35);  // only the sin bound counts
    EXPECT_EQ(choose(row("7", {{"event", "0"}})), 7);

    // Attribute bounds: at least a value, at most a negative one's size; fractions count whole.
    player->dataDict.set("sin", "10.8");
    EXPECT_EQ(choose(row("8", {{"sin", "-10"}})), 8);
    player->dataDict.set("sin", "11");
    EXPECT_EQ(choose(row("8", {{"sin", "-10"}})), 35);
    player->dataDict.set("glamour", "0");
    EXPECT_EQ(choose(row("8", {{"glamour", "0"}})), 8);
    player->dataDict.erase("glamour");  // an attribute she lacks never counts
    EXPECT_EQ(choose(row("8", {{"glamour", "0"}})), 35);

    // The smallest 64-bit number is a bound of the largest size and an event never seen, not an overflow.
    EXPECT_EQ(choose(row("8", {{"sin", "-9223372036854775808"}})), 8);
    EXPECT_EQ(choose(row("7", {{"event", "-9223372036854775808"}})), 7);

    // A person's relationship with its least value; an empty least value reads as 0.
    player->opinionDict.set("boy2Feel", "59.500000");
    EXPECT_EQ(choose(row("9", {{"others_num", "5"}, {"opinion", "60"}})), 35);
    player->opinionDict.set("boy2Feel", "60.000000");
    EXPECT_EQ(choose(row("9", {{"others_num", "5"}, {"opinion", "60"}})), 9);
    player->opinionDict.set("boy2Feel", "-1.000000");
    EXPECT_EQ(choose(row("9", {{"others_num", "5"}})), 35);
    player->opinionDict.set("boy2Feel", "0.000000");
    EXPECT_EQ(choose(row("9", {{"others_num", "5"}})), 9);

    // Subject 11 is item "34" here (not "32" as in the triggers).
    player->classDic.set("32", eng::Value(eng::Value::Array{"2", "25"}));
    player->classDic.set("34", eng::Value(eng::Value::Array{"2", "19"}));
    EXPECT_EQ(choose(row("10", {{"class", "11"}, {"num", "20"}})), 35);
    player->classDic.set("34", eng::Value(eng::Value::Array{"2", "20"}));
    EXPECT_EQ(choose(row("10", {{"class", "11"}, {"num", "20"}})), 10);

    // Every condition of a row must hold.
    EXPECT_EQ(choose(row("11", {{"class", "11"}, {"num", "20"}, {"morality", "65"}})), 35);
    EXPECT_EQ(choose(row("11", {{"class", "11"}, {"num", "20"}, {"morality", "64"}})), 11);
}

TEST_F(EndingChoiceTest, TheEarlierOfTwoRowsThatHoldIsChosenAndNoneGivesEnding35) {
    std::vector<eng::Dictionary> rows = {row("4", {{"brains", "900"}}), row("12", {{"morality", "60"}}),
                                         row("13", {{"morality", "10"}})};
    EXPECT_EQ(EndLayer::chooseEnding(rows, *player), 12);
    player->dataDict.set("brains", "950");
    EXPECT_EQ(EndLayer::chooseEnding(rows, *player), 4);
    player->dataDict.set("morality", "5");
    player->dataDict.set("brains", "5");
    EXPECT_EQ(EndLayer::chooseEnding(rows, *player), 35);
    EXPECT_EQ(EndLayer::chooseEnding({}, *player), 35);
}

TEST_F(EndingChoiceTest, TheShippedTableGivesAnUntrainedDaughterTheEndingWithoutConditions) {
    std::vector<std::string> saved = eng::Assets::instance().searchPaths();
    eng::Assets::instance().setSearchPaths({std::string(HEARTH_BINARY_DIR) + "/assets"});
    GameManager::resetSharedGameManager();
    GameManager* manager = GameManager::sharedGameManager();
    manager->player->newGameStart();
    eng::Assets::instance().setSearchPaths(saved);
    ASSERT_FALSE(manager->endingRows.empty());
    EXPECT_EQ(EndLayer::chooseEnding(manager->endingRows, *manager->player), 35);

    // A dancer's record meets her own row before the broader ones below it.
    Player& p = *manager->player;
    p.dataDict.set("glamour", "760");
    p.dataDict.set("popularity", "460");
    p.eventArray.push_back("61903");
    EXPECT_EQ(EndLayer::chooseEnding(manager->endingRows, p), 40);
}

}  // namespace
