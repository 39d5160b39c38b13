// Event triggers: conditions against the player, the priority walk, the trigger table read from
// fixture databases written with the game's own cipher and SQLite, overlay events, menu switching,
// the attribute-change rows, and the trigger source that the triggerdb tool reads.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EventCondition.h"
#include "EventLayer.h"
#include "GameManager.h"
#include "KivStatic.h"
#include "Rc4Base64.h"
#include "Settings.h"
#include "TestGuard.h"
#include "TriggerDatabase.h"
#include "eng/Assets.h"
#include "eng/DigitLabel.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"
#include "eng/Menu.h"
#include "eng/PropertyList.h"
#include "eng/Scene.h"
#include "eng/SceneDriver.h"
#include "eng/Sprite.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::pair<std::string, std::string>>;  // event ID, plain condition

// Gives each test a folder of its own, where fixture files are written and where the engine looks
// for assets, and a player put back to a known state. The tests write an enciphered trigger table
// there, shape the player through the shared GameManager, then ask that manager which event fires,
// so the table passes through the same reading and deciphering the game uses. The manager and its
// player outlive a single test, so whatever a test leaves in them has to be undone by the reset in
// SetUp.
class EventTriggerTest : public ::testing::Test {
protected:
    // The folder must be known before it becomes the search path, and the settings are reloaded so
    // that the event key matches the environment as it stands now. The player is reset last, since
    // it is reached through the shared manager.
    void SetUp() override {
        folder_ = guard_.folder();
        eng::Assets::instance().setSearchPaths({folder_.string()});
        Settings::instance().reload();
        manager = GameManager::sharedGameManager();
        resetPlayer(*manager->player);
    }

    // The first day of the first game year, nothing seen, every value 0.
    static void resetPlayer(Player& p) {
        // Game years are counted from 2046 as year 1: the condition cases below match "1,2|n|n" in
        // 2047, which is year 2, and not in 2048, which is year 3.
        p.years = 2046;
        p.months = 1;
        p.days = 1;
        p.gold = 0;
        p.nowSubjectID = 0;
        p.eventArray.clear();
        p.dataDict.clear();
        p.classDic.clear();
        p.monthChangeDict.clear();
        p.opinionDict.clear();
        // Every relationship starts as the text "0", not as a missing entry, so a case that sets
        // one of them is compared against five known zeros.
        for (const char* key : {"girl1Feel", "girl2Feel", "girl3Feel", "boy1Feel", "boy2Feel", "boy3Feel"}) {
            p.opinionDict.set(key, "0");
        }
        for (const char* key : {"brains", "sin", "glamour"}) p.dataDict.set(key, "0");
    }

    // The default key is evaluated at each call, not once, so a call made after the settings were
    // reloaded enciphers with the key then in force. The file gets the name the manager looks for,
    // and a later call replaces the earlier table.
    void writeTriggers(const Rows& rows, const std::string& key = Settings::instance().eventKey()) {
        std::vector<TriggerDatabase::Row> table;
        // The last member is the source line of a trigger. These rows come from no source text, so
        // it is 0.
        for (const auto& [event, condition] : rows) table.push_back({event, condition, 0});
        std::string fault;
        // A failed ASSERT returns from this helper but not from the test that called it. The test
        // goes on with whatever table was there before, so look at this failure first when several
        // appear together.
        ASSERT_TRUE(TriggerDatabase::write(table, key, (folder_ / "database.sqlite").string(), fault)) << fault;
    }

    // Copies a small real picture under each name, so sprites show the names they were given.
    void providePictures(const std::vector<std::string>& names) {
        // All the copies hold the same image, so tests tell sprites apart by picture name and
        // never by what is drawn.
        for (const std::string& name : names) {
            fs::copy_file(fs::path(HEARTH_SPRITE_DATA) / "picture.png", folder_ / name,
                          fs::copy_options::overwrite_existing);
        }
    }

    // Not owned: it points to the shared manager and is set in SetUp.
    GameManager* manager = nullptr;
    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    fs::path folder_;
};

// ---------------------------------------------------------------- conditions

struct ConditionCase {
    // The plain JSON text of a condition; writeTriggers enciphers it on its way into the database.
    const char* condition;
    // Applied to a freshly reset player, so it sets just the values the case is about.
    std::function<void(Player&)> setup;
    const char* scene;  // null: the caller names no scene
    bool fires;
};

