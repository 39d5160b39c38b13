// The choice of a later period's opening scene: pool names, the pools open at an age group and
// level, the turn and the rule against replaying the last scene; and the shipped table holds a
// scene of its own for every played item at every age, each scene in one pool only, and every menu
// of the scenes an item plays changes something, and every closing weighs what its EndEvent does.
#include "ActivityScenes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "eng/PropertyList.h"

namespace {

namespace fs = std::filesystem;

const eng::Dictionary& fixture() {
    // Item 1 grows a pool at level 3; item 29 has no pool for 16-17.
    static const eng::Dictionary table = eng::PropertyList::parseDictionary(R"(<plist version="1.0"><dict>
        <key>1</key><dict>
            <key>age 1</key><array><string>101</string><string>102</string></array>
            <key>age 1 from level 3</key><array><string>103</string></array>
            <key>age 2</key><array><string>201</string></array>
            <key>age two</key><array><string>999</string></array>
        </dict>
        <key>29</key><dict>
            <key>age 1</key><array><string>501</string><string>502</string><string>503</string></array>
        </dict>
    </dict></plist>)");
    return table;
}

TEST(ActivityScenesTest, PoolNamesAreAnAgeGroupAndALowestLevel) {
    struct Case {
        const char* name;
        bool valid;
        int age, level;
    };
    const Case cases[] = {
        {"age 1", true, 1, 1},          {"age 3", true, 3, 1},         {"age 2 from level 3", true, 2, 3},
        {"age 3 from level 4", true, 3, 4}, {"age 4", false, 0, 0},     {"age 0", false, 0, 0},
        {"age 2 from level 5", false, 0, 0}, {"age 2 from level", false, 0, 0}, {"age 1 and more", false, 0, 0},
        {"age two", false, 0, 0},       {"", false, 0, 0},             {"age 2 from level 3 or so", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int age = 0, level = 0;
        ASSERT_EQ(ActivityScenes::readPoolName(c.name, age, level), c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(age, c.age);
        EXPECT_EQ(level, c.level);
    }
}

TEST(ActivityScenesTest, ThePoolsOfHerAgeGroupThatHerLevelHasOpened) {
    struct Case {
        const char* key;
        int age, level;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"1", 1, 1, {101, 102}},      {"1", 1, 2, {101, 102}},  {"1", 1, 3, {101, 102, 103}},
        {"1", 1, 4, {101, 102, 103}}, {"1", 2, 4, {201}},       {"1", 3, 1, {}},  // no pool for 16-17
        {"29", 1, 1, {501, 502, 503}}, {"48", 1, 1, {}},  // an item without pools
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at age group " + std::to_string(c.age) + ", level " +
                     std::to_string(c.level));
        EXPECT_EQ(ActivityScenes::candidates(fixture(), c.key, c.age, c.level), c.ids);
    }
}

TEST(ActivityScenesTest, ScenesComeInTurnAndNeverTheLastOneAgain) {
    struct Case {
        const char* key;
        int age, level, done, last;
        int chosen;
    };
    const Case cases[] = {
        {"29", 1, 1, 1, 0, 502},    {"29", 1, 1, 2, 502, 503},  {"29", 1, 1, 3, 503, 501},
        {"29", 1, 1, 301, 0, 502},  // turns go on past any count
        {"1", 1, 3, 20, 0, 103},    // the level-3 pool has joined: turn 20 % 3
        {"1", 1, 3, 20, 103, 101},  // the turn lands on the scene just played: the next, wrapping round
        {"1", 1, 3, 21, 101, 102},
        {"1", 2, 1, 7, 201, 201},   // a pool of one replays it: there is nothing else
        {"1", 3, 1, 7, 0, 0},       // no scene: the caller falls back on its DailyEvent
        {"48", 1, 1, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " done " + std::to_string(c.done) + " after " + std::to_string(c.last));
        EXPECT_EQ(ActivityScenes::choose(fixture(), c.key, c.age, c.level, c.done, c.last), c.chosen);
    }
}

// Over the periods of one age group, every scene comes back as seldom as its pool allows.
TEST(ActivityScenesTest, APoolIsPlayedEvenlyWithoutATwiceRunning) {
    std::map<int, int> plays;
    int last = 0;
    for (int done = 1; done <= 30; ++done) {
        const int id = ActivityScenes::choose(fixture(), "29", 1, 1, done, last);
        EXPECT_NE(id, last) << "period " << done;
        plays[id] += 1;
        last = id;
    }
    EXPECT_EQ(plays, (std::map<int, int>{{501, 10}, {502, 10}, {503, 10}}));
}

// The game's assets as written in the source tree, and one of its tables read from there.
fs::path sourceAssets() { return fs::path(HEARTH_TEST_DATA).parent_path().parent_path() / "assets"; }

eng::Dictionary read(const char* table) {
    std::ifstream file(sourceAssets() / "data" / table);
    std::stringstream t;
    t << file.rdbuf();
    return eng::PropertyList::parseDictionary(t.str());
}

TEST(ActivityScenesTest, TheShippedTableGivesEveryItemScenesOfItsOwnAtEveryAge) {
    std::ifstream in(sourceAssets() / "data" / ActivityScenes::kTableName);
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    const eng::Dictionary table = eng::PropertyList::parseDictionary(text.str());
    const eng::Dictionary classes = read("Class.plist");
    std::map<int, std::string> owner;  // scene -> the item and pool that plays it
    for (int key : {1, 5, 9, 13, 17, 21, 25, 29, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48}) {
        const std::string item = std::to_string(key);
        SCOPED_TRACE("item " + item);
        ASSERT_TRUE(classes.contains(item));
        for (int age = 1; age <= 3; ++age) {
            // Two scenes at least at level 1, so no item replays one scene period after period.
            EXPECT_GE(ActivityScenes::candidates(table, item, age, 1).size(), 2u) << "age group " << age;
        }
        const eng::Value* pools = table.find(item);
        ASSERT_NE(pools, nullptr);
        for (const auto& [name, scenes] : pools->asDictionary()) {
            int age = 0, level = 0;
            EXPECT_TRUE(ActivityScenes::readPoolName(name, age, level)) << name;
            for (const std::string& id : scenes.asStrings()) {
                auto placed = owner.emplace(std::stoi(id), item + ", " + name);
                EXPECT_TRUE(placed.second) << id << " is in " << placed.first->second << " and in " << name;
            }
        }
    }
}

// The rows of a script's source, by row number (the file's line number; the header is row 1).
std::map<int, std::vector<std::string>> scriptRows(const fs::path& file) {
    std::map<int, std::vector<std::string>> rows;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::vector<std::string> fields;
        std::stringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ';');) fields.push_back(cell);
        if (number > 1 && fields.size() >= 3) rows[number] = fields;
    }
    return rows;
}

