// The game played by keys alone, as a player without a mouse plays it: arrows walk the focus to
// a button the player sees, Enter presses it, typed text fills the name fields. A new game from
// the title to the home screen, a month planned and started, a purchase in the store, the
// castle's fourth audience and an event's second answer.
#include <algorithm>
#include <set>
#include <string>

#include "ClassSprite.h"
#include "EventLayer.h"
#include "ExecuteLayer.h"
#include "FrontEndDriving.h"
#include "MainLayer.h"
#include "ScheduleLayer.h"
#include "ScreenOpeners.h"
#include "ScreenTest.h"
#include "SetBirthLayer.h"
#include "SetCallLayer.h"
#include "SetNameLayer.h"
#include "StoreLayer.h"
#include "eng/MenuItem.h"
#include "eng/MenuItemSprite.h"

using frontend::runningLayer;

namespace {

class KeyboardPlayTest : public ScreenTest {
protected:
    // The button that shows the picture (the picture may be one of the button's own images).
    eng::Node* buttonShowing(const std::string& picture) const {
        for (eng::Node* node : driver.findAllByPicture(picture)) {
            if (!driver.visibleInScene(*node)) continue;
            for (eng::Node* n = node; n; n = n->parent())
                if (dynamic_cast<eng::MenuItem*>(n)) return n;
        }
        return nullptr;
    }

    // The button a key can reach that lies under a point of the screen (a field's label, say).
    eng::Node* buttonAt(eng::Vec2 point) const {
        for (const eng::FocusNavigator::Target& t : eng::Director::instance().focus().targets())
            if (t.rect.contains(point)) return t.node;
        return nullptr;
    }

    // Arrows towards the target as someone looking at the screen presses them, the way that is
    // further first, the other when the focus cannot go on; false when it never gets there.
    bool focusByKeys(eng::Node* target) {
        if (!target) return false;
        if (!driver.focusedNode()) driver.arrowKey(eng::FocusDirection::Down);
        for (int key = 0; key < 40; ++key) {
            eng::Node* focused = driver.focusedNode();
            if (!focused) return false;
            if (focused == target) return true;
            const eng::Vec2 d = centre(*target) - centre(*focused);
            const eng::FocusDirection along = d.x > 0 ? eng::FocusDirection::Right : eng::FocusDirection::Left;
            const eng::FocusDirection upright = d.y > 0 ? eng::FocusDirection::Up : eng::FocusDirection::Down;
            const bool sideways = std::abs(d.x) > std::abs(d.y);
            driver.arrowKey(sideways ? along : upright);
            if (driver.focusedNode() == focused) driver.arrowKey(sideways ? upright : along);
            if (driver.focusedNode() == focused) return false;
        }
        return false;
    }

    bool pressByKeys(eng::Node* target, double settle = 0.6) {
        if (!focusByKeys(target)) return false;
        driver.confirmKey();
        driver.stepSeconds(settle);  // pop-ups and panels move in
        return true;
    }

    // The event playing anywhere on the running scene (a place holds its own), or null.
    static EventLayer* playingEvent(bool evenFinished = false, eng::Node* node = nullptr) {
        if (!node) node = eng::Director::instance().runningScene();
        if (!node) return nullptr;
        if (auto* event = dynamic_cast<EventLayer*>(node)) return evenFinished || !event->isFinished() ? event : nullptr;
        for (const auto& child : node->children())
            if (EventLayer* event = playingEvent(evenFinished, child.get())) return event;
        return nullptr;
    }

    // Plays the running event to its end by keys: Enter on the page, the choice `choice` (0 the
    // first) walked to and pressed. False when it never ends.
    bool playEventByKeys(int choice = 0) {
        for (int frame = 0; frame < 60 * 600; ++frame) {
            EventLayer* event = playingEvent();
            if (!event) {
                if (!playingEvent(true)) return true;
                driver.stepFrames(1);  // the ended event makes way for what follows
                continue;
            }
            const EventLayer::Wait wait = event->waitingFor();
            if (wait == EventLayer::Wait::None) {
                driver.stepFrames(1);
            } else if (!pressByKeys(event->tapTarget(wait == EventLayer::Wait::Choice ? choice : 0), 0)) {
                ADD_FAILURE() << "the event's button cannot be reached by keys";
                return false;
            }
        }
        return false;
    }

