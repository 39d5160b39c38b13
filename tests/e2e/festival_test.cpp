// The festival screen driven through taps: the spring festival's choices, the contest animation,
// ranking and result, the first-entry and follow-up story events played once, task "9" for
// taking part, and the national day's celebrations; every visit saves and ends at home.
#include <algorithm>
#include <string>
#include <vector>

#include "FestivalLayer.h"
#include "MainLayer.h"
#include "OutingFixture.h"
#include "eng/TextLabel.h"

namespace {

// Walks the festival screen from its opening events to the way home and checks the screen, the
// player's data and the store at each step. choices() opens the screen and brings it to its menu,
// then enter() taps a contest and steps frames until the ranking shows. Attributes and seen events
// are put in place between the two, because events marked before choices() have to be marked again
// after it. An event counts as seen once it starts, so many checks of seen() come before
// playEvents(), which plays it out and lets the screen move on.
class FestivalTest : public OutingFixture {
protected:
    // The festival's choices, once the opening has played and the menu has slid in.
    FestivalLayer* choices(int holiday) {
        // The helpers use EXPECT here because the ASSERT macros return without a value and so
        // cannot stand in a function that returns a pointer. Each test therefore asserts on the
        // pointer it gets back.
        EXPECT_TRUE(open("festival", {{"holiday", std::to_string(holiday)}}));
        EXPECT_TRUE(playEvents());
        driver.stepSeconds(0.6);
        return find<FestivalLayer>();
    }

    // Taps a contest, plays what comes before it, and waits until the ranking shows.
    FestivalLayer* enter(const char* picture) {
        EXPECT_TRUE(tapPicture(picture)) << picture;
        EXPECT_TRUE(playEvents());
        FestivalLayer* festival = find<FestivalLayer>();
        // Without a festival screen or a running animation there is nothing to wait for, so the
        // caller's own check of winScene() reports the failure. The wait below allows 540 frames,
        // nine seconds at 60 a second, against 12 x 0.3 x 2 + 0.5 = 7.7 seconds for the longest
        // animation.
        if (!festival || !festival->animationSprite()) return festival;
        // The longest animation: 12 frames of 0.3 s, twice, then half a second.
        for (int i = 0; i < 9 * 60 && !festival->winScene(); ++i) driver.stepFrames(1);
        return festival;
    }

    // Looks only for the key's presence, so a key left by an earlier visit counts too. The
    // national day test removes it before each case for that reason.
    bool saved() const { return player->store().contains("name_0"); }

