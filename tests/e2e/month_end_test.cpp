// The month summary and the month's end driven headless: the summary's rows and remark, the close
// button's rollover (growth, calendar, save, the next screen), and a whole year of months played
// through the planner's taps with every event tapped through.
#include <string>
#include <vector>

#include "LoadingLayer.h"
#include "MonthTest.h"
#include "SceneRegistry.h"
#include "ScheduleLayer.h"
#include "ScheduleUnitSprite.h"
#include "eng/DigitLabel.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"
#include "eng/Random.h"

namespace {

class MonthEndTest : public MonthTest {
protected:
    // The summary built on the player as it stands, at the end of its month.
    ExecuteLayer* showSummary() {
        player->days = ExecuteLayer::getMonthDayCout(player->years, player->months) + 1;
        eng::Director::instance().replaceScene(ExecuteLayer::scene());
        driver.stepFrames(1);
        return execute();
    }

    struct Line {
        std::string icon, digits, strip;
        eng::Vec2 at;
    };
    // The summary's rows on its sheet, in the order they were laid out.
    std::vector<Line> summaryLines() const {
        std::vector<Line> lines;
        eng::Node* sheet = driver.findByPicture("monthcou_bg.png");
        if (!sheet) return lines;
        for (const auto& child : sheet->children()) {
            if (auto* digits = dynamic_cast<eng::DigitLabel*>(child.get())) {
                if (lines.empty()) continue;
                lines.back().digits = digits->text();
                lines.back().strip = digits->pictureName();
            } else {
                lines.push_back({child->pictureName(), "", "", child->position()});
            }
        }
        return lines;
    }

    // A seed whose three draws give the growth steps a (1..4) and c (0..2) wanted.
    static uint32_t seedFor(int a, int c) {
        for (uint32_t s = 1;; ++s) {
            eng::Random::instance().seed(s);
            int da = static_cast<int>(eng::Random::instance().next32() & 3u) + 1;
            eng::Random::instance().next32();
            int dc = static_cast<int>(eng::Random::instance().next32() % 3u);
            if (da == a && dc == c) return s;
        }
    }

    bool closeSummary() { return tapPicture("button_close.png"); }
};

TEST_F(MonthEndTest, SummaryShowsEightOrTenRowsThenFatigueThenGold) {
    const std::vector<std::string> attributes = {"physical_power", "brains", "force", "magic", "glamour", "temperament",
                                                 "morality", "proper_pride", "feel", "thoughtfulness", "sin",
                                                 "popularity"};
    for (bool withFatigue : {true, false}) {
        SCOPED_TRACE(withFatigue ? "with fatigue" : "without fatigue");
        newGame();
        int v = 1;
        for (const std::string& name : attributes) {
            player->monthChangeDict.set(name, std::to_string(v % 3 == 0 ? -v : v));
            ++v;
        }
        if (withFatigue) player->monthChangeDict.set("tired", std::string("-7"));
        player->monthChangeDict.set("goldChange", std::string("-120"));
        ASSERT_NE(showSummary(), nullptr);
        ASSERT_NE(execute()->monthSummary(), nullptr);
        std::vector<Line> lines = summaryLines();
        const size_t allowed = withFatigue ? 8 : 10;
        ASSERT_EQ(lines.size(), allowed + (withFatigue ? 2 : 1));
        for (size_t n = 0; n < allowed; ++n) {
            const int value = static_cast<int>(n) + 1;
            const bool rise = value % 3 != 0;
            EXPECT_EQ(lines[n].icon, "att" + std::to_string(n + 1) + (rise ? "_1.png" : "_2.png")) << n;
            EXPECT_EQ(lines[n].digits, std::to_string(value)) << n;
            EXPECT_EQ(lines[n].strip, rise ? "number_stadd.png" : "number_streduce.png") << n;
            EXPECT_FLOAT_EQ(lines[n].at.x, n % 2 == 0 ? 106.0f : 352.0f) << n;
            EXPECT_FLOAT_EQ(lines[n].at.y, static_cast<float>(2 * (211 - 35 * static_cast<int>(n / 2)))) << n;
        }
        size_t next = allowed;
        if (withFatigue) {
            EXPECT_EQ(lines[next].icon, "att14_2.png");
            EXPECT_EQ(lines[next].digits, "7");
            EXPECT_EQ(lines[next].strip, "number_stadd.png");
            EXPECT_FLOAT_EQ(lines[next].at.y, 2.0f * (211 - 35 * 4));
            ++next;
        }
        EXPECT_EQ(lines[next].icon, "att15_2.png");
        EXPECT_EQ(lines[next].digits, "120");
        EXPECT_EQ(lines[next].strip, "number_streduce.png");
        EXPECT_FLOAT_EQ(lines[next].at.x, 106.0f);
        EXPECT_FLOAT_EQ(lines[next].at.y, 2.0f * (211 - 35 * 5));
    }
}

TEST_F(MonthEndTest, TheRemarkFollowsGoldAndStrength) {
    struct Case { int gold; const char* stamina; const char* fatigue; const char* remark; };
    for (const Case& c : {Case{150, "200.0", "0.0", "monthcou_sbsay1.png"}, Case{199, "80.0", "0.0", "monthcou_sbsay1.png"},
                          Case{500, "80.0", "50.0", "monthcou_sbsay3.png"}, Case{500, "60.0", "31.0", "monthcou_sbsay2.png"}}) {
        SCOPED_TRACE(c.remark);
        newGame();
        player->gold = c.gold;
        player->dataDict.set("physical_power", std::string(c.stamina));
        player->dataDict.set("tired", std::string(c.fatigue));
        showSummary();
        eng::Node* remark = driver.findByPicture(c.remark);
        ASSERT_NE(remark, nullptr);
        // Her words start at the bubble's left, just past its heart, not in the bubble's middle.
        eng::Node* bubble = driver.findByPicture("monthcou_sb.png");
        ASSERT_NE(bubble, nullptr);
        const float bubbleLeft = bubble->convertToWorldSpace({0, 0}).x;
        const float remarkLeft = remark->convertToWorldSpace({0, 0}).x;
        EXPECT_GT(remarkLeft, bubbleLeft + 60);
        EXPECT_LT(remarkLeft, bubbleLeft + 100);
    }
}

TEST_F(MonthEndTest, ClosingTheSummaryGrowsTheBodyAndMovesTheCalendar) {
    newGame();
    player->months = 6;
    player->dataDict.set("bust", std::string("98.9"));
    player->dataDict.set("hips", std::string("98.95"));
    player->dataDict.set("height", std::string("142.000000"));
    player->dataDict.set("waist", std::string("60.0"));
    player->dayEventArray = {"61901"};
    showSummary();
    eng::Random::instance().seed(seedFor(3, 0));
    ASSERT_TRUE(closeSummary());
    EXPECT_EQ(player->dataDict.get("bust").asString(), "99.0");
    EXPECT_EQ(player->dataDict.get("hips").asString(), "99.0");
    EXPECT_EQ(player->dataDict.get("height").asString(), "142.3");
    EXPECT_EQ(player->dataDict.get("waist").asString(), "60.0");
    EXPECT_TRUE(player->dayEventArray.empty());
    EXPECT_EQ(player->months, 7);
    EXPECT_EQ(player->days, 1);
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    EXPECT_EQ(store.getInt("months_0"), 7);
    EXPECT_EQ(store.getInt("days_0"), 1);
    auto* loading = runningLayer<LoadingLayer>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->target(), kTargetMain);
}

