// The town map, the places and the deeper forest driven through taps: the visit count and the end
// of an outing, each place's trigger and rule, the paid choices, the castle audience by popularity,
// the Skid Row chain, the schedule items that places open and the map's prompts by her age.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ActivityScenes.h"
#include "ExecuteLayer.h"
#include "LoadingLayer.h"
#include "MapLayer.h"
#include "OutingFixture.h"
#include "PlaceLayer.h"
#include "WolfLayer.h"
#include "eng/PropertyList.h"
#include "eng/TextLabel.h"

namespace {

// Drives the outing screens through taps and checks them by the events seen, the player's counters
// and the layer now on stage. The helpers return null when the expected screen is missing, so a
// test has to check the pointer before using it.
class OutingTest : public OutingFixture {
protected:
    // A new town map at the start of a visit (as a place's return builds one), greeted and ready.
    MapLayer* mapReady(int visitsSoFar = 0) {
        // The count goes in before the scene is built because the greeting depends on it: 0 gives
        // the first greeting, 3 the homeward one, and a value between them a later visit's prompt.
        player->outingCount = visitsSoFar;
        eng::Director::instance().replaceScene(SceneRegistry::instance().build(kTargetMap));
        driver.stepFrames(1);
        // These helpers use EXPECT rather than ASSERT because a GoogleTest ASSERT returns without
        // a value and will not compile in a function that returns a pointer.
        EXPECT_TRUE(playEvents());
        MapLayer* map = find<MapLayer>();
        EXPECT_TRUE(map && map->placeMenu()->isEnabled());
        return map;
    }

    // From a ready map, taps the place's button; returns the place screen, just arrived.
    PlaceLayer* tapPlace(const char* mapPicture) {
        // Needs an enabled place menu, so the map's greeting has to be played out first. A tap
        // that leads nowhere yields null here, or a place already on stage.
        EXPECT_TRUE(tapPicture(mapPicture)) << mapPicture;
        return find<PlaceLayer>();
    }

    // Taps a choice button once its menu has slid in.
    void choose(const char* picture) {
        // The wait covers the slide; a tap before the menu settles could miss the button. A failed
        // ASSERT leaves this helper but not the calling test, which then carries on.
        driver.stepSeconds(0.6);
        ASSERT_TRUE(tapPicture(picture)) << picture;
        driver.stepFrames(1);
    }

    // Whether the scene is in the outing's pool `key` for her age ("map" for the later visits' prompts).
    bool inOutingPool(const char* key, int id) const {
        // The pool follows the player's age at the moment of the call, so a test that changes the
        // age must do so before asking.
        const std::vector<int> pool = ActivityScenes::candidates(
            eng::PropertyList::readDictionary(ActivityScenes::kOutingTableName), key, player->getAgeGroup(), 1);
        // Comparing with exactly 1 also fails for an id listed twice in the pool, not just for a
        // missing one.
        return std::count(pool.begin(), pool.end(), id) == 1;
    }
    bool isLaterVisitPrompt(int id) const { return inOutingPool("map", id); }

    // A text match alone is not enough, since a label can be in the scene without being visible;
    // one visible match suffices.
    bool showsText(const std::string& text) const {
        for (eng::Node* node : driver.findAllByText(text))
            if (driver.visibleInScene(*node)) return true;
        return false;
    }
};

// Plays three counted visits in one loop. Each pass first plays out the previous place's events,
// which brings the map back, then checks its prompt and taps the next place.
TEST_F(OutingTest, AnOutingCountsThreeVisitsThenEndsOnANewExecutionScreenADayLater) {
    ASSERT_TRUE(open("map"));
    MapLayer* map = find<MapLayer>();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->greetingEvent(), 8404);
    EXPECT_TRUE(seen(8404));
    int day = player->days;