// Each case becomes a table of one row, event 301, so the answer can be only 301 when the
// condition holds or 0 when it does not, with no other candidate to hide a mistake.
TEST_F(EventTriggerTest, ConditionsHoldExactlyAsTheRulesSay) {
    auto nothing = [](Player&) {};
    // Returns a second lambda that runs later, in the case loop, after this one has returned. The
    // captures must therefore be copies; capturing the parameters by reference would leave them
    // dangling.
    auto date = [](int years, int months, int days) {
        return [=](Player& p) {
            p.years = years;
            p.months = months;
            p.days = days;
        };
    };
    // Relationships are stored as text. In the conditions, ID 4 reads boy1Feel: the cases with
    // "num" 20 hold at opinions(20, 0) and fail at opinions(19, 0).
    auto opinions = [](int boy1, int girl1) {
        return [=](Player& p) {
            p.opinionDict.set("boy1Feel", std::to_string(boy1));
            p.opinionDict.set("girl1Feel", std::to_string(girl1));
        };
    };
    // Copies just the pointers, which is enough because the cases pass string literals; a
    // temporary string's c_str() would be gone by the time the setup runs.
    auto attribute = [](const char* key, const char* value) {
        return [=](Player& p) { p.dataDict.set(key, value); };
    };
    // An entry holds the subject ID and the periods spent on it, both as text. Here item 5 belongs
    // to subject 2, so a "subject_num" test with ID 2 and num 3 holds for periodsOnItem5("3") and
    // fails for "4". With no entry at all the count is 0, which satisfies num 0.
    auto periodsOnItem5 = [](const char* periods) {
        return [=](Player& p) { p.classDic.set("5", eng::Value::Array{eng::Value("2"), eng::Value(periods)}); };
    };
    auto seen = [](std::vector<std::string> ids) { return [=](Player& p) { p.eventArray = ids; }; };
    auto gold = [](int g) { return [=](Player& p) { p.gold = g; }; };

    // A condition fires when the tests that held are exactly as many as the tests it asked for.
    // With gold 0, {"date":["n|n|n","n|1|n"],"money":5} asks for two and gets two from the dates,
    // so it fires; the same dates alone ask for one and get two, so they do not. A member of the
    // wrong shape adds to what is asked and nothing to what held: {"scene":["main"],"money":"10"}
    // asks for two and gets one. That is why most of those cases carry a scene that does hold.
    const ConditionCase cases[] = {
        // Nothing to test, or nothing that parses: never.
        {"{}", nothing, "main", false},
        {R"({"scene":["main"])", nothing, "main", false},
        {R"({"scene":["main"]} trailing)", nothing, "main", false},
        {R"(["scene","main"])", nothing, "main", false},
        {"", nothing, "main", false},
        {R"(/* the home screen */ {"scene":["main"]})", nothing, "main", true},
        // Scene names, and a caller without one ignoring them.
        {R"({"scene":["execute","main"]})", nothing, "main", true},
        {R"({"scene":["execute"]})", nothing, "main", false},
        {R"({"scene":["main"]})", nothing, nullptr, false},
        {R"({"scene":["execute"],"money":10})", gold(10), nullptr, true},
        {R"({"scene":["execute"],"money":10})", gold(10), "main", false},
        // Dates: "n" matches anything, lists, decimal text compared as text.
        {R"({"date":["n|3|1"]})", date(2048, 3, 1), nullptr, true},
        {R"({"date":["n|3|1"]})", date(2048, 3, 2), nullptr, false},
        {R"({"date":["1,2|n|n"]})", date(2047, 12, 30), nullptr, true},
        {R"({"date":["1,2|n|n"]})", date(2048, 1, 1), nullptr, false},
        {R"({"date":["n|03|1"]})", date(2046, 3, 1), nullptr, false},
        {R"({"date":["n|3"]})", date(2046, 3, 1), nullptr, false},
        // Totals, not per key: two matching dates make up for one failing test, and alone are one too many.
        {R"({"date":["n|n|n","n|1|n"],"money":5})", gold(0), nullptr, true},
        {R"({"date":["n|n|n","n|1|n"]})", nothing, nullptr, false},
        {R"({"date":["2|n|n","n|1|n"]})", nothing, nullptr, true},
        // Events seen.
        {R"({"task":["101|102"]})", seen({"102"}), nullptr, true},
        {R"({"task":["101|102","114"]})", seen({"102"}), nullptr, false},
        {R"({"task":["101|102"]})", nothing, nullptr, false},
        {R"({"else":["101","102"]})", seen({"114"}), nullptr, true},
        {R"({"else":["101","102"]})", seen({"102"}), nullptr, false},
        {R"({"only":1})", nothing, nullptr, true},
        {R"({"only":1})", seen({"301"}), nullptr, false},
        // The highest relationship: ties hold for both, all zero never.
        {R"({"opinion_top":4})", nothing, nullptr, false},
        {R"({"opinion_top":4})", opinions(30, 30), nullptr, true},
        {R"({"opinion_top":7})", opinions(30, 30), nullptr, true},
        {R"({"opinion_top":4})", opinions(30, 31), nullptr, false},
        // Relationship bounds: negative is an upper limit, 0 never holds.
        {R"({"opinion_num":[{"ID":4,"num":-10}]})", opinions(10, 0), nullptr, true},
        {R"({"opinion_num":[{"ID":4,"num":-10}]})", opinions(11, 0), nullptr, false},
        {R"({"opinion_num":[{"ID":4,"num":20}]})", opinions(20, 0), nullptr, true},
        {R"({"opinion_num":[{"ID":4,"num":20}]})", opinions(19, 0), nullptr, false},
        {R"({"opinion_num":[{"ID":4,"num":0}]})", opinions(0, 0), nullptr, false},
        {R"({"opinion_num":[{"ID":4,"num":0}]})", opinions(50, 0), nullptr, false},
        // Attributes: 0 means at most 0; stored fractions count by their integer part.
        {R"({"attribute":{"sin":0}})", nothing, nullptr, true},
        {R"({"attribute":{"sin":0}})", attribute("sin", "1"), nullptr, false},
        {R"({"attribute":{"sin":0}})", attribute("sin", "-1"), nullptr, true},
        {R"({"attribute":{"sin":-5}})", attribute("sin", "5.9"), nullptr, true},
        {R"({"attribute":{"brains":50}})", attribute("brains", "50.7"), nullptr, true},
        {R"({"attribute":{"brains":50}})", attribute("brains", "49.9"), nullptr, false},
        {R"({"attribute":{"brains":50,"sin":0}})", attribute("brains", "50"), nullptr, true},
        {R"({"attribute":{"brains":50,"sin":0}})", attribute("sin", "3"), nullptr, false},
        // Periods spent on a subject: exactly.
        {R"({"subject_num":[{"ID":2,"num":3}]})", periodsOnItem5("3"), nullptr, true},
        {R"({"subject_num":[{"ID":2,"num":3}]})", periodsOnItem5("4"), nullptr, false},
        {R"({"subject_num":[{"ID":2,"num":0}]})", nothing, nullptr, true},
        // Gold and the subject of the day.
        {R"({"money":100})", gold(100), nullptr, true},
        {R"({"money":100})", gold(99), nullptr, false},
        {R"({"subject_id":5})", [](Player& p) { p.nowSubjectID = 5; }, nullptr, true},
        {R"({"subject_id":5})", nothing, nullptr, false},
        // Wrong shapes count as required and unsatisfied, and never throw.
        {R"({"scene":"main"})", nothing, "main", false},
        {R"({"opinion_num":[{"ID":"4","num":-10}]})", nothing, nullptr, false},
        {R"({"opinion_num":{"ID":4,"num":-10}})", nothing, nullptr, false},
        {R"({"scene":["main"],"opinion_num":[3]})", nothing, "main", false},
        {R"({"scene":["main"],"subject_num":[{"ID":2}]})", nothing, "main", false},
        {R"({"scene":["main"],"subject_num":[{"ID":19,"num":0}]})", nothing, "main", false},
        {R"({"scene":["main"],"attribute":5})", nothing, "main", false},
        {R"({"scene":["main"],"attribute":{"sin":"0"}})", nothing, "main", false},
        {R"({"scene":["main"],"task":101})", seen({"101"}), "main", false},
        {R"({"scene":["main"],"task":[101]})", seen({"101"}), "main", false},
        {R"({"scene":["main"],"else":"101"})", nothing, "main", false},
        {R"({"scene":["main"],"money":"10"})", gold(50), "main", false},
        {R"({"scene":["main"],"opinion_top":"4"})", opinions(30, 0), "main", false},
        {R"({"scene":["main"],"opinion_top":3})", opinions(30, 0), "main", false},
        {R"({"scene":["main"],"subject_id":[5]})", nothing, "main", false},
        {R"({"scene":["main"],"date":"n|n|n"})", nothing, "main", false},
        // Empty values are no tests; unknown keys are ignored.
        {R"({"scene":["main"],"task":[],"attribute":{},"only":null,"note":"x"})", nothing, "main", true},
    };
    // The player is shared by all the cases, so it is reset before each setup; otherwise gold or
    // seen events from one case would decide the next.
    for (const ConditionCase& c : cases) {
        resetPlayer(*manager->player);
        c.setup(*manager->player);
        writeTriggers({{"301", c.condition}});
        // Neither possible answer, so if the check throws before assigning, the comparison below
        // fails as well and prints the condition at fault.
        int chosen = -1;
        EXPECT_NO_THROW(chosen = manager->checkOneEvent(c.scene));
        EXPECT_EQ(chosen, c.fires ? 301 : 0)
            << c.condition << " with scene " << (c.scene ? c.scene : "(none)");
    }
}

