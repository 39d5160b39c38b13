// The home screen's own rules: the daily gift for consecutive calendar days, the monthly talk,
// illness and the hospital, the holiday pop-ups, the review request, the rewarded video and what
// follows the events laid over the home. Depends on MainLayer.h, GameManager, Player,
// PlayerSprite, EventLayer, MaskLayer, the host bridge, the engine's store, actions and message box.
//
// Sections: daily gift; talk; illness and hospital; holidays; review; rewarded video; overlay events.
#include <algorithm>
#include <cstdio>

#include "EventLayer.h"
#include "KivStatic.h"
#include "Strings.h"
#include "MainLayer.h"
#include "MaskLayer.h"
#include "MenuItemSpriteScale.h"
#include "Player.h"
#include "PlayerSprite.h"
#include "PopInAction.h"
#include "SceneRegistry.h"
#include "Zorvan_android.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Eases.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"
#include "eng/MessageBox.h"
#include "eng/Random.h"

namespace {

// Sound effect number that the tap handlers here pass to playEffect.
constexpr int kButtonTap = 2;
constexpr int kDay = 86400;           // seconds
constexpr int kOverlayDepth = 4;      // talk and hospital events, with the figure
constexpr int kIllnessEvent = 2021;
// onEventFin tests these three outcomes as one range, from kHospitalCured to kHospitalUnpaid, so
// they must stay consecutive and in this order.
constexpr int kHospitalCured = 2022, kHospitalRefused = 2023, kHospitalUnpaid = 2024;

eng::RefPtr<eng::Sprite> picture(const std::string& name) { return eng::Sprite::create(name); }

// Both ends are included, and the ids in more follow the run: range(6201, 6207, {104, 105}) yields
// nine ids.
std::vector<int> range(int first, int last, std::vector<int> more = {}) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    ids.insert(ids.end(), more.begin(), more.end());
    return ids;
}

}  // namespace

// ---------------------------------------------------------------- daily gift

int MainLayer::giftGold(int dayInRun) {
    // One entry for each day 0 to 6. The bounds check below must match the table's length, because
    // checkGameTimes also reads it for its seven rows and its closing line.
    static const int kGold[] = {25, 30, 40, 50, 60, 80, 100};
    if (dayInRun < 0 || dayInRun > 6) return 0;
    return kGold[dayInRun];
}

