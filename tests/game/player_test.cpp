// Player rules: a new world and a new game, starting values by blood type, star signs,
// age groups, illness and how a reward changes attributes, relationships and gold.
#include "Player.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestGuard.h"
#include "eng/Assets.h"
#include "eng/Log.h"

namespace {

using Texts = std::vector<std::string>;

// Every test here builds its own Player on store_, which SetUp opens in memory. GoogleTest makes a
// new fixture object for each TEST_F, so what one test puts in the store does not reach the next.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The search path belongs to a shared singleton, not to the fixture. Setting it again here
        // matters because one test below points it at a folder without the goods catalogue.
        eng::Assets::instance().setSearchPaths({std::string(HEARTH_TEST_DATA) + "/player"});
        store_.open(eng::KeyValueStore::kMemoryPath);
    }

    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    eng::KeyValueStore store_;
};

// Compares the stored text, not the number, so the format counts as well: "50.000000" and "50" are
// different results in these tests.
std::string text(const eng::Dictionary& d, const std::string& key) { return d.get(key).asString(); }

// The constructor alone fills the values that outlive a game. The calendar and the attributes stay
// at 0 and empty until newGameStart() runs, which the last two checks pin down.
TEST_F(PlayerTest, VeryFirstStartSetsLastingValuesOnly) {
    Player player(store_);
    EXPECT_EQ(player.gameVersion, "1.0");
    EXPECT_EQ(player.gold, 8888);
    EXPECT_TRUE(player.isMusicOn);
    EXPECT_TRUE(player.isEffectOn);
    EXPECT_EQ(player.clothesArray, (Texts{"0", "1", "4", "7", "10"}));
    // The exact size together with the loop over "1" to "40" proves there are no other task keys.
    // It is an ASSERT because the loop means little once the count is wrong.
    ASSERT_EQ(player._TaskDic.size(), 40u);
    for (int task = 1; task <= 40; ++task) EXPECT_EQ(text(player._TaskDic, std::to_string(task)), "0");
    // Both sides are vectors, so the order of the keys is checked too, not just their presence.
    EXPECT_EQ(player.imageDict.keys(), (Texts{"event", "holiday", "end"}));
    for (const auto& entry : player.imageDict) {
        EXPECT_TRUE(entry.second.isArray());
        EXPECT_TRUE(entry.second.asArray().empty());
    }
    EXPECT_EQ(player.years, 0);
    EXPECT_TRUE(player.dataDict.empty());
}

TEST_F(PlayerTest, NewGameStartSetsEveryPerGameField) {
    Player player(store_);
    // These four fields are made dirty first. Otherwise the checks for 0 and empty further down
    // could pass on values left by the constructor, without newGameStart() resetting anything.
    player.storeOrigin = 1;
    player.lastShowTVDate = 7;
    player.eventArray = {"101"};
    player.monthChangeDict.set("brains", eng::Value("3"));
    player.newGameStart();

    EXPECT_EQ(player.years, 2046);
    EXPECT_EQ(player.months, 1);
    EXPECT_EQ(player.days, 1);
    EXPECT_EQ(player.age, 12);
    EXPECT_EQ(player.birth_months, 10);
    EXPECT_EQ(player.birth_days, 1);
    EXPECT_EQ(player.call, "");
    EXPECT_EQ(player.name, "");
    // Follows from the birth date set above: 1 October lies in the part of the month up to day 23,
    // which still belongs to the first of October's two signs.
    EXPECT_EQ(player.constellation, "Librae");
    EXPECT_EQ(player.bloodtype, "A");
    EXPECT_EQ(player.storeOrigin, 0);
    EXPECT_EQ(player.lastShowTVDate, 0);
    EXPECT_EQ(player.dataDict.keys(), Player::attributeKeys());
    // The key list compared above comes from Player itself, so it would follow a key added or
    // dropped there. The fixed count of 19 makes such a change show up.
    EXPECT_EQ(player.dataDict.size(), 19u);
    EXPECT_EQ(player.opinionDict.keys(), Player::relationshipKeys());
    EXPECT_EQ(player.nowDressingDict,
              (eng::Dictionary{{"eyeColor", "1"}, {"hairColor", "1"}, {"nowDressing", "0"}}));
    EXPECT_TRUE(player.eventArray.empty());
    EXPECT_TRUE(player.dayEventArray.empty());
    EXPECT_TRUE(player.helpDict.empty());
    EXPECT_TRUE(player.storeDict.empty());
    EXPECT_TRUE(player.monthChangeDict.empty());
    EXPECT_TRUE(player.changeDisplayDict.empty());
    // These goods depend on the catalogue found through the search path. With the path pointing
    // elsewhere the same call leaves mThingsDic empty, as
    // MissingGoodsCatalogueGivesNoGoodsAndALogLine shows.
    EXPECT_EQ(player.mThingsDic, (eng::Dictionary{{"3001", "1"}, {"3002", "1"}, {"3005", "1"}}));

    const Texts unlocked = {"1", "5", "9", "17", "21", "25", "29", "30", "32", "48", "49", "50", "99"};
    const Texts locked = {"13", "34", "36", "38", "40", "42", "44", "46"};
    // 13 unlocked and 8 locked keys make 21. With the size fixed, the two loops below cover the
    // whole dictionary, so an extra schedule item fails here.
    ASSERT_EQ(player.classDic.size(), unlocked.size() + locked.size());
    for (const std::string& key : unlocked) {
        // The pair is [level, periods], the encoding levelOf() and periodsOf() read: an unlocked
        // item starts at level 1 with 0 periods, a locked one at level 0.
        EXPECT_EQ(player.classDic.get(key), eng::Value(eng::Value::Array{"1", "0"})) << key;
    }
    for (const std::string& key : locked) {
        EXPECT_EQ(player.classDic.get(key), eng::Value(eng::Value::Array{"0", "0"})) << key;
    }
}

