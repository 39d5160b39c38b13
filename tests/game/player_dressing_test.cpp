// The player's shopping and dressing rules without a screen: food and goods within 0..999 as
// fractions, clothes bought and worn unbounded, clothes put on in the wardrobe within 0..999 as
// whole numbers; and the clothes catalogues as the two screens merge them.
#include <gtest/gtest.h>

#include "ClothesTables.h"
#include "Player.h"
#include "TestGuard.h"
#include "eng/Assets.h"
#include "eng/KeyValueStore.h"

namespace {

// Checks how food, bought clothes and wardrobe clothes change the player's attributes, and how the
// clothes catalogues are merged. The player tests set starting attributes as text, apply one rule,
// then compare both the stored text and the changes put up for display. This table of attribute
// names is passed to every rule.
const eng::Dictionary kNames{{"physical_power", eng::Value("Stamina")},
                             {"brains", eng::Value("Intellect")},
                             {"tired", eng::Value("Fatigue")},
                             {"goldChange", eng::Value("Gold")}};

// Each test gets a new game over an empty store in memory, so gold starts at the 8888 that the
// tests compare with.
class PlayerDressingTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.open(eng::KeyValueStore::kMemoryPath);
        player = eng::make<Player>(store);
        player->newGameStart();
    }
    // Returns the stored text rather than a number, because the rules differ in format: food
    // leaves "999.000000" where the wardrobe leaves "999".
    std::string attribute(const std::string& key) const { return player->dataDict.get(key).asString(); }

    // Declared before the player so that it is destroyed after it; the player is built on this
    // store.
    eng::KeyValueStore store;
    eng::RefPtr<Player> player;
};

TEST_F(PlayerDressingTest, FoodIsKeptWithinTheRangeAndEmptyValuesChangeNothing) {
    player->dataDict.set("physical_power", eng::Value("995"));
    player->dataDict.set("tired", eng::Value("3"));
    player->dataDict.set("brains", eng::Value("50"));
    // 995 + 10 is cut to 999 and 3 - 5 is raised to 0. The empty value for brains is skipped,
    // which keeps its text at "50" instead of "50.000000".
    player->changeAtt({{"physical_power", eng::Value("10")}, {"tired", eng::Value("-5")},
                       {"brains", eng::Value("")}, {"goldChange", eng::Value("-40")}},
                      kNames);
    EXPECT_EQ(attribute("physical_power"), "999.000000");
    EXPECT_EQ(attribute("tired"), "0.000000");
    EXPECT_EQ(attribute("brains"), "50");  // untouched, not even rewritten
    EXPECT_EQ(player->gold, 8888);         // the store pays, not the rule
}

TEST_F(PlayerDressingTest, BoughtClothesMoveEachAttributeByTheDifferenceOnlyAndWithoutLimits) {
    player->dataDict.set("physical_power", eng::Value("998"));
    player->dataDict.set("brains", eng::Value("12.5"));
    player->changeDisplayDict.set("tired", eng::Value("4"));  // left from before: cleared
    // The new bonus comes first and the old one second. Stamina moves by 5 - 1 = 4, from 998 to
    // 1002, with no cut at 999; brains moves by 2 - 2 = 0 and keeps its text.
    player->wearBoughtClothes("9", {{"physical_power", eng::Value("5")}, {"brains", eng::Value("2")}},
                              {{"physical_power", eng::Value("1")}, {"brains", eng::Value("2")}}, kNames);
    EXPECT_EQ(attribute("physical_power"), "1002.000000");
    EXPECT_EQ(attribute("brains"), "12.5");
    // Comparing the whole dictionary also shows that the old "tired" entry is gone and that an
    // unchanged attribute gets no entry.
    EXPECT_EQ(player->changeDisplayDict, (eng::Dictionary{{"physical_power", eng::Value("4")}}));
    EXPECT_EQ(player->nowDressingDict.get("nowDressing").asString(), "9");

    // The same bonus again: nothing moves and nothing is shown.
    player->wearBoughtClothes("10", {{"physical_power", eng::Value("5")}, {"brains", eng::Value("2")}},
                              {{"physical_power", eng::Value("5")}, {"brains", eng::Value("2")}}, kNames);
    EXPECT_EQ(attribute("physical_power"), "1002.000000");
    EXPECT_TRUE(player->changeDisplayDict.empty());
}

TEST_F(PlayerDressingTest, WardrobeChangesAreWholeNumbersWithinTheRange) {
    struct Case {
        const char* before;
        const char* newBonus;
        const char* oldBonus;
        const char* after;
        const char* shown;  // "" when nothing is shown
    } cases[] = {
        {"998", "8", "3", "999", "5"},
        {"2", "", "5", "0", "-5"},
        {"146.000000", "3", "", "149", "3"},
        {"40.7", "4", "4", "40.7", ""},  // no difference: the attribute is not rewritten
    };
    // An empty bonus counts as zero, so the second row is 2 + 0 - 5, raised to 0. The first row is
    // 998 + 8 - 3, cut to 999, yet 5 is shown: the display gives the difference between the
    // bonuses, not the part that fitted.
    for (const Case& c : cases) {
        player->dataDict.set("brains", eng::Value(c.before));
        player->changeAttribute("1", {{"brains", eng::Value(c.newBonus)}}, {{"brains", eng::Value(c.oldBonus)}},
                                kNames);
        EXPECT_EQ(attribute("brains"), c.after) << c.before << " + " << c.newBonus << " - " << c.oldBonus;
        // An attribute without an entry reads as empty text. In the last row this also proves that
        // the "3" shown by the row before was cleared.
        EXPECT_EQ(player->changeDisplayDict.get("brains").asString(), c.shown) << c.before;
    }
    // Gold is never a bonus of clothes.
    player->changeAttribute("2", {{"goldChange", eng::Value("-500")}}, {}, kNames);
    EXPECT_EQ(player->gold, 8888);
    EXPECT_TRUE(player->changeDisplayDict.empty());
}

TEST(ClothesTablesTest, AgeGroupsMergeBothCataloguesAndTheDefaultDressFitsEveryGroup) {
    testsupport::TestGuard guard;
    eng::Assets::instance().setSearchPaths({HEARTH_BINARY_DIR "/assets"});
    eng::Dictionary group1 = ClothesTables::fittingClothes(1);
    EXPECT_EQ(ClothesTables::rewardOf(group1, "2"), "433");  // sold
    EXPECT_EQ(ClothesTables::rewardOf(group1, "1"), "432");  // never sold
    EXPECT_EQ(ClothesTables::rewardOf(group1, "0"), "546");
    EXPECT_EQ(ClothesTables::rewardOf(group1, "7"), "");     // age group 2
    EXPECT_EQ(ClothesTables::rewardOf(ClothesTables::ageGroupClothes(1), "0"), "");
    eng::Dictionary all = ClothesTables::allClothes();
    for (const char* number : {"0", "1", "2", "7", "10", "27", "70"})
        EXPECT_FALSE(ClothesTables::rewardOf(all, number).empty()) << number;
}

}  // namespace