    const char* visits[] = {"bg_3_6.png", "bg_3_3.png", "bg_3_6.png"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(playEvents());
        map = find<MapLayer>();
        ASSERT_TRUE(map);
        // The later visits' prompts come in turn: two visits, two different ones.
        if (i == 0) {
            EXPECT_EQ(map->greetingEvent(), 8404);
        } else {
            EXPECT_TRUE(isLaterVisitPrompt(map->greetingEvent())) << map->greetingEvent();
        }
        if (i == 2) {
            // 8405 is the prompt that follows one counted visit, as the deeper forest test
            // expects, so after two visits the map must have moved on from it.
            EXPECT_NE(map->greetingEvent(), 8405);
        }
        ASSERT_TRUE(map->placeMenu()->isEnabled());
        ASSERT_TRUE(tapPlace(visits[i]));
        EXPECT_EQ(player->outingCount, i + 1);
        EXPECT_EQ(player->currentPlace, i == 1 ? PlaceLayer::kChurch : PlaceLayer::kPublicSquare);
    }
    // The square was visited twice, so at least one of its scenes is expected, while the single
    // church visit must have played exactly one of its own.
    EXPECT_GE(seenIn(61201, 61206), 1);
    EXPECT_EQ(seenIn(61301, 61308), 1);
    // Playing stops once the place is gone, which leaves the homeward map on stage so that its
    // greeting can be read before it plays out.
    ASSERT_TRUE(playUntilGone<PlaceLayer>());
    ASSERT_TRUE(find<MapLayer>());
    EXPECT_EQ(find<MapLayer>()->greetingEvent(), 2016);
    ASSERT_TRUE(playUntilGone<MapLayer>());
    EXPECT_TRUE(seen(2016));
    EXPECT_TRUE(showsTarget(kTargetExecute));
    EXPECT_EQ(player->days, day + 1);
}

TEST_F(OutingTest, AWholeOutingFromTheExecutionScreenToTheNextOne) {
    // The first period is the outing (item 49), then two of rest at home.
    ASSERT_TRUE(open("execute", {{"plan", "49,48,48"}}));
    const int month = player->months;
    // The limit of 3600 passes keeps a broken route from looping forever; the ASSERT after it then
    // reports that the map was not reached.
    for (int i = 0; i < 60 * 60 && !find<MapLayer>(); ++i) playEvents(1);
    MapLayer* map = find<MapLayer>();
    ASSERT_TRUE(map) << "the outing never reached the town map";
    EXPECT_EQ(map->greetingEvent(), 8404);
    EXPECT_EQ(player->outingCount, 0);
    const int day = player->days;
    EXPECT_EQ(day, 10);  // the outing's first day and the nine after it
    for (const char* place : {"bg_3_6.png", "bg_3_3.png", "bg_3_5.png"}) {
        ASSERT_TRUE(playEvents());
        ASSERT_TRUE(find<MapLayer>());
        ASSERT_TRUE(tapPlace(place)) << place;
    }
    ASSERT_TRUE(playUntilGone<PlaceLayer>());
    ASSERT_TRUE(find<MapLayer>());
    EXPECT_EQ(find<MapLayer>()->greetingEvent(), 2016);
    ASSERT_TRUE(playUntilGone<MapLayer>());
    EXPECT_TRUE(seen(2016));
    EXPECT_FALSE(find<PlaceLayer>());
    ASSERT_TRUE(find<ExecuteLayer>());
    // A new execution screen, going on from the day after the outing's.
    EXPECT_EQ(player->days, day + 1);
    // The outing takes up only the first period, so coming home must not move the calendar on to
    // another month.
    EXPECT_EQ(player->months, month);
    // Shows that the new execution screen is running and not just displayed: with the outing at
    // day 10, it opens on day 11 and half a second later stands at 12.
    driver.stepSeconds(0.5);
    EXPECT_EQ(player->days, day + 2);
}