// These results fit a walk in table order that keeps one candidate and replaces it when the later
// priority is smaller or when the kept one is 0; a missing priority counts as 0. So 5 then 3 gives
// 202 and 3 then 5 keeps 201, while 0 then 3 also gives 202, although 0 then loses to a larger
// number. Changing the comparison to a plain minimum would break the third and fifth cases.
TEST_F(EventTriggerTest, PriorityWalkPicksTheRightCandidate) {
    struct Case {
        const char* first;
        const char* second;
        int chosen;
    } cases[] = {
        {R"(,"priority":5)", R"(,"priority":3)", 202},
        {R"(,"priority":3)", R"(,"priority":0)", 202},
        {R"(,"priority":0)", R"(,"priority":3)", 202},
        {R"(,"priority":3)", R"(,"priority":5)", 201},
        {"", R"(,"priority":7)", 202},
        {R"(,"priority":2)", "", 202},
    };
    for (const Case& c : cases) {
        // The raw string leaves the object open, and the priority text and closing brace are added
        // after it: the first case becomes {"scene":["main"],"priority":5}. With an empty addition
        // the brace alone completes it.
        writeTriggers({{"201", std::string(R"({"scene":["main"])") + c.first + "}"},
                       {"202", std::string(R"({"scene":["main"])") + c.second + "}"}});
        EXPECT_EQ(manager->checkEventWithScene("main"), std::vector<std::string>{std::to_string(c.chosen)})
            << c.first << " then " << c.second;
    }
    // A failing condition is no candidate at all, whatever its priority.
    writeTriggers({{"201", R"({"scene":["main"],"priority":1})"}, {"202", R"({"scene":["map"],"priority":0})"}});
    EXPECT_EQ(manager->checkEventWithScene("main"), std::vector<std::string>{"201"});
    EXPECT_TRUE(manager->checkEventWithScene("execute").empty());
}