// Runs newGameStart() twice on one player and changes values in between. Gold, clothes, tasks,
// images and the music switch must survive the second call, while the attributes go back to their
// starting values.
TEST_F(PlayerTest, NewGameAfterAFinishedOneKeepsLastingValues) {
    Player player(store_);
    player.newGameStart();
    player.gold = 123;
    player.clothesArray.push_back("22");
    player._TaskDic.set("7", eng::Value("2"));
    // Edits the stored array in place through the pointers. Neither pointer is checked, so this
    // relies on the constructor having created "end" as an array.
    player.imageDict.find("end")->arrayOrNull()->push_back(eng::Value("41"));
    player.isMusicOn = false;
    // The counterpart to the lasting values: 500 must fall back to blood type A's 50.000000, which
    // shows that the second start really reset the game.
    player.dataDict.set("brains", eng::Value("500"));
    player.newGameStart();

    EXPECT_EQ(player.gold, 123);
    EXPECT_EQ(player.clothesArray.back(), "22");
    EXPECT_EQ(text(player._TaskDic, "7"), "2");
    EXPECT_EQ(player.imageDict.get("end").asArray(), eng::Value::Array{"41"});
    EXPECT_FALSE(player.isMusicOn);
    EXPECT_EQ(text(player.dataDict, "brains"), "50.000000");
}

TEST_F(PlayerTest, MissingGoodsCatalogueGivesNoGoodsAndALogLine) {
    // Replaces the path from SetUp before newGameStart() looks for the catalogue. The game must
    // still start, with no goods and a log line naming the file.
    eng::Assets::instance().setSearchPaths({std::string(HEARTH_TEST_DATA) + "/no-such-folder"});
    Player player(store_);
    eng::LogCapture capture;
    player.newGameStart();
    EXPECT_TRUE(player.mThingsDic.empty());
    EXPECT_TRUE(capture.contains("mstore.plist"));
}