// Whether the branch from `row` to its "fin" gives a reward or ends in a branch number of its own.
bool branchChangesSomething(const std::map<int, std::vector<std::string>>& rows, int row) {
    for (int steps = 0; steps < 100 && rows.count(row); ++steps) {
        const std::vector<std::string>& r = rows.at(row);
        if (r[1] == "reward") return true;
        if (r[1] == "fin") return r.size() > 4 && !r[4].empty() && r[4] != "0";
        if (r[1] == "choose") return false;
        const int jump = std::atoi(r[2].c_str());
        row = jump > 0 ? jump : row + 1;
    }
    return false;
}

TEST(ActivityScenesTest, EveryMenuOfAnItemsScenesChangesSomethingThePlayerSees) {
    // The scenes a lesson, a job or a rest plays again and again: a question there must matter,
    // by a reward of an answer or of its branch, or by a branch that a later scene remembers.
    const fs::path assets = sourceAssets();
    std::set<std::string> scenes;
    for (const char* name : {"FirstEvent.plist", "DailyEvent.plist", "EndEvent.plist"})
        for (const auto& [key, id] : read(name)) scenes.insert(id.asString());
    for (const char* table : {ActivityScenes::kTableName, ActivityScenes::kClosingTableName})
        for (const auto& [key, pools] : read(table))
            for (const auto& [pool, ids] : pools.asDictionary())
                for (const std::string& id : ids.asStrings()) scenes.insert(id);
    ASSERT_GT(scenes.size(), 100u);
    int menus = 0;
    for (const std::string& id : scenes) {
        const auto rows = scriptRows(assets / "csv" / ("event_" + id + ".txt"));
        ASSERT_FALSE(rows.empty()) << id;
        for (const auto& [number, row] : rows) {
            if (row[1] != "choose") continue;
            ++menus;
            bool changes = false;
            for (size_t column = 4; column < row.size(); ++column) {
                const std::string& answer = row[column];
                const size_t bar = answer.find("||"), last = answer.rfind("||");
                if (bar == std::string::npos || last == bar) continue;
                const int reward = std::atoi(answer.substr(0, bar).c_str());
                changes = changes || reward != 0 || branchChangesSomething(rows, std::atoi(answer.substr(last + 2).c_str()));
            }
            EXPECT_TRUE(changes) << "event " << id << " row " << number << ": no answer changes anything";
        }
    }
    EXPECT_GT(menus, 30);
}

// The rewards of a script's first menu, answer by answer ("754||Warm her hands||7" gives 754).
std::vector<int> menuRewards(const fs::path& script) {
    for (const auto& [number, row] : scriptRows(script)) {
        if (row[1] != "choose") continue;
        std::vector<int> rewards;
        for (size_t column = 4; column < row.size(); ++column)
            if (row[column].find("||") != std::string::npos) rewards.push_back(std::atoi(row[column].c_str()));
        return rewards;
    }
    return {};
}

TEST(ActivityScenesTest, EveryClosingGivesTheRewardsOfItsItemsEndEventInTheSameOrder) {
    // Whichever closing plays, a period must weigh the same: each scene of an item's closing pools
    // asks the question of the item's EndEvent scene with the same rewards in the same order.
    const fs::path assets = sourceAssets();
    const eng::Dictionary endEvents = read("EndEvent.plist");
    int closings = 0;
    for (const auto& [item, pools] : read(ActivityScenes::kClosingTableName)) {
        ASSERT_TRUE(endEvents.contains(item)) << "item " << item << " has closings but no EndEvent scene";
        const std::string endEvent = endEvents.get(item).asString();
        const std::vector<int> wanted = menuRewards(assets / "csv" / ("event_" + endEvent + ".txt"));
        ASSERT_EQ(wanted.size(), 2u) << "EndEvent " << endEvent << " of item " << item;
        for (const auto& [pool, ids] : pools.asDictionary())
            for (const std::string& id : ids.asStrings()) {
                ++closings;
                EXPECT_EQ(menuRewards(assets / "csv" / ("event_" + id + ".txt")), wanted)
                    << "closing " << id << " of item " << item << ", " << pool << " (EndEvent " << endEvent << ")";
            }
    }
    EXPECT_GT(closings, 50);
}

}  // namespace