TEST_F(OutingTest, ATapOnTheMapAfterThreeVisitsIsIgnored) {
    ASSERT_TRUE(open("map"));
    ASSERT_TRUE(playEvents());
    // The count is changed on a map that is already greeted and enabled. A rebuilt map would play
    // its homeward scene instead, and the tap's own check would go untested.
    player->outingCount = 3;
    ASSERT_TRUE(tapPicture("bg_3_5.png"));
    driver.stepFrames(2);
    EXPECT_TRUE(find<MapLayer>());
    EXPECT_FALSE(find<PlaceLayer>());
    EXPECT_EQ(player->outingCount, 3);
    EXPECT_EQ(player->currentPlace, 0);
}

TEST_F(OutingTest, TheRoutingTableReachesTheMapAndThePlaces) {
    // Starts from a screen that is neither the map nor a place, so finding either one later proves
    // that the routing built it.
    ASSERT_TRUE(open("festival", {{"holiday", "0"}}));
    // No map tap happens here, so the count and the place that a tap would have set are filled in
    // by hand before the loading screen builds its target.
    player->outingCount = 1;
    player->currentPlace = PlaceLayer::kChurch;
    // The loading screen needs some frames to hand over. Five is the upper limit, and the loop
    // ends as soon as the place is there.
    eng::Director::instance().replaceScene(LoadingLayer::sceneWithTargetScene(kTargetPlace));
    for (int i = 0; i < 5 && !find<PlaceLayer>(); ++i) driver.stepFrames(1);
    PlaceLayer* church = find<PlaceLayer>();
    ASSERT_TRUE(church);
    EXPECT_EQ(seenIn(61301, 61308), 1);
    ASSERT_TRUE(playEvents());
    // An event that ends with the map as its way on.
    manager->afterEventTarget = 3;
    manager->goScene();
    driver.stepFrames(1);
    MapLayer* map = find<MapLayer>();
    ASSERT_TRUE(map);
    EXPECT_TRUE(isLaterVisitPrompt(map->greetingEvent())) << map->greetingEvent();
}

TEST_F(OutingTest, AnUnknownPlaceLogsAndReturnsToTheMap) {
    // The capture has to exist before the screen opens, because the message is logged while the
    // unknown place is being set up.
    eng::LogCapture log;
    ASSERT_TRUE(open("place", {{"place", "3"}}));
    EXPECT_TRUE(log.contains("place screen: there is no place 3"));
    driver.stepFrames(2);
    EXPECT_TRUE(find<MapLayer>());
}

TEST_F(OutingTest, TheDeeperForestsVisitsDoNotCount) {
    ASSERT_TRUE(open("map"));
    ASSERT_TRUE(playEvents());
    // With 1605 seen, Forest Park offers its choice buttons; without it the visit plays a single
    // event and shows none, as a later test checks.
    markSeen(1605);
    PlaceLayer* forest = tapPlace("bg_3_2.png");
    ASSERT_TRUE(forest);
    EXPECT_EQ(player->outingCount, 1);
    EXPECT_TRUE(showsText("Forest Park"));
    EXPECT_EQ(forest->background()->pictureName(), "bg_9.jpg");
    choose("wolf1.png");
    ASSERT_TRUE(find<WolfLayer>());
    // Going deeper replaces the forest with another place screen and changes the current place,
    // yet the count stays at the 1 that the tap on the map gave it.
    ASSERT_TRUE(tapPicture("bg_22_2.png"));
    ASSERT_TRUE(find<PlaceLayer>());
    EXPECT_EQ(player->currentPlace, PlaceLayer::kValleyPond);
    EXPECT_EQ(seenIn(62111, 62113), 1);
    EXPECT_EQ(player->outingCount, 1);
    ASSERT_TRUE(playEvents());
    MapLayer* map = find<MapLayer>();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->greetingEvent(), 8405);
    EXPECT_EQ(player->outingCount, 1);
}