// ---------------------------------------------------------------- the trigger table

TEST_F(EventTriggerTest, TableIsReadInQueryOrderAndAfreshAtEveryCheck) {
    // The IDs are written in an order that is ascending neither as numbers nor as text, so a
    // reader that sorted them would be caught by the key comparison below.
    writeTriggers({{"61901", R"({"scene":["main"],"priority":4})"}, {"1402", R"({"scene":["celebrations"]})"}});
    manager->readEventDB();
    ASSERT_EQ(manager->eventConditionDict.keys(), (std::vector<std::string>{"61901", "1402"}));
    // The dictionary holds the conditions still enciphered; they are deciphered when a check needs
    // them. That is what lets a change of key take effect below without the file changing.
    EXPECT_EQ(rc4_base64_decrypt(Settings::instance().eventKey(), manager->eventConditionDict.get("61901").asString()),
              R"({"scene":["main"],"priority":4})");
    EXPECT_EQ(manager->checkOneEvent("main"), 61901);

    // A new table replaces the old one at the next check.
    writeTriggers({{"1402", R"({"scene":["main"]})"}});
    EXPECT_EQ(manager->checkOneEvent("main"), 1402);
    EXPECT_EQ(manager->eventConditionDict.keys(), std::vector<std::string>{"1402"});

    // Conditions are deciphered under the key in force: written under another, they never fire.
    setenv("HEARTH_EVENT_KEY", "another key of thirty-two chars!", 1);
    // The variable alone changes nothing here until the settings are reloaded. The next check
    // meets rows written under the earlier key, and a condition that does not decipher to valid
    // JSON counts as one that never holds.
    Settings::instance().reload();
    EXPECT_EQ(manager->checkOneEvent("main"), 0);
    // The same row again, now enciphered under the new key through the default argument of
    // writeTriggers, which shows that the key alone was what kept the event from firing.
    writeTriggers({{"1402", R"({"scene":["main"]})"}});
    EXPECT_EQ(manager->checkOneEvent("main"), 1402);
}