    // Gives both of a contest's attributes the same value, stored as text such as "400.0", so that
    // one number describes a case.
    void setAttributes(const char* a, const char* b, const char* value) {
        player->dataDict.set(a, eng::Value(value));
        player->dataDict.set(b, eng::Value(value));
    }
};

TEST_F(FestivalTest, TheHomesSpringPopUpOpensTheFestivalWhichEndsAtHome) {
    ASSERT_TRUE(open("home"));
    ASSERT_TRUE(playEvents());
    // The first of March, with today's gift already taken.
    player->store().setInt(MainLayer::kLastTimeKey, static_cast<int>(GameManager::getTodayTime()));
    player->months = 3;
    player->days = 1;
    player->dayEventArray.clear();
    // The date was changed after the first home scene was built, so a new one is needed to show
    // the pop-up for the first of March.
    eng::Director::instance().replaceScene(SceneRegistry::instance().build(kTargetMain));
    driver.stepSeconds(1.0);
    ASSERT_TRUE(playEvents());
    ASSERT_TRUE(tapPicture("springday.png"));
    driver.stepFrames(1);
    ASSERT_TRUE(find<FestivalLayer>());
    EXPECT_EQ(player->holidayKind, 1);
    EXPECT_TRUE(seen(61901));
    ASSERT_TRUE(playEvents());
    driver.stepSeconds(0.6);
    ASSERT_TRUE(tapPicture("nojoin_1.png"));
    ASSERT_TRUE(playEvents());
    // The change of scene takes a few frames, so the home screen is given up to five of them to
    // appear.
    for (int i = 0; i < 5 && !find<MainLayer>(); ++i) driver.stepFrames(1);
    EXPECT_FALSE(find<FestivalLayer>());
    EXPECT_TRUE(find<MainLayer>());
    EXPECT_TRUE(saved());
}

TEST_F(FestivalTest, ADanceWithCharm601AndGrace600IsSecondThenSavesAndGoesHome) {
    FestivalLayer* festival = choices(1);
    ASSERT_TRUE(festival);
    EXPECT_TRUE(seen(61901));
    player->dataDict.set("glamour", eng::Value("601.0"));
    player->dataDict.set("temperament", eng::Value("600.0"));
    // Task "9" turns from "0" to "1" with the tap on a contest, before the introduction or the
    // contest has played.
    EXPECT_EQ(player->_TaskDic.get("9").asString(), "0");
    ASSERT_TRUE(tapPicture("dance_1.png"));
    EXPECT_EQ(player->contestKind, 1);
    EXPECT_EQ(player->_TaskDic.get("9").asString(), "1");
    EXPECT_TRUE(seen(2025));
    ASSERT_TRUE(playEvents());

    // The contest: its picture, the dance animation and the dance music.
    ASSERT_TRUE(festival->contestPicture());
    EXPECT_EQ(festival->contestPicture()->pictureName(), "class991s.png");
    driver.stepSeconds(1.0);
    ASSERT_TRUE(festival->animationSprite());
    EXPECT_EQ(festival->animationSprite()->pictureName(), "qd20_4.png");
    EXPECT_EQ(manager->currentMusic, 12);
    // Seven seconds have now passed since the introduction, and the ranking must not be up yet.
    // The loop below gives it at most 60 more frames.
    driver.stepSeconds(6.0);
    EXPECT_FALSE(festival->winScene());
    // Emptied just before the contest ends, so the stopMusic and the effect found below can only
    // come from its ending.
    eng::SilentAudio::shared().clearCalls();
    for (int i = 0; i < 60 && !festival->winScene(); ++i) driver.stepFrames(1);

    ASSERT_TRUE(festival->winScene());
    EXPECT_FALSE(festival->contestPicture());
    EXPECT_FALSE(festival->animationSprite());
    const auto& calls = eng::SilentAudio::shared().calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "stopMusic"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "effect music/28_sound.ogg"), calls.end());
    EXPECT_EQ(festival->lastRanking().first, "Aopei La");
    EXPECT_EQ(festival->lastRanking().second, ScreenOpeners::kDefaultName);
    EXPECT_TRUE(driver.findByText(ScreenOpeners::kDefaultName));
    EXPECT_TRUE(seen(61906));
    // The result's event has started but not finished. The save comes only once playEvents() has
    // played it out.
    EXPECT_FALSE(saved());
    ASSERT_TRUE(playEvents());
    EXPECT_TRUE(saved());
    EXPECT_TRUE(showsTarget(kTargetMain));
}

TEST_F(FestivalTest, AtFourHundredSheIsNeverPlacedAndTwoDifferentRivalsStandBesideTheChampion) {
    FestivalLayer* festival = choices(1);
    ASSERT_TRUE(festival);
    setAttributes("physical_power", "force", "400.0");
    festival = enter("shoot_1.png");
    ASSERT_TRUE(festival && festival->winScene());
    const FestivalLayer::Ranking& r = festival->lastRanking();
    EXPECT_EQ(r.first, "Matilda");
    // Only the champion's name is fixed here. The other two places are checked for being different
    // from each other and from the player.
    EXPECT_NE(r.second, r.third);
    EXPECT_NE(r.second, player->name);
    EXPECT_NE(r.third, player->name);
    EXPECT_TRUE(seen(61908));
}