    static eng::Vec2 centre(const eng::Node& node) {
        if (std::optional<eng::FocusNavigator::Target> t =
                eng::Director::instance().focus().targetFor(const_cast<eng::Node*>(&node)))
            return {t->rect.midX(), t->rect.midY()};
        return eng::SceneDriver::worldCenter(node);
    }
};

TEST_F(KeyboardPlayTest, ANewGameFromTheTitleToTheHomeScreen) {
    open("title");
    ASSERT_TRUE(pressByKeys(buttonShowing("button_newgame.png"), 0.1));
    for (int page = 1; page <= 3; ++page) {  // the prologue's pages: Enter on the page
        ASSERT_NE(driver.focusedNode(), nullptr) << "page " << page;
        driver.confirmKey();
        driver.stepSeconds(1.1);
    }
    ASSERT_TRUE(playEventByKeys());  // event 101
    driver.stepFrames(1);

    ASSERT_NE(runningLayer<SetNameLayer>(), nullptr);
    ASSERT_TRUE(pressByKeys(buttonShowing("img_name.png"), 0.1));
    ASSERT_TRUE(eng::Director::instance().isTextInputActive());
    for (int i = 0; i < 4; ++i) driver.deleteBackward();
    driver.type("Lily");
    driver.commitText();
    ASSERT_TRUE(pressByKeys(buttonShowing("button_blood_b1.png"), 0.1));
    ASSERT_TRUE(pressByKeys(buttonShowing("button_next.png")));

    ASSERT_NE(runningLayer<SetBirthLayer>(), nullptr);
    ASSERT_TRUE(pressByKeys(driver.findByTag(SetBirthLayer::kMonthTagBase + 5), 0.1));
    ASSERT_TRUE(pressByKeys(driver.findByTag(SetBirthLayer::kDayTagBase + 20), 0.1));
    ASSERT_TRUE(pressByKeys(buttonShowing("button_plan_cofirm.png")));

    auto* call = runningLayer<SetCallLayer>();
    ASSERT_NE(call, nullptr);
    ASSERT_TRUE(pressByKeys(buttonAt(eng::SceneDriver::worldCenter(*call->callLabel())), 0.1));
    for (int i = 0; i < 4; ++i) driver.deleteBackward();
    driver.type("Dad");
    driver.commitText();
    ASSERT_TRUE(pressByKeys(buttonShowing("button_done.png"), 0.1));
    ASSERT_TRUE(playEventByKeys());  // event 102
    driver.stepFrames(3);

    EXPECT_NE(runningLayer<MainLayer>(), nullptr);
    eng::KeyValueStore& store = player->store();
    EXPECT_EQ(store.getString("name_0"), "Lily");
    EXPECT_EQ(store.getString("call_0"), "Dad");
    EXPECT_EQ(store.getString("bloodtype_0"), "B");
    EXPECT_EQ(store.getInt("birth_months_0"), 5);
    EXPECT_EQ(store.getInt("birth_days_0"), 20);
    // The home screen's buttons are as reachable: the focus stands on one of them.
    EXPECT_NE(driver.focusedNode(), nullptr);
}

TEST_F(KeyboardPlayTest, AMonthPlannedDayByDayAndStarted) {
    open("planner");
    auto* planner = runningLayer<ScheduleLayer>();
    ASSERT_NE(planner, nullptr);
    const struct { int day; const char* category; int item; } plan[] = {
        {3, "button_obja.png", 1}, {12, "button_objb.png", 29}, {25, "button_objc.png", 48}};
    for (const auto& p : plan) {
        SCOPED_TRACE(p.day);
        ASSERT_TRUE(pressByKeys(planner->dayCell(p.day), 0.35));
        EXPECT_EQ(driver.focusedNode(), buttonShowing("button_obja.png")) << "the panel's first category";
        ASSERT_TRUE(pressByKeys(buttonShowing(p.category), 0.65));
        auto* focused = dynamic_cast<eng::MenuItemSprite*>(driver.focusedNode());
        EXPECT_TRUE(focused && dynamic_cast<ClassSprite*>(focused->normalImage())) << "on the first tile";
        eng::Node* tile = nullptr;
        for (eng::Node* node : driver.findAllByTag(p.item))
            if (dynamic_cast<eng::MenuItem*>(node) && driver.visibleInScene(*node)) tile = node;
        ASSERT_TRUE(pressByKeys(tile, 0.5));
    }
    EXPECT_EQ(manager->monthPlanDict.at(0), "1");
    EXPECT_EQ(manager->monthPlanDict.at(1), "29");
    EXPECT_EQ(manager->monthPlanDict.at(2), "48");
    ASSERT_TRUE(pressByKeys(buttonShowing("button_plan_cofirm.png"), 0));
    driver.stepFrames(1);
    EXPECT_NE(runningLayer<ExecuteLayer>(), nullptr);
}

TEST_F(KeyboardPlayTest, AnArticleOfTheStoresGridBought) {
    open("store");
    auto* store = runningLayer<StoreLayer>();
    ASSERT_NE(store, nullptr);
    // The last card of the grid, the furthest walk from where the focus shows first.
    std::vector<eng::Node*> cards;
    for (eng::Node* node : driver.findAllByPicture("button_itembg1.png"))
        if (dynamic_cast<eng::MenuItem*>(node) && driver.visibleInScene(*node)) cards.push_back(node);
    ASSERT_GE(cards.size(), 6u);
    eng::Node* card = cards.back();
    const int price = std::abs(manager->getRewardDicByRewardID(std::to_string(card->tag())).get("goldChange").asInt());
    const int gold = player->gold;
    ASSERT_GE(gold, price);
    ASSERT_TRUE(pressByKeys(card));
    ASSERT_TRUE(pressByKeys(buttonShowing("button_buy_coin.png")));
    EXPECT_EQ(player->gold, gold - price);
    ASSERT_TRUE(pressByKeys(buttonShowing("button_confirmbig.png")));
    EXPECT_EQ(buttonShowing("button_confirmbig.png"), nullptr);
    // Back on the grid, the focus is on a card again.
    EXPECT_NE(driver.focusedNode(), nullptr);
}

TEST_F(KeyboardPlayTest, TheFourthOfTheCastlesFiveAudiencesChosen) {
    open("audience");
    auto seen = [this](int id) {
        return std::count(player->eventArray.begin(), player->eventArray.end(), std::to_string(id)) > 0;
    };
    // The place's arrival plays, then its five audiences come up.
    for (int frame = 0; frame < 60 * 30 && !buttonShowing("wc_41.png"); ++frame) {
        if (playingEvent()) {
            ASSERT_TRUE(playEventByKeys());
        } else {
            driver.stepFrames(1);
        }
    }
    driver.stepSeconds(0.6);
    ASSERT_TRUE(pressByKeys(buttonShowing("wc_41.png"), 0));
    int chosen = 0;
    for (int i = 1; i <= 5; ++i)
        for (int id = 61103 + 8 * (i - 1); id < 61111 + 8 * (i - 1); ++id)
            if (seen(id)) chosen = chosen ? -1 : i;
    EXPECT_EQ(chosen, 4);
}

TEST_F(KeyboardPlayTest, AnEventsSecondChoiceTakenAndItsBranchPlayed) {
    open("title");
    eng::Director::instance().replaceScene(EventLayer::sceneWithID(5704));  // the tavern's last night
    driver.stepFrames(1);
    std::vector<std::string> pages;
    bool chose = false;
    for (int frame = 0; frame < 60 * 120 && playingEvent(); ++frame) {
        EventLayer* event = playingEvent();
        const EventLayer::Wait wait = event->waitingFor();
        if (wait == EventLayer::Wait::None) {
            driver.stepFrames(1);
            continue;
        }
        if (wait == EventLayer::Wait::Choice && !chose) {
            driver.stepSeconds(0.5);  // the answers pop in
            EXPECT_EQ(driver.focusedNode(), event->tapTarget(0)) << "the focus goes to the first answer";
            chose = true;
        }
        if (wait == EventLayer::Wait::Bubble) pages.push_back(event->bubbleText()->text());
        ASSERT_TRUE(pressByKeys(event->tapTarget(wait == EventLayer::Wait::Choice ? 1 : 0), 0));
    }
    EXPECT_TRUE(chose);
    auto shown = [&pages](const std::string& start) {
        return std::any_of(pages.begin(), pages.end(), [&](const std::string& p) { return p.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(shown("One drover got loud."));
    EXPECT_FALSE(shown("You waited up?"));
}

TEST_F(KeyboardPlayTest, EveryScreenOffersAButtonToTheKeysOnceItsEventsArePlayed) {
    for (const ScreenOpeners::Entry* screen : ScreenOpeners::instance().entries()) {
        SCOPED_TRACE(screen->name);
        TearDown();
        SetUp();
        ASSERT_TRUE(open(screen->name));
        bool reached = false;
        for (int frame = 0; frame < 60 * 60 && !reached; ++frame) {
            if (EventLayer* event = playingEvent()) {
                const EventLayer::Wait wait = event->waitingFor();
                if (wait != EventLayer::Wait::None) {
                    ASSERT_TRUE(pressByKeys(event->tapTarget(0), 0));
                    continue;
                }
            } else if (!eng::Director::instance().focus().targets().empty()) {
                driver.arrowKey(eng::FocusDirection::Down);
                reached = driver.focusedNode() != nullptr;
                continue;
            }
            driver.stepFrames(1);
        }
        EXPECT_TRUE(reached);
    }
}

TEST_F(KeyboardPlayTest, WithTheFocusShownEnterAlonePlaysPagesCaptionsAndAnswersThrough) {
    open("title");
    driver.arrowKey(eng::FocusDirection::Down);  // a keyboard player: the focus shows
    ASSERT_NE(driver.focusedNode(), nullptr);
    eng::Director::instance().replaceScene(EventLayer::sceneWithID(7001));  // pages, a caption, answers
    driver.stepFrames(1);
    std::set<EventLayer::Wait> met;
    int presses = 0;
    for (int frame = 0; frame < 60 * 600 && playingEvent(); ++frame) {
        const EventLayer::Wait wait = playingEvent()->waitingFor();
        if (wait == EventLayer::Wait::None) {
            driver.stepFrames(1);
            continue;
        }
        met.insert(wait);
        driver.stepSeconds(0.5);  // as a reader would, and the answers have popped in
        driver.confirmKey();
        ++presses;
    }
    EXPECT_EQ(playingEvent(), nullptr) << "still playing after " << presses << " presses";
    EXPECT_EQ(met, (std::set<EventLayer::Wait>{EventLayer::Wait::Bubble, EventLayer::Wait::Caption,
                                               EventLayer::Wait::Choice}));
}

}  // namespace