TEST_F(PlayerTest, BloodTypeWritesStartingValuesAsFloatTexts) {
    using Row = std::map<std::string, std::string>;
    // Each row lists the 11 attributes with a starting value of their own. The other 8 of the 19
    // keys are left out on purpose, and the loop below expects "0.000000" for them.
    const std::map<std::string, Row> table = {
        {"A", {{"height", "142.000000"}, {"weight", "39.000000"}, {"bust", "50.000000"},
               {"waist", "38.000000"}, {"hips", "51.000000"}, {"physical_power", "80.000000"},
               {"brains", "50.000000"}, {"glamour", "50.000000"}, {"temperament", "60.000000"},
               {"proper_pride", "36.000000"}, {"morality", "64.000000"}}},
        {"B", {{"height", "140.000000"}, {"weight", "42.000000"}, {"bust", "48.000000"},
               {"waist", "39.000000"}, {"hips", "52.000000"}, {"physical_power", "86.000000"},
               {"brains", "52.000000"}, {"glamour", "90.000000"}, {"temperament", "56.000000"},
               {"proper_pride", "20.000000"}, {"morality", "26.000000"}}},
        {"O", {{"height", "146.000000"}, {"weight", "40.000000"}, {"bust", "52.000000"},
               {"waist", "40.000000"}, {"hips", "56.000000"}, {"physical_power", "70.000000"},
               {"brains", "96.000000"}, {"glamour", "54.000000"}, {"temperament", "92.000000"},
               {"proper_pride", "28.000000"}, {"morality", "20.000000"}}},
        {"AB", {{"height", "148.000000"}, {"weight", "41.000000"}, {"bust", "51.000000"},
                {"waist", "41.000000"}, {"hips", "54.000000"}, {"physical_power", "82.000000"},
                {"brains", "88.000000"}, {"glamour", "72.000000"}, {"temperament", "52.000000"},
                {"proper_pride", "18.000000"}, {"morality", "28.000000"}}},
    };
    Player player(store_);
    player.newGameStart();
    for (const auto& [type, row] : table) {
        // Stale values are planted again in each round, so a zero found below was written by
        // bloodType() and is not just left over from the round before.
        player.dataDict.set("magic", eng::Value("77"));
        player.opinionDict.set("boy2Feel", eng::Value("12.5"));
        // The field bloodtype is the input and the method bloodType() acts on it; the names differ
        // in one capital letter. The field has to be set before the call.
        player.bloodtype = type;
        player.bloodType();
        for (const std::string& key : Player::attributeKeys()) {
            auto it = row.find(key);
            EXPECT_EQ(text(player.dataDict, key), it != row.end() ? it->second : "0.000000")
                << type << " " << key;
        }
        for (const std::string& key : Player::relationshipKeys()) {
            EXPECT_EQ(text(player.opinionDict, key), "0.000000") << type << " " << key;
        }
    }
}