// Works out the day of the run from the stored date and count, shows the gift panel and stores the
// new date and count. The gold itself is added in onGift, when the panel's button is tapped.
void MainLayer::checkGameTimes() {
    eng::KeyValueStore& store = getPlayer()->store();
    const long today = GameManager::getTodayTime();
    const long last = store.getInt(kLastTimeKey);
    int count = store.getInt(kGameTimeKey);
    int day = 0;
    // A date that was never stored reads as 0, so the first gift starts a run at day 0.
    if (last == 0) {
        count = 0;
    } else if (today - last == kDay) {
        // Exactly one day later continues the run. The count keeps growing while the day wraps:
        // count 5 becomes 6, day 6, worth 100; the next day count 7 gives day 0 again, worth 25.
        ++count;
        day = count % 7;
    } else if (today - last < kDay) {
        return;  // the same day, or a clock set back
    } else {
        // More than one day has passed, so the run is broken and starts over at day 0.
        count = 0;
    }

    giftMask_ = MaskLayer::createWithPriority(-128);
    auto panel = picture("bg_gift.png");
    panel->setPosition(KivStatic::spr(160, 250));
    auto place = [&panel](const char* name, int x, int y) {
        auto sprite = picture(name);
        // In this panel sprs places things inside the picture, while spr above places the panel on
        // the screen.
        sprite->setPosition(KivStatic::sprs(x, y));
        panel->addChild(sprite);
    };
    place("gift_title.png", 70, 431);
    place("gift_money.png", 205, 431);
    const float r = static_cast<float>(KivStatic::r());
    auto amount = eng::DigitLabel::create(std::to_string(giftGold(day)), "number_moneyshop.png", 12 * r, 16 * r, '0');
    amount->setAnchorPoint({0, 0});  // the point is the amount's lower-left corner
    amount->setPosition(KivStatic::sprs(167, 421));
    panel->addChild(amount);
    if (day == 6) {
        // On the last day the next gift is the first row again, so the "next" mark goes to the top
        // of the list instead of one row below today.
        place("gift_today.png", 52, 134);
        place("gift_next.png", 52, 381);
    } else {
        // Rows are 41 apart, counted from the top. On day 2 the finished marks sit at 372 and 331,
        // today at 298 and next at 258, beside the day amounts written at 298 and 257 further
        // down.
        for (int k = 0; k < day; ++k) place("gift_fin.png", 54, 372 - 41 * k);
        place("gift_today.png", 52, 380 - 41 * day);
        place("gift_next.png", 52, 340 - 41 * day);
    }
    // Words for what the numbers and coins mean: the box holds today's gift, the rows the days of a run.
    auto words = [&panel](const std::string& text, float size, int x, int y) {
        auto label = eng::TextLabel::create(text, "Helvetica-Bold", size);
        label->setColor(eng::Color3(110, 60, 40));
        label->setPosition(KivStatic::sprs(x, y));
        panel->addChild(label, 1);
    };
    words(Strings::get("gift.today"), 14, 205, 402);
    for (int row = 0; row < 7; ++row) words(Strings::format("gift.dayGold", giftGold(row)), 16, 170, 380 - 41 * row);
    words(Strings::format("gift.run", giftGold(6)), 15, 150, 107);
    auto button = MenuItemSpriteScale::itemFromNormalSprite(picture("button_gift.png"), picture("button_gift.png"), this,
                                                            &MainLayer::onGift);
    // The tag carries the day to onGift, which turns it into gold through giftGold, so the amount
    // paid is the amount shown.
    button->setTag(day);
    button->setPosition(KivStatic::sprs(150, 70));
    auto menu = eng::Menu::create({button});
    // With the menu at the panel's origin, the button's position counts in the panel's own space.
    menu->setPosition(0, 0);
    panel->addChild(menu);
    giftMask_->addChild(panel);
    addChild(giftMask_, 255);
    PopInAction::run(*panel);

    // Stored as soon as the panel is up, so another call on the same day returns early and does
    // not stack a second panel.
    store.setInt(kLastTimeKey, static_cast<int>(today));
    store.setInt(kGameTimeKey, count);
    store.flush();
}

void MainLayer::onGift(eng::MenuItem* sender) {
    getGameManager()->playEffect(kButtonTap);
    Player& p = *getPlayer();
    // Without a sender the day is -1, for which giftGold returns 0. The tag is read before the
    // mask holding the button is removed below.
    p.addGoldNum(giftGold(sender ? sender->tag() : -1));
    saveGame();
    updateGold();
    if (giftMask_) giftMask_->removeFromParent();
    giftMask_ = nullptr;
    // The checks of this appearance were held back until the gift was gone. The second save keeps
    // whatever they changed in the player, as the first one ran before them.
    if (checksWaitForGift_) {
        appearanceChecks();
        saveGame();
    }
}

// ---------------------------------------------------------------- talk

std::vector<int> MainLayer::talkTopics(int tag, int sin, int ageGroup) {
    // From 100 on, sin decides the list alone and the age group no longer matters.
    const bool wayward = sin >= 100;
    switch (tag) {
        case 1:
            // The chat grows with her: 761GV is variant V of age group G.
            if (wayward) return {6104, 6105};
            if (ageGroup <= 1) return range(76111, 76115);
            if (ageGroup == 2) return range(76121, 76124, {6101, 6102, 6103});
            return range(76131, 76135);
        case 2:
            if (wayward) return {6208, 6209, 6210};
            if (ageGroup <= 1) return range(6201, 6207, {104, 105});
            if (ageGroup == 2) return range(6201, 6207, {106, 107, 108});
            return range(6201, 6207, {110, 111, 112});
        case 3:
            if (wayward) return {6305, 6306};
            if (ageGroup <= 1) return range(6301, 6304);
            return range(6301, 6304, {109});
        default: return {};
    }
}

int MainLayer::chooseTalk(std::vector<int> topics, int lastTalk, uint32_t draw) {
    // Never the same talk twice running: the last one is left out of the draw.
    if (topics.size() > 1) topics.erase(std::remove(topics.begin(), topics.end(), lastTalk), topics.end());
    // The last talk is dropped only from lists of two or more, so a single topic can still repeat.
    // With {6104, 6105} and 6104 played last, only 6105 remains and every draw picks it.
    if (topics.empty()) return 0;
    return topics[draw % topics.size()];
}