// Clearing the dictionary is the probe: if a check read the unchanged file again, event 301 would
// come back and the second expectation would fail.
TEST_F(EventTriggerTest, TableIsHeldInMemoryUntilItsFileChanges) {
    writeTriggers({{"301", R"({"scene":["main"]})"}});
    ASSERT_EQ(manager->checkOneEvent("main"), 301);
    // Emptied in memory, the table is not read again while the file is the same one...
    manager->eventConditionDict.clear();
    EXPECT_EQ(manager->checkOneEvent("main"), 0);
    // ...and is as soon as the file is replaced, even by the same rows.
    writeTriggers({{"301", R"({"scene":["main"]})"}});
    EXPECT_EQ(manager->checkOneEvent("main"), 301);
}

// The table is read at every check: a missing or damaged database is told once per cause, on
// standard error, however many checks follow.
TEST_F(EventTriggerTest, UnreadableDatabaseGivesItsTwoMessagesOnceAndNoEvents) {
    // A good table is loaded first, so the checks after the removal also show that rows held in
    // memory are dropped when their file is gone.
    writeTriggers({{"301", R"({"scene":["main"]})"}});
    ASSERT_EQ(manager->checkOneEvent("main"), 301);
    fs::remove(folder_ / "database.sqlite");

    eng::LogCapture logs;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int chosen = 0;
    // Fifty checks stand for a game that asks again and again. The exact comparisons below then
    // prove that each message came once, since a second copy would lengthen the captured text or
    // the list of lines.
    for (int check = 0; check < 50; ++check) chosen += manager->checkOneEvent("main");
    // Both captures end before any expectation runs, because a failure report printed meanwhile
    // would be swallowed into the captured output.
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(chosen, 0);
    EXPECT_TRUE(manager->eventConditionDict.empty());
    EXPECT_EQ(err, " Open the database database.sqlite failed\n");
    EXPECT_EQ(out, "");
    // 14 is SQLite's code for a file it cannot open, and the English part is SQLite's own message
    // for that code.
    EXPECT_EQ(logs.lines(), std::vector<std::string>{"打开数据库失败，错误码:14 ，错误原因:unable to open database file\n"});

    // A file that is no database opens but yields no rows: one warning names it, and nothing breaks.
    logs.clear();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the first check. SQLite does not look at the header when it opens a file but at the first
    // read, which is why this fault shows up later than a missing file does.
    std::ofstream(folder_ / "database.sqlite") << "not a database at all";
    for (int check = 0; check < 50; ++check) EXPECT_EQ(manager->checkOneEvent("main"), 0);
    EXPECT_TRUE(manager->eventConditionDict.empty());
    EXPECT_EQ(logs.count("database.sqlite cannot be read (file is not a database)"), 1);
    EXPECT_EQ(logs.levelOf("database.sqlite cannot be read"), eng::LogLevel::Warning);
}

// Recording an event as seen is what stops an "only" trigger, and addEvent does the recording. The
// second event has no such member and must still fire at the end.
TEST_F(EventTriggerTest, OnlyEventFiresOnceThroughAddEvent) {
    writeTriggers({{"301", R"({"scene":["main"],"only":true})"}, {"302", R"({"scene":["execute"]})"}});
    auto scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene);
    eng::Director::instance().step(0);

    ASSERT_EQ(manager->checkOneEvent("main"), 301);
    // Both forms of addEvent are used on the same event. Each adds a layer of its own, but the ID
    // enters the player's seen list once; the 7 becomes the z-order of the first layer.
    manager->addEvent(scene.get(), 301, 7);
    manager->addEvent(scene.get(), 301, nullptr, 8);
    EXPECT_EQ(manager->player->eventArray, std::vector<std::string>{"301"});
    ASSERT_EQ(scene->childCount(), 2u);
    for (const auto& child : scene->children()) {
        auto* layer = dynamic_cast<EventLayer*>(child.get());
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->eventID(), 301);
        EXPECT_FALSE(layer->isWholeScreen());
    }
    EXPECT_EQ(scene->children()[0]->zOrder(), 7);
    EXPECT_EQ(manager->checkOneEvent("main"), 0);
    EXPECT_EQ(manager->checkOneEvent("execute"), 302);
}