TEST_F(MonthEndTest, DecemberLeadsToTheNewYearAndAfterTheLastYearToTheEnding) {
    newGame();
    player->months = 12;
    showSummary();
    ASSERT_TRUE(closeSummary());
    EXPECT_EQ(player->years, 2047);
    EXPECT_EQ(player->months, 1);
    EventLayer* newYear = runningLayer<EventLayer>();
    ASSERT_NE(newYear, nullptr);
    EXPECT_EQ(newYear->eventID(), 114);
    EXPECT_EQ(manager->afterEventTarget, 2);
    EXPECT_EQ(eng::KeyValueStore::instance().getInt("years_0"), 2047);

    // Every later January has a night of its own.
    for (const auto& [december, event] : std::vector<std::pair<int, int>>{
             {2047, 77003}, {2048, 77004}, {2049, 77005}, {2050, 77006}}) {
        SCOPED_TRACE(december);
        newGame();
        player->years = december;
        player->months = 12;
        showSummary();
        ASSERT_TRUE(closeSummary());
        EventLayer* night = runningLayer<EventLayer>();
        ASSERT_NE(night, nullptr);
        EXPECT_EQ(night->eventID(), event);
        EXPECT_EQ(GameManager::newYearEvent(december + 1), event);
    }

    newGame();
    player->years = 2051;
    player->months = 12;
    player->gold = 50000;  // enough for task 23, checked once more before the ending
    player->_TaskDic.set("23", std::string("0"));
    showSummary();
    eng::LogCapture log;
    ASSERT_TRUE(closeSummary());
    EXPECT_EQ(player->_TaskDic.get("23").asString(), "1");
    EXPECT_EQ(player->years, 2052);
    EXPECT_EQ(player->months, 1);
    EXPECT_EQ(eng::KeyValueStore::instance().getInt("years_0"), 2052);
    EXPECT_EQ(eng::KeyValueStore::instance().getInt("months_0"), 1);
    if (SceneRegistry::instance().contains(kScreenEnding)) {
        EXPECT_EQ(execute(), nullptr);
    } else {
        EXPECT_TRUE(log.contains("no screen registered for target 101"));
    }
}