// A type outside A, B, O and AB has no row to write, so brains stays at 321. The relationships are
// reset all the same: girl3Feel goes from 4 to 0.
TEST_F(PlayerTest, UnknownBloodTypeKeepsAttributesButResetsRelationships) {
    Player player(store_);
    player.newGameStart();
    player.dataDict.set("brains", eng::Value("321"));
    player.opinionDict.set("girl3Feel", eng::Value("4.000000"));
    const eng::Dictionary before = player.dataDict;
    player.bloodtype = "C";
    // Starts after newGameStart(), so the single line counted below comes from bloodType() alone.
    eng::LogCapture capture;
    player.bloodType();
    EXPECT_EQ(player.dataDict, before);
    EXPECT_EQ(text(player.opinionDict, "girl3Feel"), "0.000000");
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(PlayerTest, StarSignOnEveryBorderDay) {
    // limit is the last day that still belongs to the first sign. For January, day 19 gives
    // Capricorn and day 20 gives Aquarius.
    struct Border {
        int month, limit;
        const char* first;
        const char* second;
    } borders[] = {
        {1, 19, "Capricorn", "Aquarius"}, {2, 18, "Aquarius", "Pisces"},
        {3, 20, "Pisces", "Aries"},       {4, 19, "Aries", "Taurus"},
        {5, 20, "Taurus", "Gemini"},      {6, 21, "Gemini", "Cancer"},
        {7, 22, "Cancer", "Leo"},         {8, 22, "Leo", "Virgo"},
        {9, 22, "Virgo", "Librae"},       {10, 23, "Librae", "Scorpius"},
        {11, 22, "Scorpius", "Sagitarius"}, {12, 21, "Sagitarius", "Capricorn"},
    };
    Player player(store_);
    // Sets the date, runs setConstellation() and returns a copy of the result. The same player
    // serves all calls, so a call that failed to write the field would show the sign of the call
    // before.
    auto signOf = [&](int month, int day) {
        player.birth_months = month;
        player.birth_days = day;
        player.setConstellation();
        return player.constellation;
    };
    for (const Border& b : borders) {
        EXPECT_EQ(signOf(b.month, 1), b.first) << b.month;
        EXPECT_EQ(signOf(b.month, b.limit), b.first) << b.month;
        EXPECT_EQ(signOf(b.month, b.limit + 1), b.second) << b.month;
        // Day 31 is used for the short months too: the day is compared with the limit and not
        // checked against the calendar, so 31 February gives Pisces.
        EXPECT_EQ(signOf(b.month, 31), b.second) << b.month;
        EXPECT_EQ(signOf(b.month, 0), b.second) << b.month;  // day 0 is outside 1..limit
    }
    // Months outside 1..12 must overwrite the old sign with "Unknown"; at this point the field
    // still holds Capricorn from the December round.
    EXPECT_EQ(signOf(0, 10), "Unknown");
    EXPECT_EQ(signOf(13, 10), "Unknown");
    EXPECT_EQ(signOf(-1, 10), "Unknown");
}

TEST_F(PlayerTest, AgeGroups) {
    // The pairs sit on both sides of the borders: 13 is the last age of group 1, 14 and 15 form
    // group 2, and 16 opens group 3, which has no upper end here.
    const std::pair<int, int> cases[] = {{0, 1}, {12, 1}, {13, 1}, {14, 2},
                                         {15, 2}, {16, 3}, {17, 3}, {40, 3}};
    Player player(store_);
    for (const auto& [age, group] : cases) {
        player.age = age;
        EXPECT_EQ(player.getAgeGroup(), group) << age;
    }
}

// The readers of the saved encodings: a schedule item's [level, periods] entry, however short or
// whatever its type, and the seen events by number.
TEST_F(PlayerTest, ReadsItemProgressAndSeenEvents) {
    Player player(store_);
    player.classDic.set("1", eng::Value(eng::Value::Array{"3", "17"}));
    // A level without periods reads as [2, 0]. The plain text "4" set next is not an array, so it
    // reads as level 0 and not as level 4; "77" is never set and reads as 0 as well.
    player.classDic.set("5", eng::Value(eng::Value::Array{"2"}));
    player.classDic.set("9", eng::Value("4"));
    struct Case { const char* key; int level, periods; };
    for (const Case& c : {Case{"1", 3, 17}, Case{"5", 2, 0}, Case{"9", 0, 0}, Case{"77", 0, 0}}) {
        EXPECT_EQ(player.levelOf(c.key), c.level) << c.key;
        EXPECT_EQ(player.periodsOf(c.key), c.periods) << c.key;
    }
    player.eventArray = {"1701", "61101"};
    EXPECT_TRUE(player.hasSeenEvent(61101));
    EXPECT_FALSE(player.hasSeenEvent(1702));
    EXPECT_FALSE(player.hasSeenEvent(170));  // a number, not a prefix of one seen
}

// The comparison is strict and numeric: 40 against 40 is healthy. 40.000000 against 40.5 is ill,
// which a reading cut to whole numbers would miss.
TEST_F(PlayerTest, IllWhenStaminaIsBelowFatigue) {
    struct Case {
        const char* stamina;
        const char* tired;
        bool ill;
    } cases[] = {
        {"40", "40", false},  {"40", "41", true},      {"40.000000", "40.5", true},
        {"41", "40", false},  {"0", "0", false},       {"-1", "0", true},
        {"80.5", "80.4", false},
    };
    Player player(store_);
    player.newGameStart();
    for (const Case& c : cases) {
        player.dataDict.set("physical_power", eng::Value(c.stamina));
        player.dataDict.set("tired", eng::Value(c.tired));
        EXPECT_EQ(player.isIll(), c.ill) << c.stamina << " vs " << c.tired;
    }
    player.dataDict = eng::Dictionary();  // both missing read as 0: not ill
    EXPECT_FALSE(player.isIll());
}

// Attributes are added, cut to a whole number and held in 0..999: 3 + 1.7 = 4.7 gives "4", and 10
// - 0.5 = 9.5 gives "9". Body measures round to one decimal instead: 40 + 1.26 = 41.26 gives
// "41.3". Relationships keep six decimals and have no limits, so 998 + 5.25 gives "1003.250000".
TEST_F(PlayerTest, MergeRewardClampsAttributesAndKeepsRelationshipFractions) {
    struct Case {
        const char* what;
        eng::Dictionary start;   // dataDict and opinionDict entries (by key name) before the merge
        eng::Dictionary reward;
        std::map<std::string, std::string> expected;
        // The change seen in the purse, not the amount asked for: a reward of -9000 against 8888
        // gold counts as -8888.
        int goldChange;
    } cases[] = {
        {"lowered below zero", {{"brains", "3"}}, {{"brains", "-5"}}, {{"brains", "0"}}, 0},
        {"raised past the top", {{"brains", "3"}}, {{"brains", "1000"}}, {{"brains", "999"}}, 0},
        {"fraction dropped", {{"brains", "3"}}, {{"brains", "1.7"}}, {{"brains", "4"}}, 0},
        {"negative fraction", {{"brains", "10"}}, {{"brains", "-0.5"}}, {{"brains", "9"}}, 0},
        {"untouched key rewritten", {{"brains", "142.000000"}}, {}, {{"brains", "142"}}, 0},
        // The body measures keep the tenths the months grow them by.
        {"body measure keeps its tenth", {{"height", "146.3"}}, {}, {{"height", "146.3"}}, 0},
        {"body measure rewritten by tenths", {{"weight", "40.000000"}}, {{"weight", "1.26"}}, {{"weight", "41.3"}}, 0},
        {"body measure clamped", {{"hips", "998.5"}}, {{"hips", "3"}}, {{"hips", "999.0"}}, 0},
        {"empty change skipped", {{"sin", "12.900000"}}, {{"sin", ""}}, {{"sin", "12"}}, 0},
        {"over the top already", {{"sin", "1500"}}, {}, {{"sin", "999"}}, 0},
        {"relationship keeps fraction", {{"girl1Feel", "0.000000"}}, {{"girl1Feel", "-2.5"}},
         {{"girl1Feel", "-2.500000"}}, 0},
        {"relationship not clamped", {{"boy1Feel", "998"}}, {{"boy1Feel", "5.25"}},
         {{"boy1Feel", "1003.250000"}}, 0},
        {"empty relationship change counts as 0", {{"boy3Feel", "1.5"}}, {{"boy3Feel", ""}},
         {{"boy3Feel", "1.500000"}}, 0},
        {"relationship without a change untouched", {{"girl2Feel", "1.5"}}, {{"brains", "1"}},
         {{"girl2Feel", "1.5"}}, 0},
        // A loss takes at most what the purse holds (the new game's 8888).
        {"gold lowered to zero, not below", {}, {{"goldChange", "-9000"}}, {}, -8888},
        {"gold lowered", {}, {{"goldChange", "-300"}}, {}, -300},
        {"gold raised", {}, {{"goldChange", "300"}}, {}, 300},
        {"unknown keys ignored", {{"brains", "5"}}, {{"name", "Bread"}, {"luck", "9"}},
         {{"brains", "5"}}, 0},
    };
    for (const Case& c : cases) {
        Player player(store_);
        player.newGameStart();
        for (const auto& [key, value] : c.start) {
            // Chooses the dictionary by key name. This works because newGameStart() has already
            // filled opinionDict with the relationship keys; before that it would be empty and
            // everything would land in dataDict.
            eng::Dictionary& target = player.opinionDict.contains(key) ? player.opinionDict
                                                                       : player.dataDict;
            target.set(key, value);
        }
        const int goldBefore = player.gold;
        // The merge also rewrites attributes the reward does not name, so "142.000000" becomes
        // "142". A relationship the reward does not name keeps its text, as "1.5" does.
        player.mergeRewardValues(c.reward);
        for (const auto& [key, value] : c.expected) {
            const eng::Dictionary& source = player.opinionDict.contains(key) ? player.opinionDict
                                                                             : player.dataDict;
            EXPECT_EQ(text(source, key), value) << c.what;
        }
        EXPECT_EQ(player.gold, goldBefore + c.goldChange) << c.what;
        for (const auto& entry : player.dataDict) {  // every attribute is a whole number 0..999
            const std::string v = entry.second.asString();
            if (Player::isBodyMeasure(entry.first)) {  // the body: 0..999 with one decimal
                // The length counted from the dot is 2 for a dot and one digit: "146.3" has 5
                // characters and its dot at index 3.
                EXPECT_EQ(v.size() - v.find('.'), 2u) << c.what << " " << entry.first << " " << v;
                EXPECT_GE(std::stod(v), 0);
                EXPECT_LE(std::stod(v), 999);
                continue;
            }
            // Converting to int and back must give the same text, which rules out a leftover
            // "50.000000" as well as leading zeros.
            EXPECT_EQ(std::to_string(std::stoi(v)), v) << c.what << " " << entry.first;
            EXPECT_GE(std::stoi(v), 0);
            EXPECT_LE(std::stoi(v), 999);
        }
    }
}

TEST_F(PlayerTest, MergeRewardLogsEachAppliedChange) {
    Player player(store_);
    player.newGameStart();
    eng::LogCapture capture;
    player.mergeRewardValues({{"brains", "4"}, {"sin", ""}, {"girl1Feel", "2"}});
    // Three entries give one line: the empty sin change is skipped, and the relationship change is
    // applied without a log line. Brains then reads 50 + 4 = 54.
    EXPECT_EQ(capture.lines(), Texts{">>>>>value = 4"});
    EXPECT_EQ(text(player.dataDict, "brains"), "54");
}

TEST_F(PlayerTest, AddGoldHasNoLowerBound) {
    Player player(store_);
    // The steps build on each other from the 8888 the constructor sets: 8588, then -412, then 0.
    // Unlike a loss through mergeRewardValues(), which stops at 0, this one may go into debt.
    const std::pair<int, int> steps[] = {{-300, 8588}, {-9000, -412}, {412, 0}, {0, 0}};
    for (const auto& [n, expected] : steps) {
        player.addGoldNum(n);
        EXPECT_EQ(player.gold, expected) << n;
    }
}

}  // namespace