TEST_F(EventTriggerTest, ADamagedSavesYearIsReadIntoRangeAndDateTestsStayDefined) {
    // Event 401 has the smaller priority and wins whenever its year test holds. An answer of 402
    // therefore means that the year was judged not to be the first game year, while month and day
    // still matched.
    writeTriggers({{"401", R"({"date":["1|n|n"],"priority":1})"}, {"402", R"({"date":["n|1|1"],"priority":2})"}});
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating it directly would not give an int constant. The suffix _1 belongs to profile 1,
    // which is loaded below.
    store.setInt("years_1", -2147483647 - 1);
    store.setInt("months_1", 1);
    store.setInt("days_1", 1);
    store.setInt("age_1", 2147483647);
    Player& player = *manager->player;
    {
        eng::LogCapture log;
        player.loadModelProfile(1);
        EXPECT_TRUE(log.contains("years_1 = -2147483648 is out of range; read as 0")) << testing::PrintToString(log.lines());
        EXPECT_TRUE(log.contains("age_1 = 2147483647 is out of range"));
    }
    EXPECT_EQ(player.years, 0);
    EXPECT_EQ(player.months, 1);
    EXPECT_EQ(manager->checkOneEvent(nullptr), 402);
    // Even a year that never went through the reader gives a defined game year.
    player.years = -2147483647 - 1;
    EXPECT_EQ(manager->checkOneEvent(nullptr), 402);
    player.years = 2046;
    EXPECT_EQ(manager->checkOneEvent(nullptr), 401);
}

// ---------------------------------------------------------------- event hosts

TEST_F(EventTriggerTest, ToggleMenuTouchSwitchesOnlyDirectChildMenus) {
    auto host = eng::Node::create();
    auto first = eng::Menu::create();
    auto second = eng::Menu::create();
    auto holder = eng::Node::create();
    auto nested = eng::Menu::create();
    host->addChild(first);
    host->addChild(holder);
    host->addChild(second);
    holder->addChild(nested);

    manager->toggleMenuTouchFrom(host.get(), false);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_FALSE(second->isEnabled());
    EXPECT_TRUE(nested->isEnabled());
    manager->toggleMenuTouchFrom(host.get(), true);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(second->isEnabled());
    manager->toggleMenuTouchFrom(nullptr, false);
}