// Twelve months from a new game: planned by taps, played with every event and row tapped away,
// each summary closed. The calendar, the automatic save and the ranges hold at every month's start.
TEST_F(MonthEndTest, AWholeYearOfMonths) {
    newGame();
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    auto tapNode = [&](eng::Node* node) {
        ASSERT_NE(node, nullptr);
        driver.tap(eng::SceneDriver::worldCenter(*node));
    };
    auto tile = [&](int key) -> eng::Node* {
        for (eng::Node* node : driver.findAllByTag(key)) {
            if (dynamic_cast<eng::MenuItem*>(node) && !dynamic_cast<ScheduleUnitSprite*>(node)) return node;
        }
        return nullptr;
    };
    // August's plan holds a vacation, so a holiday is played too.
    auto planOf = [](int month) { return month == 8 ? std::vector<int>{1, 30, 50} : std::vector<int>{1, 30, 48}; };
    const char* categories[] = {"button_obja.png", "button_objb.png", "button_objc.png"};
    // The body grows every month, and the month's rewards (events, lessons) must not wipe it.
    const double heightAtStart = player->dataDict.get("height").asDouble();
    double heightGrown = heightAtStart;

    for (int m = 0; m < 12; ++m) {
        const int year = player->years, month = player->months;
        SCOPED_TRACE(std::to_string(year) + "/" + std::to_string(month));
        // The home screen's planner button.
        eng::Director::instance().replaceScene(LoadingLayer::sceneWithTargetScene(kTargetSchedule));
        driver.stepFrames(2);
        ScheduleLayer* planner = runningLayer<ScheduleLayer>();
        ASSERT_NE(planner, nullptr);
        std::vector<int> keys = planOf(month);
        for (int p = 0; p < 3; ++p) {
            tapNode(planner->dayCell(10 * p + 1));
            driver.stepSeconds(0.35);
            ASSERT_TRUE(tapPicture(categories[p == 2 ? 2 : p]));
            driver.stepSeconds(0.65);
            tapNode(tile(keys[static_cast<size_t>(p)]));
            driver.stepSeconds(0.35);
        }
        ASSERT_EQ(manager->monthPlanDict.size(), 3u);
        const int goldAtStart = player->gold;
        ASSERT_TRUE(tapPicture("button_plan_cofirm.png"));
        driver.stepFrames(1);
        ASSERT_EQ(runningLayer<ScheduleLayer>(), nullptr);  // on to the days (or her birthday on the first)

        // The month plays to its summary. A screen of another part (the store after her birthday)
        // is left by its close button, which leads back to the days; without one, a new execution
        // screen goes on from the day reached.
        bool closed = false;
        for (int frame = 0; frame < 60 * 120 && !closed; ++frame) {
            ExecuteLayer* layer = execute();
            if (layer && layer->monthSummary()) {
                // The summary's gold line is what the purse really gained or lost this month.
                const long long change = static_cast<long long>(player->gold) - goldAtStart;
                EXPECT_EQ(player->monthChangeDict.get("goldChange").asInt64(), change);
                std::vector<Line> lines = summaryLines();
                ASSERT_FALSE(lines.empty());
                EXPECT_EQ(lines.back().icon, change < 1 ? "att15_2.png" : "att15_1.png");
                EXPECT_EQ(lines.back().digits, std::to_string(change < 0 ? -change : change));
                EXPECT_NEAR(player->dataDict.get("height").asDouble(), heightGrown, 1e-6);
                ASSERT_TRUE(closeSummary());
                closed = true;
                break;
            }
            if (tapWhatWaits()) continue;
            if (!layer && !runningLayer<EventLayer>() && !tapPicture("button_close.png")) {
                eng::Director::instance().replaceScene(ExecuteLayer::scene());
            }
            driver.stepFrames(1);
        }
        ASSERT_TRUE(closed) << "the month never reached its summary (day " << player->days << ")";
        // The new year's event is played through; then the home screen would appear.
        ASSERT_TRUE(runUntil([&] { return !runningLayer<EventLayer>(); }, 60));

        const int nextMonth = month == 12 ? 1 : month + 1;
        const int nextYear = month == 12 ? year + 1 : year;
        EXPECT_EQ(player->months, nextMonth);
        EXPECT_EQ(player->years, nextYear);
        EXPECT_EQ(player->days, 1);
        const double height = player->dataDict.get("height").asDouble();
        EXPECT_GE(height - heightGrown, 0.1 - 1e-6);
        EXPECT_LE(height - heightGrown, 0.4 + 1e-6);
        heightGrown = height;
        EXPECT_EQ(eng::Director::instance().sceneCount(), 1u);  // nothing left covered
        EXPECT_EQ(store.getInt("months_0"), nextMonth);
        EXPECT_EQ(store.getInt("years_0"), nextYear);
        EXPECT_EQ(store.getInt("days_0"), 1);
        EXPECT_GE(player->gold, 0);
        EXPECT_LE(player->gold, 999999999);
        for (const auto& [name, value] : player->dataDict) {
            EXPECT_GE(value.asDouble(), 0.0) << name;
            EXPECT_LE(value.asDouble(), 999.0) << name;
        }
    }
    EXPECT_EQ(player->years, 2047);
    EXPECT_GE(heightGrown - heightAtStart, 1.2 - 1e-6);
    EXPECT_LE(heightGrown - heightAtStart, 4.8 + 1e-6);
    EXPECT_EQ(player->age, 13);  // her birthday in October
    EXPECT_GE(doneOf("1"), 12);
    EXPECT_EQ(player->_TaskDic.get("10").asString(), "1");  // the vacation
}

}  // namespace