// Every plate of the podium holds a portrait and its name inside the room right of it; the
// longest names are shrunk rather than run past the plate or under the medal.
TEST_F(FestivalTest, ThePodiumShowsEachContestantsFaceAndANameThatFitsItsPlate) {
    FestivalLayer* festival = choices(1);
    ASSERT_TRUE(festival);
    // These values only serve to bring up a podium. The loop then calls createWinScene() directly
    // with names of its own choice.
    setAttributes("glamour", "temperament", "450.0");
    festival = enter("dance_1.png");
    ASSERT_TRUE(festival && festival->winScene());
    const struct {
        const char *first, *second, *third;
    } podiums[] = {{"YuanyuanGao", "Leonor", "Sakura"}, {"Aopei La", "YuanyuanGao", "Alice"}, {"Aopei La", "Carol", "YuanyuanGao"}};
    for (const auto& podium : podiums) {
        SCOPED_TRACE(podium.first + std::string(" ") + podium.second + " " + podium.third);
        festival->createWinScene(podium.first, podium.second, podium.third);
        int plates = 0;
        for (const auto& child : festival->winScene()->children()) {
            auto* plate = dynamic_cast<eng::Sprite*>(child.get());
            const std::string picture = plate ? plate->pictureName() : std::string();
            // The win scene has other children besides the plates, and a child that is not a
            // sprite has an empty picture name, so both are passed over here.
            if (picture != "first_1.png" && picture != "second_1.png" && picture != "third_1.png") continue;
            ++plates;
            eng::TextLabel* name = nullptr;
            eng::Sprite* face = nullptr;
            for (const auto& inner : plate->children()) {
                if (auto* label = dynamic_cast<eng::TextLabel*>(inner.get())) name = label;
                else if (auto* sprite = dynamic_cast<eng::Sprite*>(inner.get())) face = sprite;
            }
            ASSERT_TRUE(name) << picture;
            ASSERT_TRUE(face) << picture << " has no portrait";
            // The expected portrait is looked up from the name the plate shows, so a face beside
            // the wrong name fails.
            EXPECT_EQ(face->pictureName(), festival->contestantPicture(name->text()));
            EXPECT_FALSE(face->pictureName().empty()) << name->text();
            EXPECT_GT(face->contentSize().width, 0) << face->pictureName() << " is not among the pictures";
            // Name and portrait are both children of the plate, so their boxes share its
            // coordinates and can be compared with its contentSize().
            const eng::Rect box = name->boundingBox(), well = face->boundingBox();
            const eng::Size size = plate->contentSize();
            EXPECT_GE(box.origin.x, well.origin.x + well.size.width) << name->text() << " runs into its portrait";
            // The medal sits in the top right corner, above the name's line.
            EXPECT_LE(box.origin.x + box.size.width, size.width) << name->text() << " runs past " << picture;
            // Heights count upwards from the plate's lower edge. On a plate 100 high, the top of
            // the name may reach 82 at most.
            EXPECT_LE(box.origin.y + box.size.height, size.height * 0.82f) << name->text() << " runs under the medal";
        }
        // Without this count, a podium with no plates would pass, since the checks above would
        // never run.
        EXPECT_EQ(plates, 3);
    }
}

// Where she placed is said in words under the podium, placed or not.
TEST_F(FestivalTest, TheWordsUnderThePodiumSayWhereSheCame) {
    const struct {
        const char* value;
        const char* ending;
    } cases[] = {{"700.0", " won first place!"}, {"550.0", " came second!"}, {"450.0", " came third!"},
                 {"300.0", " was not among the first three this time."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        FestivalLayer* festival = choices(1);
        ASSERT_TRUE(festival);
        setAttributes("brains", "magic", c.value);
        festival = enter("magic_1.png");
        ASSERT_TRUE(festival && festival->placeWords());
        EXPECT_EQ(festival->placeWords()->text(), player->name + c.ending);
        EXPECT_TRUE(driver.findByText(player->name + c.ending));
        // Plays the result out, so the next case does not open the festival in the middle of this
        // one.
        ASSERT_TRUE(playEvents());
    }
}

TEST_F(FestivalTest, TheFirstShootingEntryPlays1811AsItsOwnScreenThenTheIntroduction) {
    FestivalLayer* festival = choices(1);
    ASSERT_TRUE(festival);
    // With 1801 seen and 1811 not, the tap leads to 1811 before the contest. The second half marks
    // both and gets the introduction directly.
    markSeen(1801);
    ASSERT_TRUE(tapPicture("shoot_1.png"));
    EventLayer* first = find<EventLayer>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->eventID(), 1811);
    EXPECT_TRUE(first->isWholeScreen());
    EXPECT_FALSE(find<FestivalLayer>());
    EXPECT_EQ(manager->afterEventTarget, 5);
    EXPECT_TRUE(seen(1811));
    // The introduction is already marked as seen while 1811 still fills the screen.
    EXPECT_TRUE(seen(2025));
    ASSERT_TRUE(playEvents());
    // Back on the festival screen, the introduction has played and the contest runs.
    ASSERT_EQ(find<FestivalLayer>(), festival);
    EXPECT_TRUE(festival->contestPicture());
    EXPECT_EQ(festival->selectedContest(), 2);

    // The next spring, 1811 is behind her: the introduction comes at once.
    festival = choices(1);
    markSeen(1801);
    markSeen(1811);
    ASSERT_TRUE(tapPicture("shoot_1.png"));
    EXPECT_TRUE(seen(2025));
    EXPECT_EQ(find<FestivalLayer>(), festival);
    EXPECT_EQ(manager->afterEventTarget, 0);
}