// The order of this dictionary becomes the order of the rows, whatever the order of the reward:
// the reward below names brains before tired, yet tired gets the first row.
TEST_F(EventTriggerTest, ChangeRowsFollowTheFileOrderAndRiseAway) {
    eng::Dictionary names;
    for (const char* key : {"tired", "glamour", "brains", "goldChange", "sin"}) names.set(key, key);
    ASSERT_TRUE(eng::PropertyList::writeFile(names, (folder_ / "AttributeName.plist").string()));
    providePictures({"blank.png", "number_stadd.png", "number_streduce.png", "att14_1.png", "att2_2.png",
                     "att11_1.png", "att15_2.png"});
    auto scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene);
    eng::Director::instance().step(0);
    Player& p = *manager->player;
    // The month's change and the attribute itself start at different values so the two can be told
    // apart: after a reward of -3 the change goes from 10 to 7 and the attribute stays at 40.
    p.monthChangeDict.set("brains", "10");
    p.dataDict.set("brains", "40");

    struct Row {
        std::string digits, digitPicture, icon;
    };
    // Reads the rows back from the node tree. Each child of the parent is one row, and its own
    // children are either the digit label or the icon, told apart by type, so their order does not
    // matter.
    auto rowsOn = [](eng::Node& parent) {
        std::vector<Row> rows;
        for (const auto& child : parent.children()) {
            EXPECT_EQ(child->pictureName(), "blank.png");
            EXPECT_EQ(child->zOrder(), 4);
            Row row;
            for (const auto& part : child->children()) {
                if (auto* digits = dynamic_cast<eng::DigitLabel*>(part.get())) {
                    row.digits = digits->text();
                    row.digitPicture = digits->pictureName();
                } else {
                    row.icon = part->pictureName();
                }
            }
            rows.push_back(row);
        }
        return rows;
    };

    // No gold row without the flag, no row for 0 or empty, "tired" in the swapped digit style.
    eng::Dictionary reward{{"brains", "-3"}, {"tired", "5"}, {"goldChange", "-20"}, {"glamour", "0"}, {"sin", ""}};
    auto home = eng::Node::create();
    scene->addChild(home);
    auto actions = manager->getAction(reward, home.get(), false);
    EXPECT_EQ(actions.size(), 2u);
    std::vector<Row> rows = rowsOn(*home);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].digits, "5");
    EXPECT_EQ(rows[0].digitPicture, "number_streduce.png");
    EXPECT_EQ(rows[0].icon, "att14_1.png");
    EXPECT_EQ(rows[1].digits, "3");
    EXPECT_EQ(rows[1].digitPicture, "number_streduce.png");
    EXPECT_EQ(rows[1].icon, "att2_2.png");
    EXPECT_EQ(home->children()[0]->position(), KivStatic::spr(180, 164));
    EXPECT_EQ(home->children()[1]->position(), KivStatic::spr(180, 212));
    EXPECT_EQ(p.monthChangeDict.get("brains").asString(), "7");
    EXPECT_EQ(p.monthChangeDict.get("tired").asString(), "5");
    // A gold change that is not shown is not recorded in the month's changes either.
    EXPECT_FALSE(p.monthChangeDict.contains("goldChange"));
    EXPECT_FALSE(p.monthChangeDict.contains("glamour"));
    EXPECT_EQ(p.dataDict.get("brains").asString(), "40");

    // With the flag the gold row comes too; rising values use the rising digits.
    auto event = eng::Node::create();
    scene->addChild(event);
    manager->getAction(eng::Dictionary{{"goldChange", "-20"}, {"sin", "2"}}, event.get(), true);
    rows = rowsOn(*event);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].digits, "20");
    EXPECT_EQ(rows[0].digitPicture, "number_streduce.png");
    EXPECT_EQ(rows[0].icon, "att15_2.png");
    EXPECT_EQ(rows[1].digits, "2");
    EXPECT_EQ(rows[1].digitPicture, "number_stadd.png");
    EXPECT_EQ(rows[1].icon, "att11_1.png");
    EXPECT_EQ(p.monthChangeDict.get("goldChange").asString(), "-20");

    // Each row stays 0.1 n + 1.4 s, rising 96 points in its last 0.1 s, then leaves its parent.
    eng::SceneDriver driver;
    // Rows count from n = 0. The first rises from 1.3 s to 1.4 s, so at 1.35 s it is halfway, 48
    // of its 96 points up, while the second does not move before 1.4 s. At 1.45 s the first is
    // gone, and at 1.55 s the second, along with the rows on the other node, which began at the
    // same time.
    driver.stepSeconds(1.35);
    ASSERT_EQ(event->childCount(), 2u);
    EXPECT_NEAR(event->children()[0]->position().y, KivStatic::spr(180, 164).y + 48, 0.01);
    EXPECT_EQ(event->children()[1]->position(), KivStatic::spr(180, 212));
    EXPECT_EQ(event->children()[0]->scale(), 1.0f);
    EXPECT_EQ(event->children()[0]->opacity(), 255);
    driver.stepSeconds(0.1);
    EXPECT_EQ(event->childCount(), 1u);
    driver.stepSeconds(0.1);
    EXPECT_EQ(event->childCount(), 0u);
    EXPECT_EQ(home->childCount(), 0u);
}

// ---------------------------------------------------------------- the trigger source