// Rebuilds the lists talkTopics can return and searches them. Sin 0 and 100 stand for the two
// sides of its threshold and ages 1 to 3 for its age branches; a new threshold or age branch there
// must be reached by these loops too, or onEventFin will not bring the bottom menu back after its
// talks.
bool MainLayer::isTalkEvent(int eventID) {
    for (int tag = 1; tag <= 3; ++tag) {
        for (int sin : {0, 100}) {
            for (int age = 1; age <= 3; ++age) {
                std::vector<int> ids = talkTopics(tag, sin, age);
                if (std::find(ids.begin(), ids.end(), eventID) != ids.end()) return true;
            }
        }
    }
    return false;
}

void MainLayer::onTalk(eng::MenuItem* sender) {
    (void)sender;
    getGameManager()->playEffect(kButtonTap);
    // The same button opens and closes the options, so a second tap ends here.
    if (talkOptions_) {
        closeTalkOptions();
        return;
    }
    if (talkToggle_) talkToggle_->setSelectedIndex(1);
    struct Option {
        const char* normal;
        const char* pressed;
        int fromX, toX, y;
        double delay;
    };
    // The order matters: the buttons get tags 1, 2 and 3 in turn, and talkTopics chooses its list
    // by that tag. Each starts left of the screen and slides in 0.1 seconds after the one before.
    const Option options[] = {{"button_talka1.png", "button_talka2.png", -166, 66, 268, 0.0},
                              {"button_talkb1.png", "button_talkb2.png", -183, 83, 224, 0.1},
                              {"button_talkc1.png", "button_talkc2.png", -183, 83, 180, 0.2}};
    talkOptions_ = eng::Menu::create();
    int tag = 1;
    for (const Option& o : options) {
        auto button = MenuItemSpriteScale::itemFromNormalSprite(picture(o.normal), picture(o.pressed), this,
                                                                &MainLayer::talkWithSender);
        button->setPosition(KivStatic::spr(o.fromX, o.y));
        auto slide = eng::EaseBackOut::create(eng::MoveTo::create(0.2, KivStatic::spr(o.toX, o.y)));
        if (o.delay > 0) {
            button->runAction(eng::Sequence::create({eng::Delay::create(o.delay), slide}));
        } else {
            button->runAction(slide);
        }
        talkOptions_->addItem(button, 0, tag++);
    }
    // Taps are ignored until the buttons have come to rest; the last one arrives after 0.4 seconds
    // and the menu opens at 0.8.
    talkOptions_->setEnabled(false);
    // The action belongs to the menu itself, so a plain pointer is enough; a counted one would
    // make the menu and its action hold each other until the action ended.
    eng::Menu* menu = talkOptions_.get();
    talkOptions_->runAction(
        eng::Sequence::create({eng::Delay::create(0.8), eng::CallFunc::create([menu] { menu->setEnabled(true); })}));
    addChild(talkOptions_, 3);
}

// Can be called with nothing open; it then just sets the toggle back to its normal face.
void MainLayer::closeTalkOptions() {
    if (talkOptions_) talkOptions_->removeFromParent();
    talkOptions_ = nullptr;
    if (talkToggle_) talkToggle_->setSelectedIndex(0);
}

void MainLayer::talkWithSender(eng::MenuItem* sender) {
    getGameManager()->playEffect(kButtonTap);
    Player& p = *getPlayer();
    // Moves this task entry from "0" to "1" only, so an entry that is already further on is left
    // alone.
    if (p._TaskDic.get("2").asString() == "0") p._TaskDic.set("2", "1");
    // The tag must be read before closeTalkOptions drops the menu that holds the sender.
    const int tag = sender ? sender->tag() : 1;
    closeTalkOptions();
    // The bottom menu comes back in onEventFin, once isTalkEvent recognises the finished talk.
    bottomMenuMoveOut();

    std::vector<int> topics = talkTopics(tag, p.dataDict.get("sin").asInt(), p.getAgeGroup());
    if (!topics.empty()) {
        const int eventID = chooseTalk(topics, p.helpDict.get("lastTalk").asInt(), eng::Random::instance().next32());
        eng::logf("scene: talk event %d", eventID);
        // Remembered for the next tap, where chooseTalk leaves this id out.
        p.helpDict.set("lastTalk", std::to_string(eventID));
        // Laid over the home directly: a talk is not a story event and is not recorded as seen.
        auto talk = EventLayer::newLayer(eventID, figure_.get(), nullptr);
        if (talk) addChild(talk, kOverlayDepth);
    }
    p.helpDict.set("talkMonth", std::to_string(p.months));
    p.helpDict.set("talkYear", std::to_string(p.years));
    addTalkMenu();
}