TEST_F(FestivalTest, TheMagicWinsFollowUpPlaysOnceThenTheNextWinGoesHomeDirectly) {
    for (int spring = 0; spring < 2; ++spring) {
        SCOPED_TRACE(spring);
        // A copy taken before choices() opens the next visit. In the second spring it holds the
        // 1911 played in the first, which is what keeps the follow-up from coming again.
        const std::vector<std::string> seenBefore = player->eventArray;
        FestivalLayer* festival = choices(1);
        ASSERT_TRUE(festival);
        for (const std::string& id : seenBefore) markSeen(std::stoi(id));
        markSeen(1901);
        setAttributes("brains", "magic", "700.0");
        festival = enter("magic_1.png");
        ASSERT_TRUE(festival && festival->winScene());
        EXPECT_EQ(festival->lastRanking().first, player->name);
        EXPECT_EQ(festival->lastRanking().second, "Luna");
        EXPECT_TRUE(seen(61905));
        // The result ends: the follow-up takes the whole screen the first time only.
        for (int i = 0; i < 120 * 60 && find<FestivalLayer>(); ++i) {
            // The result is tapped through by hand because playEvents() could run on into the
            // follow-up. The loop taps only when the event waits for it and has a target, and
            // stops as soon as the festival screen is gone.
            EventLayer* result = find<EventLayer>();
            if (result && result->waitingFor() != EventLayer::Wait::None && result->tapTarget(0)) {
                driver.tap(eng::SceneDriver::worldCenter(*result->tapTarget(0)));
            } else {
                driver.stepFrames(1);
            }
        }
        ASSERT_FALSE(find<FestivalLayer>());
        EventLayer* next = find<EventLayer>();
        if (spring == 0) {
            ASSERT_TRUE(next);
            EXPECT_EQ(next->eventID(), 1911);
            EXPECT_TRUE(next->isWholeScreen());
            EXPECT_EQ(manager->afterEventTarget, 2);
        } else {
            EXPECT_FALSE(next);
            EXPECT_TRUE(saved());
        }
        ASSERT_TRUE(playEvents());
        driver.stepFrames(3);  // through the loading screen
        // Holds in both springs: in the first because 1911 has just played, in the second because
        // it was marked again from the copy.
        EXPECT_TRUE(seen(1911));
        EXPECT_TRUE(showsTarget(kTargetMain));
    }
}

TEST_F(FestivalTest, NotTakingPartPlays61909AndLeavesTaskNineUndone) {
    ASSERT_TRUE(choices(1));
    ASSERT_TRUE(tapPicture("nojoin_1.png"));
    // Declining is recorded in the same field as the contests, as 4 where the dance is 1.
    EXPECT_EQ(player->contestKind, 4);
    EXPECT_TRUE(seen(61909));
    EXPECT_FALSE(seen(2025));
    ASSERT_TRUE(playEvents());
    EXPECT_EQ(player->_TaskDic.get("9").asString(), "0");
    EXPECT_TRUE(saved());
    EXPECT_TRUE(showsTarget(kTargetMain));
}

TEST_F(FestivalTest, TheNationalDayPlaysTheCelebrationDueOr61803WhenNoneIs) {
    struct Case {
        const char* name;
        // Whether a trigger row for the "celebrations" scene is installed. The last case has one
        // and still expects 61802, so declining must win over a celebration that is due.
        bool rowDue;
        const char* picture;
        int event;
    };
    const Case cases[] = {
        {"joining, nothing due", false, "join_1.png", 61803},
        {"joining, a celebration due", true, "join_1.png", 1402},
        {"not joining", true, "nojoin_1.png", 61802},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty list is set when nothing is due, so no row from the case before remains and
        // joining falls back to 61803.
        setTriggers(c.rowDue ? std::vector<std::pair<std::string, std::string>>{
                                   {"1402", R"({"scene": ["celebrations"], "only": 1})"}}
                             : std::vector<std::pair<std::string, std::string>>{});
        player->store().remove("name_0");
        FestivalLayer* festival = choices(2);
        ASSERT_TRUE(festival);
        EXPECT_TRUE(seen(61801));
        EXPECT_FALSE(driver.findByPicture("dance_1.png"));
        ASSERT_TRUE(tapPicture(c.picture));
        EXPECT_TRUE(seen(c.event));
        ASSERT_TRUE(playEvents());
        EXPECT_TRUE(saved());
        EXPECT_TRUE(showsTarget(kTargetMain));
    }
}

}  // namespace
