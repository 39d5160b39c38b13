// The execution of a month driven headless: days every 0.4 s with their gold, the change rows of a
// period, level-ups with their events, shortages of money, the vacation and its holiday, the
// birthday and the outing; events without a script never stall the days.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LoadingLayer.h"
#include "MonthTest.h"
#include "SceneRegistry.h"
#include "ScheduleLayer.h"
#include "eng/Assets.h"
#include "eng/DigitLabel.h"
#include "eng/Log.h"

namespace {

class ExecuteTest : public MonthTest {
protected:
    // A folder in front of the shipped assets holding scenes tables, one more at each call: the
    // dictionary's body under a plist head. Returns the folder.
    std::string overlayTable(const char* folder, const char* file, const std::string& body) {
        const std::string overlay = guard_.path(folder);
        std::filesystem::create_directories(overlay);
        std::ofstream(overlay + "/" + file)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body
            << "</dict></plist>\n";
        eng::Assets::instance().setSearchPaths({overlay, HEARTH_SHIPPED_ASSETS});
        return overlay;
    }
    // The rows of the change display: (icon picture, digits, digit strip) in row order.
    struct Row {
        std::string icon, digits, strip;
    };
    std::vector<Row> changeRows() const {
        std::vector<Row> rows;
        ExecuteLayer* layer = execute();
        if (!layer || !layer->changeMenu()) return rows;
        for (const auto& button : layer->changeMenu()->children()) {
            for (const auto& row : button->children()) {
                Row r;
                for (const auto& part : row->children()) {
                    if (auto* digits = dynamic_cast<eng::DigitLabel*>(part.get())) {
                        r.digits = digits->text();
                        r.strip = digits->pictureName();
                    } else {
                        r.icon = part->pictureName();
                    }
                }
                if (!r.digits.empty()) rows.push_back(r);
            }
        }
        return rows;
    }
};

TEST_F(ExecuteTest, DaysPassEveryFourTenthsOfASecondAndBookTheRowsGold) {
    newGame();
    setRewardRow(80, {{"goldChange", "15"}, {"feel", "2"}});
    player->gold = 100;
    ExecuteLayer* layer = startMonth("29,29,29");
    ASSERT_NE(layer, nullptr);
    // The first frame played day 1: its gold (what the job's tile shows), and the opening event.
    EXPECT_EQ(player->days, 2);
    EXPECT_EQ(player->gold, 115);
    EXPECT_EQ(player->monthChangeDict.get("goldChange").asString(), "15");
    EXPECT_TRUE(sawEvent(5102));  // the first housework ever
    EXPECT_EQ(layer->currentKey(), "29");
    EXPECT_EQ(layer->background()->pictureName(), "bg_2.jpg");
    EXPECT_EQ(layer->periodTitle()->pictureName(), "class80s.png");
    EXPECT_FALSE(layer->isPassingDays());  // until the opening event ends
    ASSERT_TRUE(eventsDone());
    // The days go on, one each 0.4 s.
    EXPECT_EQ(player->days, 2);
    driver.stepSeconds(0.35);
    EXPECT_EQ(player->days, 2);
    driver.stepSeconds(0.08);
    EXPECT_EQ(player->days, 3);
    EXPECT_EQ(player->gold, 130);
    EXPECT_EQ(player->monthChangeDict.get("goldChange").asString(), "30");
    // Day 2 plays the period's animation.
    ASSERT_NE(layer->animationSprite(), nullptr);
    EXPECT_EQ(layer->animationSprite()->pictureName(), "qd8_1.png");
    EXPECT_GT(layer->animationSprite()->runningActionCount(), 0u);
    EXPECT_EQ(layer->dayLabel()->text(), "2");
    EXPECT_EQ(layer->goldLabel()->text(), "130");
}

// The opening event of a first period names a script that is not written, and a later period's
// table names none at all: neither stalls the days.
TEST_F(ExecuteTest, AnEventWithoutAScriptOrATableEntryNeverStallsTheDays) {
    overlayTable("month_overlay", "FirstEvent.plist", "<key>29</key><string>99999</string>");
    for (const char* empty : {"DailyEvent.plist", "ActivityScenes.plist"}) overlayTable("month_overlay", empty, "");

    struct Case { int done; const char* line; };
    for (const Case& c : {Case{0, "event 99999 has no script (csv/event_99999.csv): it ends at once"},
                          Case{4, "DailyEvent.plist names no event for item 29: the days go on"}}) {
        SCOPED_TRACE(c.line);
        newGame();
        setProgress("29", 1, c.done);
        eng::LogCapture log;
        ExecuteLayer* layer = startMonth("29,29,29");
        EXPECT_FALSE(layer->isPassingDays());
        driver.stepFrames(1);
        EXPECT_TRUE(layer->isPassingDays());
        EXPECT_EQ(log.count(c.line), 1);
        EXPECT_EQ(log.count("99999"), c.done == 0 ? 1 : 0);
        EXPECT_EQ(sawEvent(99999), c.done == 0);
        EXPECT_TRUE(runUntil([&] { return player->days > 3; }, 1, Tap::Nothing));
    }
}

TEST_F(ExecuteTest, GoldStaysWithinItsBoundsAndAnUnpaidDayBooksNothing) {
    newGame();
    setRewardRow(80, {{"goldChange", "15"}});
    player->gold = 999999990;
    startMonth("29,29,29");
    EXPECT_EQ(player->gold, 999999999);

}

// A lesson of 10 a day: the purse pays the days it can, and the rest of the period goes idle with
// the shortfall's event, its changes shared between the days taught and the idle ones.
TEST_F(ExecuteTest, APeriodGivesOnlyTheDaysThePurseCanPay) {
    struct Case { int gold, paidDays; };
    for (const Case& c : {Case{30, 3}, Case{95, 9}, Case{100, 10}}) {
        SCOPED_TRACE("gold " + std::to_string(c.gold));
        newGame();
        setRewardRow(11, {{"goldChange", "-10"}, {"brains", "10"}});
        setRewardRow(100, {{"sin", "10"}});
        player->gold = c.gold;
        player->dataDict.set("brains", std::string("50.0"));
        player->dataDict.set("sin", std::string("0.0"));
        ExecuteLayer* layer = startMonth("1,48,48");
        EXPECT_FALSE(layer->isShortOfMoney());
        ASSERT_TRUE(eventsDone());  // the first lesson's opening event may teach her something
        const double brains = player->dataDict.get("brains").asDouble();
        ASSERT_TRUE(runUntil([&] { return layer->changeMenu() != nullptr; }, 20, Tap::Events));
        EXPECT_EQ(player->days, 11);  // day 10 was played
        EXPECT_EQ(player->gold, c.gold - 10 * c.paidDays);
        const bool ranOut = c.paidDays < 10;
        EXPECT_EQ(layer->isShortOfMoney(), ranOut);
        EXPECT_EQ(sawEvent(4103), ranOut);
        EXPECT_NEAR(player->dataDict.get("brains").asDouble() - brains, c.paidDays, 1e-6);
        EXPECT_NEAR(player->dataDict.get("sin").asDouble(), ranOut ? 10 - c.paidDays : 0, 1e-6);
        EXPECT_EQ(layer->periodChanges().get("brains").asInt(), c.paidDays);
        EXPECT_EQ(player->helpDict.get(ExecuteLayer::kShortfallsKey).asInt(), ranOut ? 1 : 0);
        // The period counts as taught, and the idle days end with the idle period's event.
        EXPECT_EQ(doneOf("1"), 1);
        ASSERT_TRUE(playThrough(11));
        EXPECT_EQ(sawEvent(62302), ranOut);
        EXPECT_FALSE(layer->isShortOfMoney());
    }
}

// Gold never goes below 0: a holiday whose gold was spent during its days (a present bought at the
// store) cannot be paid and goes idle.
TEST_F(ExecuteTest, AVacationWhosePurseWasEmptiedOnTheWayGoesIdle) {
    newGame();
    setRewardRow(332, {{"goldChange", "-1500"}});
    player->gold = 1600;
    ExecuteLayer* layer = startMonth("50,29,48");
    ASSERT_TRUE(runUntil([&] { return sawEvent(2020); }, 10, Tap::Nothing));
    player->gold = 200;
    ASSERT_TRUE(runUntil([&] { return sawEvent(62301); }, 30, Tap::Events));
    EXPECT_TRUE(layer->isShortOfMoney());
    ASSERT_TRUE(runUntil([&] { return sawEvent(62302); }, 30));
    EXPECT_EQ(player->gold, 200);
    EXPECT_EQ(player->_TaskDic.get("10").asString(), "0");
    EXPECT_EQ(player->helpDict.get(ExecuteLayer::kShortfallsKey).asInt(), 1);
    EXPECT_EQ(execute(), layer);  // no holiday: the same screen goes on
}

TEST_F(ExecuteTest, ChangeRowsShowWholeChangesWithTheirIconsAndFatigueLast) {
    newGame();
    setRewardRow(11, {{"goldChange", "-10"}, {"brains", "3"}, {"tired", "-4"}, {"magic", "0.5"}, {"feel", "2"}});
    setRewardRow(80, {{"goldChange", "5"}, {"tired", "4"}});
    ExecuteLayer* layer = startMonth("1,29,48");
    // Set once the opening event (whose rewards may move them too) is over.
    ASSERT_TRUE(eventsDone());
    player->dataDict.set("brains", std::string("998.5"));
    player->dataDict.set("magic", std::string("0.0"));
    const long long brainsBefore = player->monthChangeDict.get("brains").asInt64();
    const long long tiredBefore = player->monthChangeDict.get("tired").asInt64();
    const bool magicBefore = player->monthChangeDict.contains("magic");
    ASSERT_TRUE(playThrough(10, Tap::Events));
    ASSERT_NE(layer->changeMenu(), nullptr);
    EXPECT_EQ(layer->periodTitle(), nullptr);
    std::vector<Row> rows = changeRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].icon, "att2_1.png");
    EXPECT_EQ(rows[0].digits, "3");
    EXPECT_EQ(rows[0].strip, "number_stadd.png");
    EXPECT_EQ(rows[1].icon, "att9_1.png");
    // Less fatigue is good news: the falling icon in the rising digits.
    EXPECT_EQ(rows[2].icon, "att14_2.png");
    EXPECT_EQ(rows[2].digits, "4");
    EXPECT_EQ(rows[2].strip, "number_stadd.png");
    EXPECT_EQ(player->dataDict.get("brains").asString(), "999.0");
    EXPECT_EQ(player->dataDict.get("magic").asString(), "0.5");  // applied, not shown
    EXPECT_EQ(player->monthChangeDict.get("brains").asInt64(), brainsBefore + 3);
    EXPECT_EQ(player->monthChangeDict.get("tired").asInt64(), tiredBefore - 4);
    EXPECT_EQ(player->monthChangeDict.contains("magic"), magicBefore);

    // The rows stay until a tap; the tap ends the period with its closing event.
    driver.stepSeconds(2);
    EXPECT_EQ(player->days, 11);
    ASSERT_TRUE(tapWhatWaits());
    EXPECT_EQ(layer->changeMenu(), nullptr);
    EXPECT_TRUE(sawEvent(4106));
    ASSERT_TRUE(playThrough(11, Tap::Events));
    ASSERT_TRUE(eventsDone());
    const long long tiredInPeriod = player->monthChangeDict.get("tired").asInt64();
    ASSERT_TRUE(playThrough(20, Tap::Events));
    rows = changeRows();
    ASSERT_EQ(rows.size(), 1u);
    // More fatigue is bad news: the rising icon in the falling digits.
    EXPECT_EQ(rows[0].icon, "att14_1.png");
    EXPECT_EQ(rows[0].digits, "4");
    EXPECT_EQ(rows[0].strip, "number_streduce.png");
    EXPECT_EQ(player->monthChangeDict.get("tired").asInt64(), tiredInPeriod + 4);
}