TEST_F(EventTriggerTest, TriggerSourceFaultsNameTheirLine) {
    struct Case {
        const char* source;
        const char* fault;  // the start of the expected fault
    } cases[] = {
        {"[\n  {\"event\": \"1402\", \"condition\": {\"scene\": [\"main\"]}},\n  {\"event\": \"1411\",\n", "triggers.json:4: not valid JSON"},
        {"{\"event\": \"1402\"}", "triggers.json:1: the triggers must be a JSON array"},
        {"[\n  {\"event\": \"1402\", \"condition\": {}},\n  5\n]", "triggers.json:3: a trigger must be an object"},
        {"[\n\n  {\"event\": 1402, \"condition\": {}}\n]", "triggers.json:3: \"event\" must be an event ID"},
        {"[\n  {\"event\": \"01402\", \"condition\": {}}\n]", "triggers.json:2: \"event\" must be an event ID"},
        {"[\n  {\"event\": \"1402\", \"condition\": [\"main\"]}\n]", "triggers.json:2: the \"condition\" of event 1402"},
        {"[\n  {\"event\": \"1402\"}\n]", "triggers.json:2: the \"condition\" of event 1402"},
        {"[\n  {\"event\": \"1402\", \"condition\": {}, \"note\": 1}\n]", "triggers.json:2: unknown member \"note\""},
        {"[\n  {\"event\": \"1402\", \"condition\": {}},\n  {\"event\": \"1402\", \"condition\": {}}\n]",
         "triggers.json:3: event 1402 is listed twice (first at line 2)"},
        {"[\n  {\"event\": \"1402\", \"condition\": {\"only\": 1, \"only\": 2}}\n]", "triggers.json:2: not valid JSON"},
        {"[] []", "triggers.json:1: not valid JSON"},
    };
    for (const Case& c : cases) {
        // Starts with a leftover row, so the test also shows that a failed parse empties the
        // output instead of leaving old or half-read triggers in it.
        std::vector<TriggerDatabase::Row> rows{{"9", "{}", 1}};
        std::string fault;
        EXPECT_FALSE(TriggerDatabase::parseSource(c.source, "triggers.json", rows, fault)) << c.source;
        // rfind with position 0 can match only at the very start, so this tests for a prefix and
        // leaves the rest of the message free to change.
        EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << fault;
        EXPECT_TRUE(rows.empty());
    }
}

TEST_F(EventTriggerTest, TriggerSourceBecomesTheDatabaseTheGameReads) {
    const char* source =
        "// the festival's celebrations\n"
        "[\n"
        "  {\"event\": \"1815\", \"condition\": {\"scene\": [\"celebrations\"], \"priority\": 2}},\n"
        "  {\"event\": \"1402\",\n"
        "   \"condition\": {\"scene\": [\"celebrations\"],\n"
        "                 \"date\": [\"n|10|1\"]}}\n"
        "]\n";
    std::vector<TriggerDatabase::Row> rows;
    std::string fault;
    ASSERT_TRUE(TriggerDatabase::parseSource(source, "triggers.json", rows, fault)) << fault;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].event, "1815");
    // The condition is written anew and not copied: members come out sorted by name and without
    // spaces, so "priority" now stands before "scene".
    EXPECT_EQ(rows[0].condition, R"({"priority":2,"scene":["celebrations"]})");
    EXPECT_EQ(rows[0].line, 3);
    EXPECT_EQ(rows[1].condition, R"({"date":["n|10|1"],"scene":["celebrations"]})");
    EXPECT_EQ(rows[1].line, 4);

    const fs::path target = folder_ / "database.sqlite";
    ASSERT_TRUE(TriggerDatabase::write(rows, Settings::instance().eventKey(), target.string(), fault)) << fault;
    // The table is built under this second name, and nothing of it may remain after a successful
    // write.
    EXPECT_FALSE(fs::exists(folder_ / "database.sqlite.part"));
    manager->player->months = 10;
    // The day is already 1 from the reset, so both events hold in month 10, and 1402, without a
    // priority, is preferred to 1815 with priority 2. In month 9 its date fails and 1815 is left.
    EXPECT_EQ(manager->checkOneEvent("celebrations"), 1402);
    manager->player->months = 9;
    EXPECT_EQ(manager->checkOneEvent("celebrations"), 1815);

    // A write that cannot finish leaves the database in place as it was.
    const auto before = fs::file_size(target);
    EXPECT_FALSE(TriggerDatabase::write(rows, "", target.string(), fault));
    // The folder "missing" does not exist, so the file cannot be created. The text checked next is
    // the fault of this call.
    EXPECT_FALSE(TriggerDatabase::write(rows, "key", (folder_ / "missing" / "database.sqlite").string(), fault));
    EXPECT_NE(fault.find("cannot create"), std::string::npos) << fault;
    EXPECT_EQ(fs::file_size(target), before);
    // An equal size alone would not prove the contents intact, so the old table is also put to use
    // once more.
    EXPECT_EQ(manager->checkOneEvent("celebrations"), 1815);
}

}  // namespace
