// GameManager's tables from packed fixture files: keys and columns of the reward, task and ending
// tables, reward ranges drawn through eng::Random, and lookups of unknown IDs.
#include "GameManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "CSVParse.h"
#include "Settings.h"
#include "TestGuard.h"
#include "eng/Assets.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"
#include "eng/Random.h"

namespace {

namespace fs = std::filesystem;

// Reward rows written with CR LF line ends and a blank line, as an editor may leave them.
const char kRewardPlain[] =
    "ID;name;goldChange;brains;tired\r\n"
    "1;bread;-10;3|6;0\r\n"
    "\r\n"
    "2;rose;;-2|2\r\n"
    "3;cake;-40;1;2;surplus\r\n"
    "2;rose again;-5;;\r\n";
// The first column is called "number" here, not "ID", and the lines end in a plain LF. The rows
// must load the same way as the reward rows.
const char kTaskPlain[] = "number;title;details;gold\n1;First;Do it once;100\n40;Last;The end;4000\n";
// ID 9 appears twice with different priorities, and the IDs are not in ascending order, so the
// tests can tell file order from sorted order and a first row from a last one.
const char kEndingPlain[] =
    "ending;priority;num\r\n"
    "9;1;2\r\n"
    "3;0;\r\n"
    "9;5;1\r\n";

// Gives each test a folder of its own to fill with packed tables. The manager's tables are already
// read when sharedGameManager() returns, so a test has to pack its files before asking for the
// manager.
class RewardTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = guard_.folder();
        // Must come before pack(): an ofstream creates a file but not the folder around it.
        fs::create_directories(folder_ / "csv");
        eng::Assets::instance().setSearchPaths({folder_.string()});
        Settings::instance().reload();
    }
    void pack(const std::string& name, const std::string& plain) {
        // Binary mode keeps the packed bytes as they are on platforms that translate line ends.
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before the manager reads it.
        std::ofstream(folder_ / "csv" / name, std::ios::binary | std::ios::trunc) << CSVParse::packText(plain);
    }
    GameManager* managerWithTables() {
        pack("reward.csv", kRewardPlain);
        pack("task.csv", kTaskPlain);
        pack("EndEvent.csv", kEndingPlain);
        return GameManager::sharedGameManager();
    }
    static std::string field(const eng::Dictionary& table, const std::string& id, const std::string& column) {
        return table.get(id).asDictionary().get(column).asString();
    }
    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    fs::path folder_;
};

TEST_F(RewardTableTest, RewardAndTaskRowsAreKeyedByTheirFirstFieldsInteger) {
    // Has to exist before managerWithTables(), because the lines checked at the end of the test
    // are written while the tables are read.
    eng::LogCapture capture;
    GameManager* manager = managerWithTables();
    EXPECT_EQ(manager->rewardTable.keys(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(field(manager->rewardTable, "1", "name"), "bread");
    EXPECT_EQ(field(manager->rewardTable, "1", "brains"), "3|6");
    EXPECT_EQ(field(manager->rewardTable, "1", "tired"), "0");
    // A later row with the same ID replaces the earlier one; its empty fields are kept.
    const eng::Dictionary& rose = manager->rewardTable.get("2").asDictionary();
    // The later row has empty brains and tired fields, yet both columns are present. The row was
    // replaced as a whole, since the "-2|2" of the first rose is gone.
    EXPECT_EQ(rose.keys(), (std::vector<std::string>{"ID", "name", "goldChange", "brains", "tired"}));
    EXPECT_EQ(rose.get("name").asString(), "rose again");
    EXPECT_EQ(rose.get("brains").asString(), "");
    // Fields beyond the header are dropped.
    EXPECT_EQ(manager->rewardTable.get("3").asDictionary().size(), 5u);
    EXPECT_EQ(field(manager->rewardTable, "3", "tired"), "2");

    EXPECT_EQ(manager->taskTable.keys(), (std::vector<std::string>{"1", "40"}));
    EXPECT_EQ(field(manager->taskTable, "40", "title"), "Last");
    EXPECT_EQ(field(manager->taskTable, "40", "gold"), "4000");
    EXPECT_EQ(field(manager->taskTable, "1", "number"), "1");

    EXPECT_TRUE(capture.contains("strLine = 1;bread;-10;3|6;0"));
    // Four matches the filled reward rows, including both with ID 2. The header, the blank line
    // and the rows of the other two tables add nothing to the count.
    EXPECT_EQ(capture.count("strLine = "), 4);
    // One column name from each of the three files, so each header must have reached the log.
    for (const char* column : {"goldChange", "details", "priority"}) EXPECT_TRUE(capture.contains(column)) << column;
}

// A column the row does not reach is absent, unlike an empty field, which is kept as "". Looking
// the reward up does not add the missing goldChange and brains either.
TEST_F(RewardTableTest, ShortRowsLackTheTrailingColumns) {
    pack("reward.csv", "ID;name;goldChange;brains\n5;apple\n");
    GameManager* manager = GameManager::sharedGameManager();
    EXPECT_EQ(manager->rewardTable.get("5").asDictionary().keys(), (std::vector<std::string>{"ID", "name"}));
    EXPECT_EQ(manager->getRewardDicByRewardID("5").keys(), (std::vector<std::string>{"ID", "name"}));
}

TEST_F(RewardTableTest, EndingFirstColumnIsEndIdWithACleanIdInFileOrder) {
    GameManager* manager = managerWithTables();
    ASSERT_EQ(manager->endingRows.size(), 3u);
    std::vector<std::string> ids, priorities;
    for (const eng::Dictionary& row : manager->endingRows) {
        EXPECT_FALSE(row.contains("ending"));
        ids.push_back(row.get("endID").asString());
        priorities.push_back(row.get("priority").asString());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"9", "3", "9"}));
    EXPECT_EQ(priorities, (std::vector<std::string>{"1", "0", "5"}));
    // endingRows keeps all three rows, while endingTable holds one per ID. The second 9 replaces
    // the first, giving priority 5, but its key keeps the first one's place ahead of 3.
    EXPECT_EQ(manager->endingTable.keys(), (std::vector<std::string>{"9", "3"}));
    EXPECT_EQ(field(manager->endingTable, "9", "priority"), "5");
    EXPECT_EQ(field(manager->endingTable, "3", "endID"), "3");
    // Reading again starts from empty tables.
    manager->readEndEvent();
    EXPECT_EQ(manager->endingRows.size(), 3u);
    EXPECT_EQ(manager->endingTable.size(), 2u);
}