// ---------------------------------------------------------------- illness and hospital

void MainLayer::checkIll() {
    // Starts the chain illness event, goToHospital, onHospital, outcome event. The menus switched
    // off here stay off until onEventFin receives one of the three outcomes.
    Player& p = *getPlayer();
    if (!p.isIll()) return;
    // Year and month of the last illness event are compared together, so it plays at most once in
    // a game month however often the home appears.
    if (p.helpDict.get("illYear").asString() == std::to_string(p.years) &&
        p.helpDict.get("illMonth").asString() == std::to_string(p.months)) {
        return;
    }
    getGameManager()->addEvent(this, kIllnessEvent, 10);
    bottomMenuMoveOut();
    enableMenus(false);
    p.helpDict.set("illYear", std::to_string(p.years));
    p.helpDict.set("illMonth", std::to_string(p.months));
}

int MainLayer::getHospitalMoney() const {
    // Ten gold for each point of fatigue: tired 37 costs 370.
    return static_cast<int>(getPlayer()->dataDict.get("tired").asInt64()) * 10;
}

void MainLayer::goToHospital() {
    const float r = static_cast<float>(KivStatic::r());
    auto pay = MenuItemSpriteScale::itemFromNormalSprite(picture("button_hospa.png"), picture("button_hospa.png"), this,
                                                         &MainLayer::onHospital);
    pay->setTag(1);
    pay->setPosition(KivStatic::spr(200, 218));
    auto cost = eng::DigitLabel::create(std::to_string(getHospitalMoney()), "number_money.png", 16 * r, 24 * r, '0');
    cost->setAnchorPoint({0, 0.5f});
    cost->setPosition(KivStatic::sprs(104, 26));
    pay->addChild(cost, 1);
    auto stay = MenuItemSpriteScale::itemFromNormalSprite(picture("button_hospb.png"), picture("button_hospb.png"), this,
                                                          &MainLayer::onHospital);
    stay->setTag(2);
    stay->setPosition(KivStatic::spr(200, 170));
    // A menu from an earlier call is taken away first, so two never lie on top of each other.
    if (hospitalMenu_) hospitalMenu_->removeFromParent();
    hospitalMenu_ = eng::Menu::create({pay, stay});
    addChild(hospitalMenu_, 0);
}

void MainLayer::onHospital(eng::MenuItem* sender) {
    getGameManager()->playEffect(kButtonTap);
    if (hospitalMenu_) hospitalMenu_->removeFromParent();
    hospitalMenu_ = nullptr;
    Player& p = *getPlayer();
    // Refusal is the default, taken by the second button and by a call without a sender.
    int eventID = kHospitalRefused;
    if (sender && sender->tag() == 1) {
        // Taken before tired is reset below, since the price is computed from it. Gold equal to
        // the cost is enough: 370 gold pays 370 and leaves 0.
        const int cost = getHospitalMoney();
        if (p.gold < cost) {
            eventID = kHospitalUnpaid;
        } else {
            p.gold -= cost;
            updateGold();
            p.dataDict.set("tired", "0.0");
            eventID = kHospitalCured;
        }
    }
    // The payment and the cure are saved when this event ends, by the saveGame in onEventFin.
    playOverlayEvent(eventID, kOverlayDepth);
}

void MainLayer::playOverlayEvent(int eventID, int zOrder) { getGameManager()->addEvent(this, eventID, figure_.get(), zOrder); }

// ---------------------------------------------------------------- holidays