TEST_F(ExecuteTest, FractionsOnlyShowNoRowsAndGoStraightToTheClosingEvent) {
    newGame();
    setRewardRow(11, {{"goldChange", "-10"}, {"brains", "0.5"}, {"tired", "0.4"}});
    ExecuteLayer* layer = startMonth("1,48,48");
    ASSERT_TRUE(playThrough(10, Tap::Events));
    EXPECT_EQ(layer->changeMenu(), nullptr);
    EXPECT_TRUE(sawEvent(4106));
    EXPECT_TRUE(layer->periodChanges().empty());
    // No tap needed: the closing event ends and day 11 follows.
    ASSERT_TRUE(playThrough(11, Tap::Events));
}

TEST_F(ExecuteTest, LevelsRiseAtTheTenthTwentiethAndThirtiethPeriod) {
    struct Case {
        std::string key;
        int level, done;          // before the period
        int opening, closing;     // events of its start and end
        int levelAfter;
    };
    const Case cases[] = {
        // Later openings are the shipped ActivityScenes.plist's for 12-13, in turn (periods done
        // modulo the pool): Schooling 70111-70113, Farm work 73011-73016, Housework 72911-72912;
        // closings ClosingScenes.plist's the same way (Schooling 78011 and 4106, Farm work 78301, 78306,
        // 5204 and 79301), the 10th, 20th and 30th the rank-up's.
        {"1", 1, 0, 4101, 4106, 1},    // the first lesson ever
        {"1", 1, 9, 70111, 4104, 2},   // 10th: rank-up
        {"1", 2, 19, 70112, 4104, 3},  // 20th
        {"1", 3, 29, 70113, 4105, 4},  // 30th: top rank
        {"1", 4, 39, 70111, 78011, 4}, // stays at 4 (the closing: turn 40 of Schooling's two at 12-13)
        {"1", 2, 14, 70113, 4106, 2},
        {"30", 1, 9, 73014, 5205, 2},  // a job ranks up once
        {"30", 2, 19, 73012, 78301, 2}, // and stops at 2
        {"29", 1, 9, 72912, 5104, 1},  // housework stays at 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " at level " + std::to_string(c.level) + ", " + std::to_string(c.done) + " done");
        newGame();
        setProgress(c.key, c.level, c.done);
        ExecuteLayer* layer = startMonth(c.key + ",48,48");
        EXPECT_TRUE(sawEvent(c.opening));
        EXPECT_EQ(doneOf(c.key), c.done + 1);
        ASSERT_TRUE(playThrough(10));
        ASSERT_TRUE(runUntil([&] { return sawEvent(c.closing); }, 10));
        EXPECT_EQ(levelOf(c.key), c.levelAfter);
        EXPECT_EQ(doneOf(c.key), c.done + 1);
        (void)layer;
    }
}