TEST_F(OutingTest, ForestParksTriggerHidesTheNameAndLeadsToTheFight) {
    // The trigger is set before the map opens so that it is in force when the tap arrives at
    // Forest Park. It takes over the arrival event, and a choice appears even though 1605 was not
    // marked as seen.
    setTriggers({{"1603", R"({"scene": ["out-forestpark"], "only": 1})"}});
    ASSERT_TRUE(open("map"));
    ASSERT_TRUE(playEvents());
    PlaceLayer* forest = tapPlace("bg_3_2.png");
    ASSERT_TRUE(forest);
    EXPECT_EQ(forest->arrivalEvent(), 1603);
    EXPECT_FALSE(showsText("Forest Park"));
    ASSERT_TRUE(playEvents());
    ASSERT_TRUE(find<PlaceLayer>());
    EXPECT_TRUE(driver.findByPicture("cg/cg_56.jpg"));
    choose("choos_1.png");
    EXPECT_TRUE(seen(16031));
    EXPECT_FALSE(seen(16032));
    ASSERT_TRUE(playEvents());
    EXPECT_TRUE(find<MapLayer>());
}

TEST_F(OutingTest, ForestParkWithout1605PlaysItsEventWithNoButtons) {
    ASSERT_TRUE(open("map"));
    ASSERT_TRUE(playEvents());
    PlaceLayer* forest = tapPlace("bg_3_2.png");
    ASSERT_TRUE(forest);
    EXPECT_EQ(forest->arrivalEvent(), 61401);
    EXPECT_TRUE(showsText("Forest Park"));
    EXPECT_FALSE(driver.findByPicture("goaround1.png"));
    EXPECT_FALSE(driver.findByPicture("wolf1.png"));
}

// Here the exact price is enough, unlike in the mystical store: 100 gold pays and leaves 0, while
// 99 is refused and stays 99. Both paid choices are tried on each side of that limit.
TEST_F(OutingTest, PaidChoicesTakeTheirGoldOnlyWhenItIsThere) {
    struct Case {
        const char* name;
        int gold;
        bool backStreet;
        int goldAfter;
        int refusal;  // the refusal event, 0 when granted
    };
    const Case cases[] = {
        {"divination with exactly 100", 100, false, 0, 0},
        {"divination with 99", 99, false, 99, 61729},
        {"the back street with exactly 100", 100, true, 0, 0},
        {"the back street with 99", 99, true, 99, 61611},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new game: the fourth expects 61609 unseen although the third has just
        // played it.
        ASSERT_TRUE(open("map"));
        ASSERT_TRUE(playEvents());
        player->gold = c.gold;
        // Age 13, both attributes at 100 and 61604 already seen bring Skid Row to 61605, the first
        // step of its chain that offers the deal.
        if (c.backStreet) {
            player->age = 13;
            player->dataDict.set("glamour", eng::Value("100.0"));
            player->dataDict.set("temperament", eng::Value("100.0"));
            markSeen(61604);
            PlaceLayer* row = tapPlace("bg_3_7.png");
            ASSERT_TRUE(row);
            EXPECT_EQ(row->arrivalEvent(), 61605);
            ASSERT_TRUE(playEvents());
            EXPECT_EQ(row->background()->pictureName(), "bg_10.jpg");
            choose("divine100_1.png");
            EXPECT_EQ(seen(61609), c.refusal == 0);
        } else {
            ASSERT_TRUE(tapPlace("bg_3_8.png"));
            // The divination sits behind two menus: the first choice plays 61703 and keeps the
            // place on stage, and its second menu holds the paid button.
            choose("witch1.png");
            EXPECT_TRUE(seen(61703));
            ASSERT_TRUE(playEvents());
            ASSERT_TRUE(find<PlaceLayer>());
            choose("divine_1.png");
            // A granted divination plays one of eight scenes; a refused one must play none of
            // them.
            EXPECT_EQ(seenIn(61704, 61711), c.refusal == 0 ? 1 : 0);
        }
        if (c.refusal) {
            EXPECT_TRUE(seen(c.refusal));
        }
        EXPECT_EQ(player->gold, c.goldAfter);
        ASSERT_TRUE(playEvents());
        EXPECT_TRUE(find<MapLayer>());
    }
}