void MainLayer::popHolidayAnimationWithString(const std::string& holiday) {
    const eng::Size win = eng::Director::instance().winSize();
    // A window-sized piece of the white picture, coloured black at about half opacity, dims the
    // home behind the holiday picture.
    holidayVeil_ = eng::Sprite::create("white.png", eng::Rect(0, 0, win.width, win.height));
    holidayVeil_->setColor(eng::Color3(0, 0, 0));
    holidayVeil_->setOpacity(128);
    holidayVeil_->setPosition(KivStatic::spr(160, 240));
    auto button = MenuItemSpriteScale::itemFromNormalSprite(picture(holiday), picture(holiday), this,
                                                            &MainLayer::dismissHolidayBg);
    button->setTag(holiday == "springday.png" ? 1 : 2);
    // The veil's own space: its centre is the window's centre.
    button->setPosition(holidayVeil_->convertToNodeSpace(KivStatic::spr(160, 240)));
    // Grows from nothing to slightly too large, then settles at full size, 0.7 seconds in all.
    button->setScale(0);
    button->runAction(eng::Sequence::create({eng::ScaleTo::create(0.5, 1.2f), eng::ScaleTo::create(0.2, 1.0f)}));
    auto menu = eng::Menu::create({button});
    menu->setPosition(0, 0);
    holidayVeil_->addChild(menu);
    addChild(holidayVeil_, 100);
}

void MainLayer::dismissHolidayBg(eng::MenuItem* sender) {
    (void)sender;
    getGameManager()->playEffect(kButtonTap);
    // Switched off first so that no second tap lands while the screens change; the fallback below
    // has to switch them on again.
    enableMenus(false);
    if (replaceWithScreen(kScreenFestival)) return;
    // Without a festival screen the home stays usable.
    if (holidayVeil_) holidayVeil_->removeFromParent();
    holidayVeil_ = nullptr;
    enableMenus(true);
    bottomMenuMoveIn();
}

// ---------------------------------------------------------------- review

void MainLayer::onReviews(eng::MenuItem* sender) {
    getGameManager()->playEffect(kButtonTap);
    if (reviewMask_) reviewMask_->removeFromParent();
    reviewMask_ = nullptr;
    // Only the button with tag 1 earns the gold; another answer just closes the request.
    if (!sender || sender->tag() != 1) return;
    Player& p = *getPlayer();
    p.addGoldNum(kReviewGold);
    saveGame();
    updateGold();
    // This flag lives in the store outside the save slots, so saveGame does not cover it and it
    // needs its own flush.
    p.store().setBool(kReviewsKey, true);
    p.store().flush();
}

// ---------------------------------------------------------------- rewarded video

void MainLayer::onFreeGold(eng::MenuItem* sender) {
    (void)sender;
    getGameManager()->playEffect(kButtonTap);
    Zorvan_android::c2d_showTVAd();
}

void MainLayer::showTVAdsEnd() {
    if (freeGoldButton_) freeGoldButton_->removeFromParent();
    freeGoldButton_ = nullptr;
    Player& p = *getPlayer();
    const int k = eng::Random::instance().nextInt() % 6 + 5;
    // The reward is less fatigue, not gold, and it stops at zero: tired 7 with k at 9 gives 0, not
    // -2.
    const long long tired = std::max<long long>(0, p.dataDict.get("tired").asInt64() - k);
    p.dataDict.set("tired", std::to_string(tired));
    p.lastShowTVDate = p.months;
    saveGame();
    eng::showMessageBox(Strings::format("home.videoFatigue", k), Strings::get("home.videoTitle"));
}

// ---------------------------------------------------------------- overlay events

void MainLayer::onEventFin(eng::Layer* eventLayer) {
    auto* event = dynamic_cast<EventLayer*>(eventLayer);
    // A layer that is not an EventLayer gives id 0, which matches no branch below, so the game is
    // only saved.
    const int id = event ? event->eventID() : 0;
    if (id == kIllnessEvent) {
        // The menus stay off here, because the player must first choose between the two hospital
        // buttons.
        goToHospital();
    } else if (id >= kHospitalCured && id <= kHospitalUnpaid) {
        enableMenus(true);
        bottomMenuMoveIn();
    } else if (isTalkEvent(id)) {
        // A talk only moved the bottom menu out and disabled nothing, so moving it back in is
        // enough.
        bottomMenuMoveIn();
    } else if (id == 1401 || id == 2001 || id == 2002 || id == 2003 || id == 2007 || id == 2008) {
        bottomMenu_->setEnabled(true);
        bottomMenuMoveIn();
    }
    // Runs after each event, whichever branch was taken, so changes made during the event are
    // kept.
    saveGame();
}