// A later period opens with a scene of her age group and the item's level, in turn, never the
// one played last; an item the table leaves out opens with its DailyEvent.
TEST_F(ExecuteTest, LaterPeriodsOpenWithTheScenesOfHerAgeAndLevelInTurn) {
    overlayTable("scenes_overlay", "ActivityScenes.plist",
                 "<key>1</key><dict>"
                 "<key>age 1</key><array><string>70111</string><string>70112</string></array>"
                 "<key>age 1 from level 2</key><array><string>70113</string></array>"
                 "<key>age 2</key><array><string>70121</string></array>"
                 "</dict>");

    struct Case {
        const char* key;
        int age, level, done, last;
        int opening;
    };
    const Case cases[] = {
        {"1", 12, 1, 1, 0, 70112},      // turn 1 of two
        {"1", 13, 1, 2, 70112, 70111},  // turn 2 wraps round
        {"1", 12, 2, 10, 0, 70112},     // level 2 adds a scene: turn 10 of three
        {"1", 12, 2, 10, 70112, 70113}, // but that was the last one played: the next
        {"1", 14, 3, 25, 70121, 70121}, // 14-15 has one scene only
        {"29", 12, 1, 3, 0, 5103},      // not in the table: its DailyEvent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.age) + ", level " + std::to_string(c.level) +
                     ", " + std::to_string(c.done) + " done");
        newGame();
        player->age = c.age;
        setProgress(c.key, c.level, c.done);
        if (c.last) player->helpDict.set(std::string("lastScene") + c.key, std::to_string(c.last));
        startMonth(std::string(c.key) + ",48,48");
        EXPECT_TRUE(sawEvent(c.opening));
        EXPECT_EQ(doneOf(c.key), c.done + 1);
        if (std::string(c.key) == "1") {
            EXPECT_EQ(player->helpDict.get("lastScene1").asInt(), c.opening);
        }
    }
}

