// The task rules of the game manager: which conditions mark a task, that marks only move forward,
// and the order of the task list built from the states.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameManager.h"
#include "Player.h"
#include "TaskLayer.h"
#include "TestGuard.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"

namespace {

// Checks how game state turns into task marks: a test puts events, gold, clothes, attributes or
// pictures on the shared player, runs checkTaskComplicated and reads the marks back from _TaskDic.
// Marks are strings: "0" is open, "1" achieved and "-1" already paid. SetUp rebuilds the manager
// and the player, so both pointers are valid only until it runs again. The list test needs no
// player and hands TaskLayer::listItems a dictionary of its own.
class TaskRulesTest : public ::testing::Test {
public:
    // Also a fresh game for each case of a table (the guard made the first one).
    void SetUp() override {
        eng::Director::instance().reset();
        // The store is reopened before the manager is rebuilt, so the new game starts on the fresh
        // store and not on the previous case's.
        eng::KeyValueStore::instance().close();
        eng::KeyValueStore::instance().open(eng::KeyValueStore::kMemoryPath);
        GameManager::resetSharedGameManager();
        manager = GameManager::sharedGameManager();
        // Borrowed from the manager, so it is fetched again after each reset; a pointer kept from
        // before must not be used.
        player = manager->player.get();
        player->newGameStart();
        // Emptied so that clothes(11) leaves exactly 11 items, whatever a new game starts with.
        player->clothesArray.clear();
    }
    std::string state(int task) const { return player->_TaskDic.get(std::to_string(task)).asString(); }
    // Goes through the numbers upwards, so expected lists must be written in ascending order. Open
    // and paid tasks are left out.
    std::vector<int> achieved() const {
        std::vector<int> out;
        for (int n = 1; n <= 40; ++n)
            if (state(n) == "1") out.push_back(n);
        return out;
    }
    void seen(const char* id) { player->eventArray.push_back(id); }
    void clothes(int count) {
        for (int i = 0; i < count; ++i) player->clothesArray.push_back(std::to_string(i));
    }
    void holidays(int count) {
        eng::Value::Array pictures;
        // The ids run on from 61: 12 pictures give "61" to "72". set replaces the list, so
        // repeated calls do not add up.
        for (int i = 0; i < count; ++i) pictures.push_back(eng::Value(std::to_string(61 + i)));
        player->imageDict.set("holiday", eng::Value(pictures));
    }

    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    GameManager* manager = nullptr;
    Player* player = nullptr;
};

TEST_F(TaskRulesTest, EachConditionMarksItsOwnTasksAndNothingElse) {
    struct Case {
        const char* what;
        std::function<void(TaskRulesTest&, Player&)> setUp;
        std::vector<int> tasks;
    };
    // Goals of one kind add up: 50000 gold marks task 23, and 100000 marks 23 and 27. Rows just
    // below a goal, such as 49999 gold or brains 99.9, expect no mark. In the class entries the
    // second element is the number of periods.
    const std::vector<Case> cases = {
        {"nothing done yet", [](TaskRulesTest&, Player&) {}, {}},
        {"event 1701", [](TaskRulesTest& t, Player&) { t.seen("1701"); }, {3}},
        {"brains 100", [](TaskRulesTest&, Player& p) { p.dataDict.set("brains", "100"); }, {6}},
        {"brains 99.9", [](TaskRulesTest&, Player& p) { p.dataDict.set("brains", "99.9"); }, {}},
        {"church 3 periods",
         [](TaskRulesTest&, Player& p) { p.classDic.set("32", eng::Value(eng::Value::Array{"1", "3"})); }, {11}},
        {"event 1811 only", [](TaskRulesTest& t, Player&) { t.seen("1811"); }, {13}},
        {"event 61701", [](TaskRulesTest& t, Player&) { t.seen("61701"); }, {13, 14}},
        {"event 62302", [](TaskRulesTest& t, Player&) { t.seen("62302"); }, {15}},
        {"event 4204", [](TaskRulesTest& t, Player&) { t.seen("4204"); }, {19, 20}},
        {"event 2009", [](TaskRulesTest& t, Player&) { t.seen("2009"); }, {25, 26}},
        {"gold 49999", [](TaskRulesTest&, Player& p) { p.gold = 49999; }, {}},
        {"gold 50000", [](TaskRulesTest&, Player& p) { p.gold = 50000; }, {23}},
        {"gold 100000", [](TaskRulesTest&, Player& p) { p.gold = 100000; }, {23, 27}},
        {"11 clothes", [](TaskRulesTest& t, Player&) { t.clothes(11); }, {}},
        {"60 clothes", [](TaskRulesTest& t, Player&) { t.clothes(60); }, {28, 31, 33}},
        {"bakery 12 periods",
         [](TaskRulesTest&, Player& p) { p.classDic.set("34", eng::Value(eng::Value::Array{"2", "12"})); }, {29}},
        {"12 holiday pictures", [](TaskRulesTest& t, Player&) { t.holidays(12); }, {30, 36}},
        {"24 holiday pictures", [](TaskRulesTest& t, Player&) { t.holidays(24); }, {30, 36, 39}},
        {"picture 41 among the endings",
         [](TaskRulesTest&, Player& p) { p.imageDict.set("end", eng::Value(eng::Value::Array{"141", "41"})); }, {32}},
        {"picture 410 is not 41",
         [](TaskRulesTest&, Player& p) { p.imageDict.set("event", eng::Value(eng::Value::Array{"410"})); }, {}},
        {"grace 600 and kindness 400",
         [](TaskRulesTest&, Player& p) {
             // Both attributes are set in one row, so it does not show which of tasks 35 and 37
             // belongs to which.
             p.dataDict.set("temperament", "600");
             p.dataDict.set("thoughtfulness", "400");
         },
         {35, 37}},
        {"event 2007", [](TaskRulesTest& t, Player&) { t.seen("2007"); }, {40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // GoogleTest runs SetUp once per test, not per row. Without this call marks would pile up
        // from row to row. It also replaces `player`, so it must come before the next line uses
        // it.
        SetUp();
        c.setUp(*this, *player);
        manager->checkTaskComplicated();
        // Compares the whole list, so one mark too many fails as well as one missing.
        EXPECT_EQ(achieved(), c.tasks);
        EXPECT_EQ(manager->isTaskArchieved(), !c.tasks.empty());
    }
}

TEST_F(TaskRulesTest, MarksOnlyMoveForwardAndTheScreensTasksAreLeftToTheScreens) {
    player->gold = 50000;
    seen("1701");
    player->_TaskDic.set("3", "-1");  // already paid
    // Every action a screen marks itself is present, yet the check never marks those tasks.
    for (const char* id : {"1", "2", "4", "5", "9", "10"}) player->_TaskDic.set(id, "0");
    manager->checkTaskComplicated();
    EXPECT_EQ(state(23), "1");
    EXPECT_EQ(state(3), "-1");
    // Event 1701 would mark task 3, but its "-1" stands, so only the gold task is left.
    EXPECT_EQ(achieved(), std::vector<int>{23});

    player->gold = 10;  // spent below the goal: the task stays achieved
    manager->checkTaskComplicated();
    EXPECT_EQ(state(23), "1");
    player->_TaskDic.set("23", "-1");
    // Tasks 3 and 23 are now both paid and the others hold no "1", so nothing is waiting.
    EXPECT_FALSE(manager->isTaskArchieved());
}

TEST_F(TaskRulesTest, TheListShowsAchievedTasksFirstThenOpenOnesThenTheSpacer) {
    eng::Dictionary tasks;
    for (int n = 1; n <= 40; ++n) tasks.set(std::to_string(n), "-1");
    EXPECT_EQ(TaskLayer::listItems(tasks), std::vector<int>{TaskLayer::kSpacer});

    tasks.set("30", "0");
    tasks.set("12", "1");
    tasks.set("2", "0");
    tasks.set("40", "1");
    tasks.set("7", "1");
    // Within each group the order is by number, not by insertion or as text: 7 comes before 12,
    // although "12" sorts before "7". Paid tasks are dropped.
    EXPECT_EQ(TaskLayer::listItems(tasks), (std::vector<int>{7, 12, 40, 2, 30, TaskLayer::kSpacer}));
}

}  // namespace