// The cases sit on both sides of the limits. The number of choices is popularity / 100, rounded
// down, plus 1, and at most 5: 199 gives 2, 200 gives 3, and 999 stays at 5.
TEST_F(OutingTest, TheCastleOffersAudiencesByPopularity) {
    const std::pair<int, int> cases[] = {{99, 1}, {199, 2}, {200, 3}, {300, 4}, {399, 4}, {400, 5}, {999, 5}};
    for (const auto& [popularity, choices] : cases) {
        SCOPED_TRACE(popularity);
        ASSERT_TRUE(open("map"));
        ASSERT_TRUE(playEvents());
        // A first visit would arrive with 61101 and go back to the map without an audience, so
        // that event is marked as already seen.
        markSeen(61101);
        player->dataDict.set("popularity", eng::Value(std::to_string(popularity) + ".0"));
        PlaceLayer* castle = tapPlace("bg_3_4.png");
        ASSERT_TRUE(castle);
        EXPECT_EQ(castle->arrivalEvent(), 61102);
        ASSERT_TRUE(playEvents());
        EXPECT_EQ(castle->background()->pictureName(), "bg_5.jpg");
        driver.stepSeconds(0.6);
        // All five buttons are looked up, so one offered too early fails as surely as one missing.
        // The names put the choice's number before a fixed 1, as in wc_31.png for the third.
        for (int i = 1; i <= 5; ++i) {
            const std::string picture = "wc_" + std::to_string(i) + "1.png";
            EXPECT_EQ(driver.findByPicture(picture) != nullptr, i <= choices) << picture;
        }
        // The lowest choice always stands at the same height.
        eng::Node* lowest = driver.findByPicture("wc_" + std::to_string(choices) + "1.png");
        ASSERT_TRUE(lowest);
        EXPECT_NEAR(eng::SceneDriver::worldCenter(*lowest).y, 210, 1);
        choose(("wc_" + std::to_string(choices) + "1.png").c_str());
        // Each choice owns eight consecutive scenes: the third starts at 61103 + 8 * 2 = 61119 and
        // ends at 61126.
        int first = 61103 + 8 * (choices - 1);
        EXPECT_EQ(seenIn(first, first + 7), 1);
        ASSERT_TRUE(playEvents());
        EXPECT_TRUE(find<MapLayer>());
    }
}

TEST_F(OutingTest, SkidRowMovesFromStrangersToItsChainOneStepPerVisitThenToItsDraw) {
    ASSERT_TRUE(open("map"));
    ASSERT_TRUE(playEvents());
    auto visit = [&]() {
        // Every visit starts on a map with the count back at 0; otherwise the third one would end
        // the outing and cut the sequence short.
        mapReady();
        PlaceLayer* row = tapPlace("bg_3_7.png");
        // A missing place counts as arrival 0, which matches no expected event, so the caller's
        // check fails instead of a null pointer being used.
        int arrival = row ? row->arrivalEvent() : 0;
        // The chain's middle steps offer the deal; walking away keeps the visit short.
        if (arrival == 61605 || arrival == 61606 || arrival == 61607) {
            playEvents();
            choose("blackstreet1.png");
        }
        playEvents();
        return arrival;
    };
    player->age = 12;
    for (int i = 0; i < 4; ++i) {
        int arrival = visit();
        EXPECT_TRUE(arrival >= 61601 && arrival <= 61603) << arrival;
    }
    player->age = 13;
    EXPECT_EQ(visit(), 61604);
    player->dataDict.set("glamour", eng::Value("100.0"));
    player->dataDict.set("temperament", eng::Value("99.9"));
    // Short of the mark, the Crows send her off again, with a scene of their pool.
    const int again = visit();
    EXPECT_TRUE(inOutingPool("crows", again)) << again;
    // A second visit short of the mark must draw a different scene from the one just before it.
    EXPECT_NE(visit(), again);
    // Raising temperament from 99.9 to 100.0 is the only change, which shows that the mark is
    // reached at exactly 100 and that 99.9 is not rounded up.
    player->dataDict.set("temperament", eng::Value("100.0"));
    EXPECT_EQ(visit(), 61605);
    // 61610 comes from walking away from the deal. Refusing it does not hold the chain back, as
    // the next visit moves on to 61606.
    EXPECT_TRUE(seen(61610));
    EXPECT_EQ(visit(), 61606);
    EXPECT_EQ(visit(), 61607);
    EXPECT_EQ(visit(), 61608);
    // With the chain finished, later visits draw from 62401 to 62406 and do not go back to its
    // steps.
    for (int i = 0; i < 3; ++i) {
        int arrival = visit();
        EXPECT_TRUE(arrival >= 62401 && arrival <= 62406) << arrival;
    }
}