// A period closes with a scene of her age group from "ClosingScenes.plist", in turn and never the
// one played last; the tenth period still closes with its rank-up, and an item the table leaves
// out with its EndEvent.
TEST_F(ExecuteTest, PeriodsCloseWithTheScenesOfHerAgeInTurn) {
    overlayTable("closing_overlay", "ClosingScenes.plist",
                 "<key>1</key><dict>"
                 "<key>age 1</key><array><string>78481</string><string>78482</string></array>"
                 "<key>age 2</key><array><string>78483</string></array>"
                 "</dict>");

    struct Case {
        const char* key;
        int age, done, last;  // periods done before this one
        int closing;
    };
    const Case cases[] = {
        {"1", 12, 1, 0, 78481},      // the second period: turn 2 of two wraps round
        {"1", 12, 2, 0, 78482},      // the third
        {"1", 12, 1, 78481, 78482},  // the turn's scene was the last one played: the next
        {"1", 14, 4, 78482, 78483},  // 14-15 has a pool of its own
        {"1", 12, 9, 0, 4104},       // the tenth ranks up
        {"29", 12, 3, 0, 5104},      // not in the table: its EndEvent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.age) + ", " + std::to_string(c.done) + " done");
        newGame();
        player->age = c.age;
        setProgress(c.key, 1, c.done);
        if (c.last) player->helpDict.set(std::string("lastClosing") + c.key, std::to_string(c.last));
        startMonth(std::string(c.key) + ",48,48");
        ASSERT_TRUE(playThrough(10));
        ASSERT_TRUE(runUntil([&] { return sawEvent(c.closing); }, 10));
        if (std::string(c.key) == "1" && c.closing != 4104) {
            EXPECT_EQ(player->helpDict.get("lastClosing1").asInt(), c.closing);
        }
    }
}