TEST_F(RewardTableTest, MissingFilesGiveEmptyTablesAndOneLogLineEach) {
    eng::LogCapture capture;
    GameManager* manager = GameManager::sharedGameManager();
    EXPECT_TRUE(manager->rewardTable.empty());
    EXPECT_TRUE(manager->taskTable.empty());
    EXPECT_TRUE(manager->endingTable.empty());
    EXPECT_TRUE(manager->endingRows.empty());
    for (const char* path : {"csv/reward.csv", "csv/task.csv", "csv/EndEvent.csv"}) EXPECT_EQ(capture.count(path), 1) << path;
    EXPECT_TRUE(manager->getRewardDicByRewardID("1").empty());
}

// Fields that leave nothing to draw. "0" becomes an empty text, and a field without exactly two
// parts comes back unchanged. The second bound is excluded, so "0|1" can give just 0. Two negative
// bounds count downwards, so "-5|-1" has no range and gives its first bound.
TEST_F(RewardTableTest, MinOrMaxFixedResults) {
    GameManager* manager = GameManager::sharedGameManager();
    struct Case {
        std::string field, result;
    } cases[] = {
        {"0", ""}, {"", ""}, {"-8", "-8"}, {"12", "12"}, {"bread", "bread"}, {"1|2|3", "1|2|3"},
        {"0|1", "0"}, {"-4|-3", "-4"},
        // No draw is possible: the first bound is the value.
        {"5|5", "5"}, {"6|3", "6"}, {"-5|-1", "-5"}, {"-2|-2", "-2"},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 5; ++i) EXPECT_EQ(manager->minORmax(c.field), c.result) << c.field;
    }
}

TEST_F(RewardTableTest, MinOrMaxRangesDrawEveryValueInRangeAndNoOther) {
    GameManager* manager = GameManager::sharedGameManager();
    // A fixed seed makes the run repeatable. With at most four values per range, 200 draws leave
    // practically no chance of missing one.
    eng::Random::instance().seed(20460101);
    struct Case {
        std::string field;
        std::set<std::string> values;
    } cases[] = {
        {"3|6", {"3", "4", "5"}},
        {"-2|2", {"-2", "-1", "0", "1"}},
        {"-1|-5", {"-1", "-2", "-3", "-4"}},
        {"|3", {"0", "1", "2"}},
    };
    for (const Case& c : cases) {
        std::set<std::string> seen;
        for (int i = 0; i < 200; ++i) {
            std::string value = manager->minORmax(c.field);
            EXPECT_EQ(c.values.count(value), 1u) << c.field << " gave " << value;
            seen.insert(value);
        }
        EXPECT_EQ(seen, c.values) << c.field;
    }
}

TEST_F(RewardTableTest, DrawsComeFromTheSeededGenerator) {
    GameManager* manager = GameManager::sharedGameManager();
    // Reseeds before drawing, so each list depends on its seed alone and not on earlier draws.
    // With 32 values out of 1000, two seeds giving equal lists by chance is next to impossible.
    auto draws = [&](uint32_t seed) {
        eng::Random::instance().seed(seed);
        std::vector<std::string> values;
        for (int i = 0; i < 32; ++i) values.push_back(manager->minORmax("0|1000"));
        return values;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

// The range is drawn when the reward is asked for, not when the table is read: "3|6" gives 3, 4
// and 5 over 60 calls. The other columns pass through the same rules, so the tired value "0"
// arrives as an empty text.
TEST_F(RewardTableTest, RewardDictionaryResolvesEveryColumnAtEachCall) {
    GameManager* manager = managerWithTables();
    eng::Random::instance().seed(99);
    std::set<std::string> brains;
    for (int i = 0; i < 60; ++i) {
        eng::Dictionary reward = manager->getRewardDicByRewardID("1");
        EXPECT_EQ(reward.keys(), (std::vector<std::string>{"ID", "name", "goldChange", "brains", "tired"}));
        EXPECT_EQ(reward.get("name").asString(), "bread");
        EXPECT_EQ(reward.get("goldChange").asString(), "-10");
        EXPECT_EQ(reward.get("tired").asString(), "");
        brains.insert(reward.get("brains").asString());
    }
    EXPECT_EQ(brains, (std::set<std::string>{"3", "4", "5"}));
    // The ID is matched as text. "01x" starts with a number equal to 1 but does not find row 1.
    for (const char* id : {"4", "", "01x", "rose"}) EXPECT_TRUE(manager->getRewardDicByRewardID(id).empty()) << id;
}

}  // namespace