TEST_F(OutingTest, EveryCastleGateSceneLeadsToTheAudience) {
    ASSERT_TRUE(open("map"));
    ASSERT_TRUE(playEvents());
    markSeen(61101);
    std::vector<int> gates;
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        // The first pass uses the map opened above; the later ones build a new one, which also
        // sets the count back to 0 before it can reach three.
        if (visit > 0) mapReady();
        PlaceLayer* castle = tapPlace("bg_3_4.png");
        ASSERT_TRUE(castle);
        gates.push_back(castle->arrivalEvent());
        EXPECT_TRUE(inOutingPool("castle", gates.back())) << gates.back();
        ASSERT_TRUE(playEvents());
        EXPECT_EQ(castle->background()->pictureName(), "bg_5.jpg");
        driver.stepSeconds(0.6);
        ASSERT_TRUE(driver.findByPicture("wc_11.png"));
        choose("wc_11.png");
        // The place must be gone before the next pass looks for one, or the old castle could be
        // taken for the new arrival.
        ASSERT_TRUE(playUntilGone<PlaceLayer>());
    }
    EXPECT_EQ(gates.front(), 61102);
    // A set drops duplicates, so a size of 3 means that no gate scene came twice in the three
    // visits.
    EXPECT_EQ(std::set<int>(gates.begin(), gates.end()).size(), 3u);
}

TEST_F(OutingTest, PlacesOpenTheScheduleItemsTheirEventsName) {
    // The Inner City's first visit opens Etiquette; a triggered job offer opens its job.
    setTriggers({{"5501", R"({"scene": ["out-shopping"], "only": 1})"}});
    ASSERT_TRUE(open("map"));
    // Etiquette is put into a known closed state: the first entry is the one the event turns from
    // 0 to 1, and the second, 4, must come through unchanged.
    player->classDic.set("13", eng::Value(eng::Value::Array{"0", "4"}));
    ASSERT_TRUE(playEvents());
    PlaceLayer* city = tapPlace("bg_3_4.png");
    ASSERT_TRUE(city);
    EXPECT_EQ(city->arrivalEvent(), 61101);
    ASSERT_TRUE(playEvents());
    EXPECT_EQ(player->classDic.get("13").asStrings(), (std::vector<std::string>{"1", "4"}));
    ASSERT_TRUE(find<MapLayer>());

    // Checking the closed state first shows that the triggered event opened the job and that it
    // was not open from the start.
    EXPECT_EQ(player->classDic.get("34").asStrings().at(0), "0");
    PlaceLayer* street = tapPlace("bg_3_5.png");
    ASSERT_TRUE(street);
    EXPECT_EQ(street->arrivalEvent(), 5501);
    ASSERT_TRUE(playEvents());
    EXPECT_EQ(player->classDic.get("34").asStrings().at(0), "1");
    // The triggered event took the place of the street's own draw.
    EXPECT_EQ(seenIn(61501, 61504), 0);
}