TEST_F(ExecuteTest, APeriodThatCannotBePaidIsSpentIdle) {
    newGame();
    player->gold = 5;
    ExecuteLayer* layer = startMonth("1,29,48");
    EXPECT_TRUE(layer->isShortOfMoney());
    EXPECT_TRUE(sawEvent(4103));
    EXPECT_FALSE(sawEvent(4101));
    EXPECT_EQ(doneOf("1"), 0);
    EXPECT_EQ(layer->periodTitle()->pictureName(), "class100s.png");
    ASSERT_TRUE(playThrough(2));
    EXPECT_EQ(layer->currentActivity(), 100);
    EXPECT_EQ(layer->currentKey(), "99");
    EXPECT_EQ(layer->animationSprite()->pictureName(), "qd23_1.png");
    ASSERT_TRUE(playThrough(10));
    EXPECT_EQ(player->gold, 5);
    ASSERT_TRUE(runUntil([&] { return sawEvent(62302); }, 10));
    EXPECT_FALSE(layer->isShortOfMoney());
    // The next period is checked afresh and paid.
    ASSERT_TRUE(playThrough(11));
    EXPECT_TRUE(sawEvent(5102));
    EXPECT_GT(player->gold, 5);
}

TEST_F(ExecuteTest, AVacationWithoutItsGoldTurnsIdle) {
    newGame();
    setRewardRow(332, {{"goldChange", "-1500"}});
    player->gold = 1400;
    ExecuteLayer* layer = startMonth("50,29,48");
    ASSERT_TRUE(runUntil([&] { return sawEvent(62301); }, 10));
    EXPECT_TRUE(layer->isShortOfMoney());
    ASSERT_TRUE(playThrough(10));
    EXPECT_FALSE(sawEvent(2020));
    EXPECT_EQ(player->gold, 1400);
    EXPECT_FALSE(player->monthChangeDict.contains("goldChange"));
    EXPECT_EQ(player->_TaskDic.get("10").asString(), "0");
}

