// The task list played through taps: what it lists and in which order, collecting a reward with
// its pop-up, the save at once, and the way back home.
#include <string>
#include <vector>

#include "MainLayer.h"
#include "ScreenTest.h"
#include "TaskLayer.h"
#include "eng/TableView.h"

namespace {

// Each test opens the task screen with chosen task states, taps through it and compares the list,
// the player's data and the saved copy with what is expected. The states are written into the
// player before the scene opens, so the list is built from them. In these tests "-1" is a paid
// task, "1" an achieved one waiting to be collected and "0" one not yet achieved. The helpers then
// read the screen and the reward table, so that no gold amount is written into a test.
class TasksTest : public ScreenTest {
protected:
    TaskLayer* openTasks(const std::vector<std::pair<int, const char*>>& states) {
        // Tasks 1 to 40 are first marked paid, so the list depends on the states a test names and
        // not on what a new player starts with.
        for (int n = 1; n <= 40; ++n) player->_TaskDic.set(std::to_string(n), "-1");
        for (const auto& [n, state] : states) player->_TaskDic.set(std::to_string(n), state);
        eng::Scene* scene = open("tasks");
        if (!scene) return nullptr;
        // The layer is found by type among the scene's direct children; the result is null if
        // there is none, so callers assert on it before use.
        for (const eng::RefPtr<eng::Node>& child : scene->children())
            if (auto* list = dynamic_cast<TaskLayer*>(child.get())) return list;
        return nullptr;
    }
    bool shows(const std::string& picture) {
        // A picture may be in the node tree without being visible, so one visible match is needed,
        // not just any match.
        for (eng::Node* node : driver.findAllByPicture(picture))
            if (driver.visibleInScene(*node)) return true;
        return false;
    }
    int gold(int task) const { return manager->taskTable.get(std::to_string(task)).asDictionary().get("gold").asInt(); }
};

TEST_F(TasksTest, WithEveryTaskPaidOnlyTheSpacerIsLeft) {
    TaskLayer* list = openTasks({});
    ASSERT_TRUE(list);
    EXPECT_EQ(list->items(), std::vector<int>{TaskLayer::kSpacer});
    ASSERT_TRUE(list->table());
    EXPECT_EQ(list->table()->cellCount(), 1);
    EXPECT_FALSE(shows("task_bg.png"));
}

TEST_F(TasksTest, AchievedTasksComeFirstAtTheTopAndOnlyTheyCanBeCollected) {
    TaskLayer* list = openTasks({{30, "0"}, {12, "1"}, {2, "0"}, {7, "1"}});
    ASSERT_TRUE(list);
    // Achieved tasks 7 and 12 come first, then 2 and 30, each group in number order. The states
    // are given as 30, 12, 2, 7, so the order is the list's own work.
    EXPECT_EQ(list->items(), (std::vector<int>{7, 12, 2, 30, TaskLayer::kSpacer}));
    // The first item sits at the top of the list: its title is the highest on the screen.
    eng::Node* first = driver.findByText(manager->taskTable.get("7").asDictionary().get("title").asString());
    eng::Node* open = driver.findByText(manager->taskTable.get("2").asDictionary().get("title").asString());
    ASSERT_TRUE(first && open);
    // World y grows upwards, so the larger y is the higher title.
    EXPECT_GT(eng::SceneDriver::worldCenter(*first).y, eng::SceneDriver::worldCenter(*open).y);
    int collectable = 0, locked = 0;
    // Both button pictures feed the same two counters, so what counts is whether an item is
    // enabled, not which picture it has: 7 and 12 give 2 collectable, 2 and 30 give 2 locked.
    for (eng::Node* node : driver.findAllByPicture("task_finish.png")) {
        if (auto* item = dynamic_cast<eng::MenuItem*>(node)) item->isEnabled() ? ++collectable : ++locked;
    }
    for (eng::Node* node : driver.findAllByPicture("task_finish_1.png")) {
        if (auto* item = dynamic_cast<eng::MenuItem*>(node)) item->isEnabled() ? ++collectable : ++locked;
    }
    EXPECT_EQ(collectable, 2);
    EXPECT_EQ(locked, 2);
}

TEST_F(TasksTest, CollectingPaysShowsThePopUpSavesAtOnceAndTakesTheTaskOffTheList) {
    TaskLayer* list = openTasks({{7, "1"}, {2, "0"}});
    ASSERT_TRUE(list);
    const int before = player->gold;
    ASSERT_TRUE(tapPicture("task_finish.png"));
    EXPECT_EQ(player->_TaskDic.get("7").asString(), "-1");
    EXPECT_EQ(player->gold, before + gold(7));
    EXPECT_EQ(list->items(), (std::vector<int>{2, TaskLayer::kSpacer}));
    EXPECT_TRUE(driver.findByText("Congratulations!"));
    EXPECT_TRUE(driver.findByText(std::to_string(gold(7)) + " gold coins received!"));
    {
        // Saved: a player read back from the store has the gold and the paid task.
        Player reread(eng::KeyValueStore::instance());
        EXPECT_EQ(reread.gold, before + gold(7));
        EXPECT_EQ(reread._TaskDic.get("7").asString(), "-1");
    }

    // The pop-up holds the screen: the close button beneath it does nothing.
    driver.stepSeconds(0.5);
    // The tap itself reports success even though the button does not answer, so the proof is the
    // pop-up still being there on the next line.
    ASSERT_TRUE(tapPicture("button_close.png"));
    EXPECT_TRUE(driver.findByText("Congratulations!"));
    ASSERT_TRUE(tapPicture("button_gotta.png"));
    EXPECT_FALSE(driver.findByText("Congratulations!"));
    // Checked again after closing, because the reward must be paid once: by the collecting tap and
    // not by the pop-up's button.
    EXPECT_EQ(player->gold, before + gold(7));
}

TEST_F(TasksTest, LeavingWithoutCollectingKeepsTheTaskWaitingAndGoesHome) {
    ASSERT_TRUE(openTasks({{23, "1"}}));
    ASSERT_TRUE(tapPicture("button_close.png"));
    // The scene change takes effect as frames run, so they are stepped before the running scene is
    // read.
    driver.stepFrames(2);
    EXPECT_EQ(player->_TaskDic.get("23").asString(), "1");
    eng::Scene* running = eng::Director::instance().runningScene();
    ASSERT_TRUE(running);
    bool home = false;
    for (const eng::RefPtr<eng::Node>& child : running->children()) home = home || dynamic_cast<MainLayer*>(child.get());
    EXPECT_TRUE(home);
}

}  // namespace
