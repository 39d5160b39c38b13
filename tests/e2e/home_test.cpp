// The home screen played through taps: the daily gift over calendar days, illness and the
// hospital, the monthly talk, the holiday and review pop-ups, the rewarded video, the task
// button, the doors and the ending of a finished game.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "EndLayer.h"
#include "EventPlaythrough.h"
#include "MainLayer.h"
#include "PlayerSprite.h"
#include "SceneRegistry.h"
#include "ScreenTest.h"
#include "StateLayer.h"
#include "Zorvan_android.h"
#include "eng/DigitLabel.h"
#include "eng/HostMethods.h"
#include "eng/Menu.h"
#include "eng/MessageBox.h"
#include "eng/NotificationCenter.h"

namespace {

// Noon leaves twelve hours on either side, so the date holds for a local time up to twelve hours
// behind UTC or just under twelve ahead.
constexpr long long kChristmasEveNoon = 1798113600;  // 2026-12-24 12:00 UTC
// The gold a new game holds here when the set-up leaves it alone; the gift and review tests count
// up from it.
constexpr int kStartGold = 8888;

class HomeTest : public ScreenTest {
protected:
    // The clock reads the field `now` at each call, so moving `now` in the middle of a test takes
    // effect at the next question about today.
    void SetUp() override {
        ScreenTest::SetUp();
        withoutStoryEvents();
        GameManager::setWallClock([this] { return now; });
    }
    // The clock holds this fixture, and a test's message presenter may hold that test's local
    // strings by reference. Both are dropped here, and the native host methods with them, so that
    // none of them reaches the next test.
    void TearDown() override {
        GameManager::setWallClock(nullptr);
        eng::HostMethods::instance().clearNatives();
        eng::setMessageBoxPresenter(nullptr);
        ScreenTest::TearDown();
    }

    // Whole days of 86400 seconds keep the hour at noon. Day 8 is 1 January 2027, so the run of
    // gifts below also crosses the end of a year.
    void onDay(int day) { now = kChristmasEveNoon + 86400LL * day; }
    // Today's gift already shown, so that the rest of an appearance runs at once.
    void giftAlreadyShown() { store().setInt(MainLayer::kLastTimeKey, static_cast<int>(GameManager::getTodayTime())); }
    eng::KeyValueStore& store() { return eng::KeyValueStore::instance(); }

    // A new game changed by `setUp`, saved into slot 1 and opened there.
    MainLayer* openHome(const std::function<void(Player&)>& setUp = {}) {
        // The order matters: the new game comes first, `setUp` changes it, and the save must
        // follow because the home is opened from slot 1. What the key-value store keeps outside
        // that game, such as the day of the last gift, survives from one call to the next, and
        // several tests build on that.
        ScreenOpeners::prepareNewGame();
        if (setUp) setUp(*player);
        player->saveProfile(1);
        if (!open("home", {}, 1)) return nullptr;
        // The screen may already have given way to another one (the ending).
        eng::Scene* running = eng::Director::instance().runningScene();
        // Null therefore means either that the screen did not open or that another one already
        // runs in its place; the ending test expects the second.
        return running ? homeIn(*running) : nullptr;
    }
    // Looks at the direct children of the scene only, which is where the home layer sits.
    static MainLayer* homeIn(eng::Scene& scene) {
        for (const eng::RefPtr<eng::Node>& child : scene.children())
            if (auto* home = dynamic_cast<MainLayer*>(child.get())) return home;
        return nullptr;
    }
    // Several nodes may carry the same picture, so a hidden one does not settle the answer and the
    // search goes on to the next.
    bool shows(const std::string& picture) {
        for (eng::Node* node : driver.findAllByPicture(picture))
            if (driver.visibleInScene(*node)) return true;
        return false;
    }
    // Skips plain sprites with the same picture, so the result can be asked for its menu, its
    // children or its scale. Null if no visible item has the picture.
    eng::MenuItem* shownItem(const std::string& picture) {
        for (eng::Node* node : driver.findAllByPicture(picture)) {
            auto* item = dynamic_cast<eng::MenuItem*>(node);
            if (item && driver.visibleInScene(*node)) return item;
        }
        return nullptr;
    }
    // Reaches the menu through its status button. The menu counts as enabled only if it also
    // stands at x 0, so one that is switched on but still slid aside gives false, as does a hidden
    // status button.
    bool bottomMenuEnabled() {
        eng::MenuItem* status = shownItem("button_main_stat1.png");
        auto* menu = status ? dynamic_cast<eng::Menu*>(status->parent()) : nullptr;
        return menu && menu->isEnabled() && menu->position().x == 0;
    }
    bool seen(const std::string& id) const {
        return std::find(player->eventArray.begin(), player->eventArray.end(), id) != player->eventArray.end();
    }
    // Plays the host's side of a rewarded video: one is always ready, and showing it posts the end
    // notice from inside the call, so a test can check the reward right after the tap. The
    // signatures are JNI ones, `()Z` returning a boolean and `()V` nothing. The tests register it
    // before the home opens, and TearDown clears it.
    void fakeVideoHost() {
        eng::HostMethods& host = eng::HostMethods::instance();
        host.addNative(Zorvan_android::hostClass(), "c2d_canShowTVAd", "()Z",
                       [](const eng::HostArgs&) { return eng::HostValue(true); });
        host.addNative(Zorvan_android::hostClass(), "c2d_showTVAd", "()V", [](const eng::HostArgs&) {
            eng::NotificationCenter::instance().post("showTVAdsEnd");  // the video was watched to its end
            return eng::HostValue();
        });
    }