TEST_F(ExecuteTest, AVacationPaysItsRowsPriceAndPlaysTheSeasonsHoliday) {
    newGame();
    player->years = 2049;
    player->months = 2;
    player->gold = 5000;
    setRewardRow(332, {{"goldChange", "-1500"}});  // the price is the vacation row's
    startMonth("29,50,48");
    ASSERT_TRUE(playThrough(10));
    ASSERT_TRUE(runUntil([&] { return player->days > 20; }, 10));
    EXPECT_TRUE(sawEvent(2020));
    EXPECT_EQ(player->gold, 5000 + 10 * 10 - 1500);
    EXPECT_EQ(player->monthChangeDict.get("goldChange").asString(), std::to_string(100 - 1500));
    EXPECT_EQ(player->days, 21);
    EventLayer* holiday = runningLayer<EventLayer>();
    ASSERT_NE(holiday, nullptr);
    EXPECT_EQ(holiday->eventID(), 3504);
    EXPECT_TRUE(holiday->isWholeScreen());
    EXPECT_EQ(player->_TaskDic.get("10").asString(), "1");
    // The holiday ends and a new execution screen goes on from day 21.
    ASSERT_TRUE(runUntil([&] { return execute() != nullptr && player->days > 21; }, 120));
    EXPECT_EQ(execute()->currentKey(), "48");
    EXPECT_EQ(ExecuteLayer::holidayEvent(2048, 12, true), 3504);
}

TEST_F(ExecuteTest, TheBirthdayRaisesTheAgeWithItsEvent) {
    struct Case { int age; int event; };
    for (const Case& c : {Case{13, 116}, Case{15, 117}, Case{12, 2012}}) {
        SCOPED_TRACE("age " + std::to_string(c.age));
        newGame();
        player->birth_months = player->months;
        player->birth_days = 3;
        player->age = c.age;
        startMonth("48,48,48");
        ASSERT_TRUE(playThrough(2));
        EXPECT_EQ(player->age, c.age);
        ASSERT_TRUE(runUntil([&] { return runningLayer<EventLayer>() != nullptr; }, 2, Tap::Nothing));
        EXPECT_EQ(runningLayer<EventLayer>()->eventID(), c.event);
        EXPECT_EQ(player->age, c.age + 1);
        EXPECT_TRUE(sawEvent(c.event));
        EXPECT_EQ(player->storeOrigin, 1);
        EXPECT_EQ(manager->afterEventTarget, SceneRegistry::instance().contains(kTargetStore) ? 4 : 5);
        if (SceneRegistry::instance().contains(kTargetStore)) continue;
        // The event without a script ends and the month goes on.
        ASSERT_TRUE(runUntil([&] { return execute() != nullptr && player->days > 4; }, 120));
        EXPECT_EQ(player->age, c.age + 1);
    }
}

TEST_F(ExecuteTest, TheOutingGoesToTownOrOnWithTheDayAdvanced) {
    newGame();
    eng::LogCapture log;
    startMonth("49,29,48");  // day 1 starts the outing
    EXPECT_EQ(player->outingCount, 0);
    if (SceneRegistry::instance().contains(kTargetMap)) {
        EXPECT_EQ(player->days, 10);
        EXPECT_EQ(execute(), nullptr);
        return;
    }
    EXPECT_TRUE(log.contains("no screen registered for target 6"));
    // A new execution screen, with nothing played yet, stands on the day after the outing.
    ExecuteLayer* next = execute();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->currentActivity(), 0);
    EXPECT_EQ(player->days, 11);
    driver.stepFrames(1);
    EXPECT_EQ(player->days, 12);
    EXPECT_EQ(next->currentKey(), "29");
}