TEST_F(OutingTest, EveryOtherEventStopsThePlacesMusicAndTheMapStartsItsOwn) {
    ASSERT_TRUE(open("map"));
    ASSERT_TRUE(playEvents());
    ASSERT_TRUE(tapPlace("bg_3_3.png"));
    EXPECT_EQ(manager->currentMusic, 6);
    // Clearing the calls after arrival removes the church's own music start, so what is recorded
    // next belongs to leaving it.
    eng::SilentAudio::shared().clearCalls();
    ASSERT_TRUE(playEvents());
    ASSERT_TRUE(find<MapLayer>());
    const std::vector<std::string>& calls = eng::SilentAudio::shared().calls();
    auto stop = std::find(calls.begin(), calls.end(), "stopMusic");
    ASSERT_NE(stop, calls.end());
    // The search begins at the stop, not at the start of the list, so the map's music counts only
    // if it starts after the place's music ended.
    EXPECT_NE(std::find(stop, calls.end(), "playMusic music/8-music.ogg loop"), calls.end());
    EXPECT_EQ(manager->currentMusic, 8);
}

}  // namespace

TEST_F(OutingTest, TheMapsPromptsComeInTurnByHerAgeNeverTheSameTwiceRunning) {
    ASSERT_TRUE(open("map"));
    ASSERT_TRUE(playEvents());
    const eng::Dictionary table = eng::PropertyList::readDictionary(ActivityScenes::kOutingTableName);
    std::vector<int> poolOf12;
    for (int age : {12, 14, 16}) {
        SCOPED_TRACE(age);
        // The age is set before the pool is read, and it stays at 16 after the loop, which the
        // homeward check below relies on.
        player->age = age;
        const std::vector<int> pool = ActivityScenes::candidates(table, "map", player->getAgeGroup(), 1);
        ASSERT_GE(pool.size(), 3u);
        if (age == 12) {
            poolOf12 = pool;
        } else {
            for (int id : pool) EXPECT_EQ(std::count(poolOf12.begin(), poolOf12.end(), id), 0) << id;
        }
        // Twice round the pool: every prompt as often as the others, none twice running.
        std::map<int, int> times;
        int last = 0;
        // With a pool of three this makes six visits, and each prompt must come up exactly twice.
        // Passing 1 to the helper keeps every visit clear of both the first greeting and the
        // homeward scene.
        for (size_t visit = 0; visit < 2 * pool.size(); ++visit) {
            MapLayer* map = mapReady(1);
            ASSERT_TRUE(map);
            const int prompt = map->greetingEvent();
            EXPECT_TRUE(seen(prompt)) << prompt;
            EXPECT_NE(prompt, last);
            EXPECT_EQ(std::count(pool.begin(), pool.end(), prompt), 1) << prompt << " is not in her age's pool";
            times[prompt] += 1;
            last = prompt;
        }
        // Equal sizes prove that every prompt in the pool appeared; the counts alone would say
        // nothing about one that never came.
        EXPECT_EQ(times.size(), pool.size());
        for (const auto& [id, count] : times) EXPECT_EQ(count, 2) << id;
    }
    // Whichever scene sends them home, the outing ends on a new execution screen a day later.
    const int day = player->days;
    player->outingCount = MapLayer::kVisitsPerOuting;
    // The map is built directly here because the mapReady helper would play the homeward scene out
    // before its id could be read.
    eng::Director::instance().replaceScene(SceneRegistry::instance().build(kTargetMap));
    driver.stepFrames(1);
    ASSERT_TRUE(find<MapLayer>());
    const int homeward = find<MapLayer>()->greetingEvent();
    EXPECT_NE(homeward, 2016) << "at 16 the road home has scenes of its own";
    ASSERT_TRUE(playUntilGone<MapLayer>());
    EXPECT_TRUE(showsTarget(kTargetExecute));
    EXPECT_EQ(player->days, day + 1);
}