    // Seconds since 1970 as the game sees them; each test starts again at day 0, since every test
    // gets a fixture of its own.
    long long now = kChristmasEveNoon;
};

// The gift climbs 25, 30, 40, 50, 60, 80, 100 and then returns to 25: days 4 to 10 walk the whole
// ladder and day 11 begins it again. Each visit opens a new game, yet the gold is expected to
// carry over, so one running total serves all of them.
TEST_F(HomeTest, TheDailyGiftGrowsOverConsecutiveDaysAndStartsAgainAfterAGap) {
    struct Visit {
        int day;
        int gift;  // -1: no panel
    };
    const std::vector<Visit> visits = {
        {0, 25}, {0, -1}, {1, 30}, {2, 40},                                    // three days in a row
        {4, 25},                                                               // a day skipped
        {5, 30}, {6, 40}, {7, 50}, {8, 60}, {9, 80}, {10, 100}, {11, 25}, {12, 30},  // the eighth day starts over
    };
    int expectedGold = kStartGold;
    for (const Visit& v : visits) {
        SCOPED_TRACE("day " + std::to_string(v.day));
        // The day is set before the home opens, because the opening decides whether the panel
        // appears.
        onDay(v.day);
        ASSERT_TRUE(openHome());
        if (v.gift < 0) {
            // The second visit on day 0 adds nothing, so the expected total stays at 8913 until
            // day 1 brings it to 8943.
            EXPECT_FALSE(shows("bg_gift.png"));
            continue;
        }
        ASSERT_TRUE(shows("bg_gift.png"));
        driver.stepSeconds(0.5);  // the panel pops in
        ASSERT_TRUE(tapPicture("button_gift.png"));
        expectedGold += v.gift;
        EXPECT_EQ(player->gold, expectedGold);
        EXPECT_FALSE(shows("bg_gift.png"));
        EXPECT_EQ(store().getInt("gold"), expectedGold);  // saved with the gift
        EXPECT_TRUE(driver.findByText(std::to_string(expectedGold)));  // the gold label
    }
}

TEST_F(HomeTest, IllnessLeadsToTheHospitalWhereTheFatherPaysOrCannot) {
    // The three outcomes of the notice: with 369 gold the father is one short, so gold and fatigue
    // stay as they are; exactly 370 is enough and leaves 0 gold and no fatigue; the other button
    // takes nothing from 5000 gold and leaves the fatigue at 37.
    struct Case {
        int gold;
        const char* button;
        const char* event;
        int goldAfter;
        const char* tiredAfter;
    };
    // The fever's reward (row 718) is merged as the notice plays, which keeps whole numbers:
    // fatigue 37.6 is 37 by the time the father chooses.
    const Case cases[] = {
        {369, "button_hospa.png", "2024", 369, "37"},  // 370 gold needed
        {370, "button_hospa.png", "2022", 0, "0.0"},
        {5000, "button_hospb.png", "2023", 5000, "37"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        giftAlreadyShown();
        MainLayer* home = openHome([&](Player& p) {
            // Fatigue of 37.6 against a physical power of 30 is what makes her ill as the home
            // opens.
            p.dataDict.set("physical_power", "30");
            p.dataDict.set("tired", "37.6");
            p.gold = c.gold;
        });
        ASSERT_TRUE(home);
        EXPECT_EQ(home->figure()->getEmote(), 5);  // the ill face
        EXPECT_TRUE(seen("2021"));
        // The notice has to play out before the two hospital buttons can be looked for.
        ASSERT_TRUE(playthrough::finishEvents(driver));
        eng::MenuItem* pay = shownItem("button_hospa.png");
        ASSERT_TRUE(pay);
        // The price is a digit label inside the button, and it reads 370 in all three cases, also
        // when the father cannot pay.
        bool costShown = false;
        for (const eng::RefPtr<eng::Node>& child : pay->children())
            if (auto* digits = dynamic_cast<eng::DigitLabel*>(child.get())) costShown = digits->text() == "370";
        EXPECT_TRUE(costShown);

        ASSERT_TRUE(tapPicture(c.button));
        EXPECT_FALSE(shows("button_hospa.png"));
        EXPECT_FALSE(shows("button_hospb.png"));
        EXPECT_TRUE(seen(c.event));
        EXPECT_EQ(player->gold, c.goldAfter);
        // Compared as text, so the way the number is written counts: payment leaves "0.0", not
        // "0".
        EXPECT_EQ(player->dataDict.get("tired").asString(), c.tiredAfter);
        ASSERT_TRUE(playthrough::finishEvents(driver));
        // Time for the bottom row to come back, since bottomMenuEnabled also asks for its resting
        // place.
        driver.stepSeconds(0.6);
        EXPECT_TRUE(bottomMenuEnabled());
    }

    // One notice a month: the same month again shows none.
    giftAlreadyShown();
    // The last case left "2021" in the list; with the list emptied, only a fresh notice could put
    // it back. The game is saved and reopened directly, since openHome would start a new one, in
    // which the notice is due again, as the loop shows.
    player->eventArray.clear();
    player->saveProfile(1);
    open("home", {}, 1);
    EXPECT_FALSE(seen("2021"));
    EXPECT_TRUE(playthrough::runningEvents().empty());
}

// Task 2 starts at "0" so that the talk can be seen moving it to "1".
TEST_F(HomeTest, OneTalkAMonthPlaysATopicOfTheTableAndRecordsNoEvent) {
    giftAlreadyShown();
    ASSERT_TRUE(openHome([](Player& p) { p._TaskDic.set("2", "0"); }));
    ASSERT_TRUE(tapPicture("button_main_talk1.png"));
    driver.stepSeconds(1.0);  // the options slide in and their menu wakes
    // Taken after the home has opened, so events of the opening itself are not blamed on the talk.
    const std::vector<std::string> before = player->eventArray;
    // Must listen before the tap, as a talk without a script ends at once and leaves its number
    // only in the log.
    eng::LogCapture log;
    ASSERT_TRUE(tapPicture("button_talka1.png"));

    // The talk is playing, or, while its script is not written yet, has ended saying which it was.
    int topic = 0;
    std::vector<EventLayer*> talks = playthrough::runningEvents();
    if (!talks.empty()) {
        topic = talks[0]->eventID();
    } else {
        // Such a line begins with "event " and the number follows those six characters; atoi stops
        // at the first character that is not a digit. If neither way yields a number, `topic`
        // stays 0, which is in no list, and the check below fails.
        for (const std::string& line : log.lines())
            if (line.rfind("event ", 0) == 0) topic = std::atoi(line.c_str() + 6);
    }
    const std::vector<int> chats = MainLayer::talkTopics(1, 0, 1);  // "sin" below 100, 12-13
    EXPECT_NE(std::find(chats.begin(), chats.end(), topic), chats.end()) << topic;
    EXPECT_EQ(player->eventArray, before);
    EXPECT_EQ(player->_TaskDic.get("2").asString(), "1");
    EXPECT_EQ(player->helpDict.get("talkMonth").asString(), "1");
    EXPECT_EQ(player->helpDict.get("talkYear").asString(), "2046");
    EXPECT_FALSE(shows("button_main_talk1.png"));
    ASSERT_TRUE(playthrough::finishEvents(driver));
    // Checked a second time because an event could also be recorded when it ends.
    EXPECT_EQ(player->eventArray, before);

    // The rest of the month has no talk; the next month has one again.
    player->saveProfile(1);
    // Opened from the save and not through openHome, which would start a new game without the
    // month's talk marked.
    open("home", {}, 1);
    EXPECT_FALSE(shows("button_main_talk1.png"));
    player->months = 2;
    player->saveProfile(1);
    open("home", {}, 1);
    EXPECT_TRUE(shows("button_main_talk1.png"));
}

// The arguments are the kind of talk, her sin and her age group. For the first kind the list
// changes between sin 99 and 100; for the third kind age group 3 adds 109. The order within a list
// counts too, since chooseTalk picks by position.
TEST_F(HomeTest, TalkTopicsFollowSinAndAge) {
    EXPECT_EQ(MainLayer::talkTopics(1, 99, 1), (std::vector<int>{76111, 76112, 76113, 76114, 76115}));
    EXPECT_EQ(MainLayer::talkTopics(1, 0, 2), (std::vector<int>{76121, 76122, 76123, 76124, 6101, 6102, 6103}));
    EXPECT_EQ(MainLayer::talkTopics(1, 50, 3), (std::vector<int>{76131, 76132, 76133, 76134, 76135}));
    EXPECT_EQ(MainLayer::talkTopics(1, 100, 3), (std::vector<int>{6104, 6105}));
    EXPECT_EQ(MainLayer::talkTopics(2, 0, 2), (std::vector<int>{6201, 6202, 6203, 6204, 6205, 6206, 6207, 106, 107, 108}));
    EXPECT_EQ(MainLayer::talkTopics(2, 150, 1), (std::vector<int>{6208, 6209, 6210}));
    EXPECT_EQ(MainLayer::talkTopics(3, 0, 1), (std::vector<int>{6301, 6302, 6303, 6304}));
    EXPECT_EQ(MainLayer::talkTopics(3, 0, 3), (std::vector<int>{6301, 6302, 6303, 6304, 109}));
    // 112 counts as a talk although none of the lists above holds it, while the illness notice
    // 2021 does not.
    EXPECT_TRUE(MainLayer::isTalkEvent(112));
    EXPECT_TRUE(MainLayer::isTalkEvent(76135));
    EXPECT_FALSE(MainLayer::isTalkEvent(2021));
}

// The draw modulo the number of remaining topics is the position. With nothing before, 4 % 3 = 1
// gives the second topic, 2; with 2 left out, 5 % 2 = 1 gives 3 from {1, 3}; with 1 left out, 6 %
// 2 = 0 gives 2 from {2, 3}. A single topic is not left out, as nothing would remain, and an empty
// list gives 0.
TEST_F(HomeTest, ATalkIsDrawnWithoutTheOneBefore) {
    struct Case {
        std::vector<int> topics;
        int last;
        uint32_t draw;
        int chosen;
    };
    const Case cases[] = {
        {{1, 2, 3}, 0, 4, 2},   // nothing before: the draw modulo the count
        {{1, 2, 3}, 2, 4, 1},   // 2 is left out: 4 % 2 picks 1 of {1, 3}
        {{1, 2, 3}, 2, 5, 3},
        {{1, 2, 3}, 1, 6, 2},
        {{7}, 7, 9, 7},         // one topic only plays again
        {{}, 0, 3, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(MainLayer::chooseTalk(c.topics, c.last, c.draw), c.chosen);
}

// One game is carried through twelve months: each pass saves it with the last talk inside and
// opens it again, which lets the choice know what to leave out.
TEST_F(HomeTest, MonthAfterMonthTheChatIsNeverTheSameTwiceRunning) {
    giftAlreadyShown();
    ASSERT_TRUE(openHome([](Player&) {}));
    // No topic is 0, so the first month passes the comparison.
    int last = 0;
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        player->months = month;
        player->days = 2;  // past the first-of-the-month pop-ups
        player->saveProfile(1);
        open("home", {}, 1);
        // A story event has to be finished first, so that the tap on the talk button reaches the
        // home.
        ASSERT_TRUE(playthrough::finishEvents(driver));  // a story event of the month, if any
        ASSERT_TRUE(tapPicture("button_main_talk1.png"));
        driver.stepSeconds(1.0);
        ASSERT_TRUE(tapPicture("button_talka1.png"));
        const int topic = player->helpDict.get("lastTalk").asInt();
        // Year and age stay untouched, so the same list holds for all twelve months and a repeat
        // could really happen.
        const std::vector<int> chats = MainLayer::talkTopics(1, 0, 1);
        EXPECT_NE(std::find(chats.begin(), chats.end(), topic), chats.end()) << topic;
        EXPECT_NE(topic, last);
        last = topic;
        ASSERT_TRUE(playthrough::finishEvents(driver));
    }
}

// 1 March brings the spring pop-up, which sets the holiday kind to 1 and notes "61901" among the
// day's events.
TEST_F(HomeTest, TheSpringPopUpShowsOnceAndTheFestivalIsReachedThroughTheRoutingTable) {
    giftAlreadyShown();
    ASSERT_TRUE(openHome([](Player& p) {
        p.months = 3;
        p.days = 1;
    }));
    driver.stepSeconds(0.8);
    EXPECT_TRUE(shows("springday.png"));
    EXPECT_EQ(player->holidayKind, 1);
    EXPECT_NE(std::find(player->dayEventArray.begin(), player->dayEventArray.end(), "61901"),
              player->dayEventArray.end());

    eng::LogCapture log;
    ASSERT_TRUE(tapPicture("springday.png"));
    driver.stepSeconds(0.6);
    // With the festival registered the tap leaves the home, so these checks apply only without it.
    if (!SceneRegistry::instance().contains(kScreenFestival)) {
        // Until the festival exists the home stays up and usable.
        EXPECT_TRUE(log.contains("no screen registered for target 102"));
        EXPECT_FALSE(shows("springday.png"));
        EXPECT_TRUE(bottomMenuEnabled());
    }

    // The same day opened again from the save, waiting as long as the first pop-up needed, so its
    // absence means something.
    player->saveProfile(1);
    open("home", {}, 1);
    driver.stepSeconds(0.8);
    EXPECT_FALSE(shows("springday.png"));
}

// The gift is left untaken here on purpose. The first wait of 0.8 seconds is the one that brings
// up the pop-up in the test before, so a missing pop-up shows that it is held back and not merely
// late.
TEST_F(HomeTest, ThePopUpsOfAnAppearanceWaitUntilTheDaysGiftIsTaken) {
    ASSERT_TRUE(openHome([](Player& p) {
        p.months = 3;
        p.days = 1;
    }));
    driver.stepSeconds(0.8);
    ASSERT_TRUE(shows("bg_gift.png"));
    EXPECT_FALSE(shows("springday.png"));
    EXPECT_EQ(player->holidayKind, 0);
    ASSERT_TRUE(tapPicture("button_gift.png"));
    driver.stepSeconds(0.8);
    EXPECT_TRUE(shows("springday.png"));
    EXPECT_EQ(player->holidayKind, 1);
}

// Three new games on the same 1 August: closing the request pays nothing and it returns; accepting
// pays once and sets "reviews" in the store; the third game, though new, no longer asks. The
// answer thus belongs to the store and not to one game.
TEST_F(HomeTest, TheReviewRequestPaysOnceAndComesBackUntilAccepted) {
    giftAlreadyShown();
    auto august = [](Player& p) {
        p.months = 8;
        p.days = 1;
    };
    ASSERT_TRUE(openHome(august));
    driver.stepSeconds(0.5);
    ASSERT_TRUE(shows("bg_rade1.png"));
    ASSERT_TRUE(tapPicture("button_close.png"));
    EXPECT_FALSE(shows("bg_rade1.png"));
    EXPECT_EQ(player->gold, kStartGold);

    ASSERT_TRUE(openHome(august));
    driver.stepSeconds(0.5);
    ASSERT_TRUE(tapPicture("button_plan_cofirm.png"));
    EXPECT_EQ(player->gold, kStartGold + MainLayer::kReviewGold);
    EXPECT_TRUE(store().getBool("reviews"));

    ASSERT_TRUE(openHome(august));
    driver.stepSeconds(0.5);
    EXPECT_FALSE(shows("bg_rade1.png"));
    EXPECT_EQ(player->gold, kStartGold + MainLayer::kReviewGold);
}

TEST_F(HomeTest, ARewardedVideoLowersFatigueOnceAMonthComparingTheMonthOnly) {
    fakeVideoHost();
    std::string message, title;
    // The presenter writes into the two locals above, so `message` holds the text of the latest
    // box.
    eng::setMessageBoxPresenter([&](const std::string& m, const std::string& t) {
        message = m;
        title = t;
    });
    giftAlreadyShown();
    ASSERT_TRUE(openHome([](Player& p) {
        p.months = 5;
        p.dataDict.set("tired", "3.5");
    }));
    ASSERT_TRUE(tapPicture("freecoin.png"));
    // The video takes 5 to 10 off, more than the 3.5 she has, and the result stops at 0 instead of
    // going below.
    EXPECT_EQ(player->dataDict.get("tired").asString(), "0");
    EXPECT_EQ(player->lastShowTVDate, 5);
    EXPECT_FALSE(shows("freecoin.png"));
    EXPECT_EQ(title, "Note");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins that way.
    EXPECT_EQ(message.rfind("The video took ", 0), 0u) << message;
    EXPECT_NE(message.find(" fatigue off her."), std::string::npos);

    // A year later, the same month: still hidden; the next month: offered again.
    ASSERT_TRUE(openHome([](Player& p) {
        p.years = 2047;
        p.months = 5;
        p.lastShowTVDate = 5;
    }));
    EXPECT_FALSE(shows("freecoin.png"));
    ASSERT_TRUE(openHome([](Player& p) {
        p.years = 2047;
        p.months = 6;
        p.lastShowTVDate = 5;
        p.dataDict.set("tired", "40");
    }));
    ASSERT_TRUE(tapPicture("freecoin.png"));
    const int left = player->dataDict.get("tired").asInt();
    EXPECT_GE(left, 30);
    EXPECT_LE(left, 35);
    // The amount named must be the amount taken: if 33 is left, the text has to contain 7.
    EXPECT_NE(message.find(std::to_string(40 - left)), std::string::npos) << message;
}

TEST_F(HomeTest, TheTaskButtonPulsesOnlyWhileATaskWaitsForItsGold) {
    giftAlreadyShown();
    // "-1" marks a task whose gold has been paid, "1" one that is achieved and waiting, "0" one
    // still open. Paying all forty leaves nothing that could start the pulse by itself.
    auto allPaid = [](Player& p) {
        for (int n = 1; n <= 40; ++n) p._TaskDic.set(std::to_string(n), "-1");
    };
    ASSERT_TRUE(openHome(allPaid));
    eng::MenuItem* tasks = shownItem("button_main_misson.png");
    ASSERT_TRUE(tasks);
    driver.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(tasks->scale(), 1.0f);

    ASSERT_TRUE(openHome([&](Player& p) {
        allPaid(p);
        p._TaskDic.set("23", "0");
        p.gold = 50000;  // the check when the button is built achieves task 23
    }));
    EXPECT_EQ(player->_TaskDic.get("23").asString(), "1");
    // Looked up again, because the second opening built a new button and the old pointer belongs
    // to the earlier screen.
    tasks = shownItem("button_main_misson.png");
    ASSERT_TRUE(tasks);
    driver.stepSeconds(0.3);
    // At 0.3 seconds the pulse is near its peak of 1.1; the margin allows for the frame steps.
    EXPECT_NEAR(tasks->scale(), 1.1f, 0.01f);
}

TEST_F(HomeTest, DoorsLeadThroughTheLoadingScreenOrLogWhileTheirScreenIsMissing) {
    giftAlreadyShown();
    ASSERT_TRUE(openHome());
    EXPECT_EQ(store().getInt("years_0"), 2046);  // saved as it appeared
    EXPECT_TRUE(manager->inGame);

    // Asked of the registry at run time, so the test holds both with and without the planner.
    const bool plannerExists = SceneRegistry::instance().contains(kTargetSchedule);
    eng::LogCapture log;
    ASSERT_TRUE(tapPicture("button_main_plan1.png"));
    driver.stepFrames(2);
    if (!plannerExists) {
        EXPECT_TRUE(log.contains("no screen registered for target 7"));
        EXPECT_TRUE(shows("button_main_plan1.png"));
        // The settings sub-menu still opens and its sound switch works.
        ASSERT_TRUE(tapPicture("button_main_setup1.png"));
        driver.stepSeconds(0.5);
        ASSERT_TRUE(tapPicture("button_main_sound1.png"));
        EXPECT_FALSE(player->isMusicOn);
        // While the sub-menu is open its button carries the second picture, so closing it means
        // tapping that one.
        ASSERT_TRUE(tapPicture("button_main_setup2.png"));
        EXPECT_FALSE(shows("button_main_sound2.png"));
    }

    // Starts from a new home, since the first door may have led away or left the sub-menu used.
    ASSERT_TRUE(openHome());
    ASSERT_TRUE(tapPicture("button_main_stat1.png"));
    driver.stepFrames(3);
    eng::Scene* running = eng::Director::instance().runningScene();
    ASSERT_TRUE(running);
    bool status = false;
    for (const eng::RefPtr<eng::Node>& child : running->children()) status = status || dynamic_cast<StateLayer*>(child.get());
    EXPECT_TRUE(status);
}

TEST_F(HomeTest, AFinishedGameOpensTheEndingAsSoonAsTheHomeAppears) {
    // Null is the expected result: by January 2052, six years after the start in 2046, the home
    // has already given way to the ending.
    EXPECT_FALSE(openHome([](Player& p) {
        p.years = 2052;
        p.months = 1;
    }));
    eng::Scene* running = eng::Director::instance().runningScene();
    ASSERT_TRUE(running);
    bool ending = false;
    for (const eng::RefPtr<eng::Node>& child : running->children()) ending = ending || dynamic_cast<EndLayer*>(child.get());
    EXPECT_TRUE(ending);
    // The day's gift waits for the next game instead of being spent unseen.
    EXPECT_EQ(store().getInt(MainLayer::kLastTimeKey), 0);
}

// The fatigue line drops the fraction, 41.5 becoming 41, and sets it against the physical power of
// 60.
TEST_F(HomeTest, HomeSaysWhoSheIsHowTiredAndWhatFreeGives) {
    fakeVideoHost();
    giftAlreadyShown();
    ASSERT_TRUE(openHome([](Player& p) {
        p.name = "Ada";
        p.age = 13;
        p.dataDict.set("tired", "41.5");
        p.dataDict.set("physical_power", "60");
    }));
    eng::Node* name = driver.findByText("Ada, age 13");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(driver.visibleInScene(*name));
    EXPECT_NE(driver.findByText("Fatigue 41 / 60"), nullptr);
    // The caption is asked for only when the button it explains is on show.
    if (shows("freecoin.png")) {
        EXPECT_NE(driver.findByText("a video: less fatigue"), nullptr);
    }
}

// On the short and the tall phone her figure ends behind the ledge under the bottom row: no shoe
// or leg shows under or between the buttons, and the ledge stays under the buttons themselves.
TEST_F(HomeTest, HerShoesStayBehindTheLedgeUnderTheBottomRow) {
    for (float height : {960.0f, 1136.0f}) {
        SCOPED_TRACE(height);
        // Frame and design size are equal, so one design unit is one pixel, and both are set
        // before the home opens and lays itself out.
        eng::Director::instance().setFrameSize(eng::Size(640, height));
        eng::Director::instance().setDesignResolution(eng::Size(640, height));
        giftAlreadyShown();
        MainLayer* home = openHome();
        ASSERT_NE(home, nullptr);
        eng::Node* ledge = home->childByTag(MainLayer::kTagShoeLedge);
        ASSERT_NE(ledge, nullptr);
        eng::MenuItem* plan = shownItem("button_main_plan1.png");
        ASSERT_NE(plan, nullptr);
        // Five units above the ledge's own top: the buttons must rise past even this line, while
        // the feet are held to the true top.
        const float ledgeTop = ledge->convertToWorldSpace({0, ledge->contentSize().height}).y + 5;
        // The ledge has to reach the lower edge of the screen, with half a unit allowed for
        // rounding.
        EXPECT_LE(ledge->convertToWorldSpace({0, 0}).y, 0.5f);
        EXPECT_GE(ledge->contentSize().width, 640.0f);
        // Drawn over the figure but under the buttons, which is what hides the shoes without
        // covering the row.
        EXPECT_GT(ledge->zOrder(), home->figure()->zOrder());
        EXPECT_LT(ledge->zOrder(), plan->parent()->zOrder());
        EXPECT_LT(ledgeTop, plan->convertToWorldSpace({0, plan->contentSize().height}).y);
        // Through a whole breath (the figure scales to 0.98 and back) the feet stay behind it.
        for (int step = 0; step < 8; ++step) {
            // Taking the five off again gives the ledge's real edge. The lower corner is converted
            // to world space at each step, so the scale of the breath is part of it; eight looks
            // half a second apart cover 3.5 seconds.
            EXPECT_LT(home->figure()->convertToWorldSpace({0, 0}).y, ledgeTop - 5);
            driver.stepSeconds(0.5);
        }
    }
}

}  // namespace