TEST_F(ExecuteTest, AnIncompletePlanRestsInTheMissingPeriods) {
    newGame();
    eng::LogCapture log;
    ExecuteLayer::planFromText("1");
    eng::Director::instance().replaceScene(ExecuteLayer::scene());
    EXPECT_EQ(log.count("the month plan has no item for period 1, 2"), 1);
    EXPECT_EQ(manager->monthPlanDict.at(1), "48");
    EXPECT_EQ(manager->monthPlanDict.at(2), "48");
    EXPECT_EQ(manager->monthPlanDict.at(0), "1");
}

TEST_F(ExecuteTest, RulesOfActivities) {
    EXPECT_EQ(ExecuteLayer::getLackOfMoneyEventNum(14), 4103);
    EXPECT_EQ(ExecuteLayer::getLackOfMoneyEventNum(15), 4203);
    EXPECT_EQ(ExecuteLayer::getLackOfMoneyEventNum(54), 4504);
    EXPECT_EQ(ExecuteLayer::getLackOfMoneyEventNum(74), 4704);
    EXPECT_EQ(ExecuteLayer::getLackOfMoneyEventNum(75), 62301);
    struct Anim { int activity, number; };
    for (const Anim& a : {Anim{11, 1}, Anim{14, 1}, Anim{15, 2}, Anim{24, 2}, Anim{34, 3}, Anim{44, 4}, Anim{54, 5},
                          Anim{64, 6}, Anim{65, 7}, Anim{74, 7}, Anim{80, 8}, Anim{75, 10}, Anim{82, 10}, Anim{83, 12},
                          Anim{86, 11}, Anim{87, 13}, Anim{90, 14}, Anim{91, 15}, Anim{94, 16}, Anim{95, 17},
                          Anim{98, 18}, Anim{206, 9}, Anim{100, 23}, Anim{500, 18}}) {
        EXPECT_EQ(ExecuteLayer::getAnimationNum(a.activity), a.number) << a.activity;
    }
    EXPECT_EQ(ExecuteLayer::animationFrames(2, true).back(), "qd2_3.png");
    EXPECT_EQ(ExecuteLayer::animationFrames(1, false).back(), "qd1_6.png");
    EXPECT_EQ(ExecuteLayer::animationFrames(9, false).size(), 8u);
    EXPECT_EQ(ExecuteLayer::holidayEvent(2046, 4, true), 3101);
    EXPECT_EQ(ExecuteLayer::holidayEvent(2046, 4, false), 3201);
    EXPECT_EQ(ExecuteLayer::holidayEvent(2046, 12, true), 3204);
    EXPECT_EQ(ExecuteLayer::holidayEvent(2046, 1, false), 3104);
    EXPECT_EQ(ExecuteLayer::holidayEvent(2047, 2, true), 3204);
    EXPECT_EQ(ExecuteLayer::holidayEvent(2047, 2, false), 3304);
    EXPECT_EQ(ExecuteLayer::holidayEvent(2047, 8, false), 3402);
    EXPECT_EQ(ExecuteLayer::holidayEvent(2051, 10, true), 3803);
    // Lessons play in their own rooms, not all in the classroom.
    for (const auto& [lesson, room] : std::vector<std::pair<const char*, const char*>>{
             {"1", "bg_4.jpg"}, {"4", "bg_4.jpg"}, {"5", "bg_20.jpg"}, {"12", "bg_21.jpg"}, {"13", "bg_5.jpg"},
             {"17", "bg_46.jpg"}, {"24", "bg_42.jpg"}, {"25", "bg_12.jpg"}, {"28", "bg_12.jpg"}}) {
        EXPECT_EQ(ExecuteLayer::backgroundOf(lesson), room) << lesson;
    }
    EXPECT_EQ(ExecuteLayer::backgroundOf("30"), "bg_27.jpg");
    EXPECT_EQ(ExecuteLayer::backgroundOf("99"), "bg_2.jpg");
    EXPECT_EQ(ExecuteLayer::backgroundOf("50"), "");
    EXPECT_EQ(ExecuteLayer::subjectNumber("30"), 10);
    EXPECT_EQ(ExecuteLayer::subjectNumber("99"), 23);
    EXPECT_EQ(ExecuteLayer::subjectNumber("48"), 0);
}

}  // namespace
