// PlaceLayer: what happens at each town place, its choice menus and what follows each event.
// Depends on MapLayer, WolfLayer, MysticalStoreLayer, EventLayer, GameManager, Player, KivStatic,
// MenuItemSpriteScale, TipsLayer and the engine.
//
// Sections: building; arrival by place; choice menus and their handlers; after an event.
#include "PlaceLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "EventLayer.h"
#include "GameManager.h"
#include "KivStatic.h"
#include "KivUtils.h"
#include "MapLayer.h"
#include "MenuItemSpriteScale.h"
#include "MysticalStoreLayer.h"
#include "Player.h"
#include "Strings.h"
#include "TipsLayer.h"
#include "WolfLayer.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Random.h"
#include "eng/TextFormat.h"
#include "eng/TextLabel.h"

namespace {

// The place screen shows 384 x 568 grid units of its picture.
constexpr float kPictureGridWidth = 384;
constexpr float kPictureGridHeight = 568;
// Menus are laid out this far right of where they come to rest: a button placed at x 448 ends at
// 248. Changing the slide therefore means changing the x of the buttons too.
constexpr int kChoiceSlideGrid = 200;  // grid units a choice menu slides in from the right
constexpr int kFightSlideGrid = 300;
constexpr double kSlideSeconds = 0.5;

int attribute(const Player& player, const char* key) { return player.dataDict.get(key).asInt(); }

// What each place is (its name is the table of texts' "place.N"): the scene its triggers are asked
// for (the alley asks "out-alley" only when she strolls), the tune that plays there and the range
// of events one of which a visit draws when nothing else happens (none where the place decides).
struct PlaceData {
    int place;
    const char* triggerScene;
    int music;
    // Both ends are included, so 61201 to 61206 makes six events.
    int firstEvent, lastEvent;
};

constexpr PlaceData kPlaces[] = {
    {PlaceLayer::kInnerCity, "out-castle", 27, 0, 0},
    {PlaceLayer::kPublicSquare, "out-square", 28, 61201, 61206},
    {PlaceLayer::kBusinessStreet, "out-shopping", 22, 61501, 61504},
    {PlaceLayer::kForestPark, "out-forestpark", 21, 0, 0},
    {PlaceLayer::kSkidRow, "out-blackstreet", 5, 61601, 61603},
    {PlaceLayer::kChurch, "out-church", 6, 61301, 61308},
    {PlaceLayer::kEnchantedAlley, "", 4, 0, 0},
    {PlaceLayer::kJungleBar, "out-rabbitbar", 24, 62101, 62105},
    {PlaceLayer::kGroceryStore, "out-foxshop", 25, 62106, 62110},
    {PlaceLayer::kValleyPond, "out-lake", 23, 62111, 62113},
};

// Gives nullptr for a number without a row. Callers must check before reading, as placeName() and
// triggerScene() do by returning an empty text.
const PlaceData* placeData(int place) {
    for (const PlaceData& data : kPlaces) {
        if (data.place == place) return &data;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- building

eng::RefPtr<eng::Scene> PlaceLayer::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<PlaceLayer> layer = eng::make<PlaceLayer>();
    if (!layer->init()) return nullptr;
    scene->addChild(layer);
    return scene;
}

PlaceLayer::PlaceLayer() = default;

std::string PlaceLayer::placeName(int place) {
    // The name as the player reads it, in the game's language.
    const PlaceData* data = placeData(place);
    return data ? Strings::get("place." + std::to_string(place)) : "";
}

std::string PlaceLayer::triggerScene(int place) {
    const PlaceData* data = placeData(place);
    return data ? data->triggerScene : "";
}

// One more choice for each full hundred of popularity: 99 gives 1, 250 gives 3, 399 gives 4, and
// from 400 on it is 5.
int PlaceLayer::castleChoiceCount(int popularity) {
    if (popularity >= 0 && popularity < 400) return popularity / 100 + 1;
    return 5;
}

// The ids become strings because chooseEventFromArray() takes lists of strings. A range of 0 to 0
// is not empty but holds "0", so the places with no range in the table must not draw from it.
std::vector<std::string> PlaceLayer::eventRange(int first, int last) {
    std::vector<std::string> ids;
    for (int id = first; id <= last; ++id) ids.push_back(std::to_string(id));
    return ids;
}

// Decides the whole visit on arrival from player->currentPlace. In most places a triggered story
// event wins over the ordinary ones; otherwise the place starts an event or slides in a choice
// menu, and onEventFin() carries on from there.
bool PlaceLayer::init() {
    eng::Size win = eng::Director::instance().winSize();
    // An empty ground that exists from the start, so showPicture() can change its picture at any
    // later moment without adding a new node.
    background_ = eng::Sprite::create("blank.png", eng::Rect(0, 0, kPictureGridWidth, kPictureGridHeight));
    background_->setPosition(win.width / 2, win.height / 2);
    addChild(background_, -1);
    addChild(TipsLayer::create());

    const int place = player->currentPlace;
    const PlaceData* data = placeData(place);
    // Every place has a picture of its own: it stands behind an event until the event's own
    // scenery comes in, where an empty ground would show black.
    if (data) showPicture("bg_" + std::to_string(place) + ".jpg");
    // Returns true when a story event has been started, and the caller must then start nothing
    // else. The tune changes first, so it plays under the event as well.
    auto arrive = [&]() -> bool {
        switchMusic(data->music);
        int triggered = gameManager->checkOneEvent(data->triggerScene);
        if (triggered != 0) startEvent(triggered);
        return triggered != 0;
    };
    auto stroll = [&] { chooseEventFromArray(eventRange(data->firstEvent, data->lastEvent)); };
    // A place without a row is switched on as 0 instead of its number, because the cases read data
    // without checking it.
    switch (data ? place : 0) {
        case kInnerCity:
            addPlaceName(placeName(place));
            if (arrive()) break;
            // The first visit plays 61101, which ends on the map with schedule item "13" opened.
            // Later visits draw a gate scene, and its id is kept so that onEventFin() knows to
            // offer the audience whichever scene was drawn.
            if (seen(61101)) {
                castleGateEvent_ = MapLayer::chooseOutingScene(*player, "castle", 61102);
                startEvent(castleGateEvent_);
            } else {
                startEvent(61101);
            }
            break;
        case kPublicSquare:
        case kBusinessStreet:
        case kChurch:
        case kJungleBar:
        case kGroceryStore:
        case kValleyPond:
            addPlaceName(placeName(place));
            if (!arrive()) stroll();
            break;
        case kForestPark: {
            // Written out instead of calling arrive(), because the event here needs its own depth
            // and the name plate has to wait until it is known that no event was triggered.
            switchMusic(data->music);
            int triggered = gameManager->checkOneEvent(data->triggerScene);
            if (triggered != 0) {
                // Her story takes over the forest: no name plate under it.
                startEvent(triggered, 10);
                break;
            }
            addPlaceName(placeName(place));
            // Event 1605 unlocks the choice between walking around and the wolf. Until it has been
            // seen, the forest goes straight to an outing scene, the same one that the first
            // choice leads to.
            if (seen(1605)) {
                showPicture("bg_9.jpg");
                addChoiceMenu({{"goaround1.png", "goaround2.png", 1, 448, 166}, {"wolf1.png", "wolf2.png", 2, 438, 122}},
                              &PlaceLayer::onForest);
            } else {
                startEvent(MapLayer::chooseOutingScene(*player, "forest", 61401));
            }
            break;
        }
        case kSkidRow: {
            addPlaceName(placeName(place));
            if (arrive()) break;
            // The story is tested from its latest step back to its earliest, so each visit plays
            // the step after the last one seen: with 61606 seen but not 61607, it plays 61607.
            // Tested the other way round, an early step would match forever. Once 61608 is seen,
            // visits draw from 62401 to 62406.
            if (seen(61608)) {
                chooseEventFromArray(eventRange(62401, 62406));
            } else if (seen(61607)) {
                startEvent(61608);
            } else if (seen(61606)) {
                startEvent(61607);
            } else if (seen(61605)) {
                // With the first meeting seen but either attribute under 100, control falls
                // through to the age test, and the visit is an ordinary one.
                startEvent(61606);
            } else if (seen(61604) && attribute(*player, "glamour") >= 100 && attribute(*player, "temperament") >= 100) {
                startEvent(61605);
            } else if (player->age > 12) {
                // The first meeting is always the same one: it is where Rook first looks her over.
                startEvent(seen(61604) ? MapLayer::chooseOutingScene(*player, "crows", 61604) : 61604);
            } else {
                // Up to the age of 12, with the story not begun, she gets one of the table's own
                // events, 61601 to 61603.
                stroll();
            }
            break;
        }
        case kEnchantedAlley:
            addPlaceName(placeName(place));
            // No trigger is asked for here: onAlley() does that once she has chosen to stroll, so
            // a visit to the witch does not set one off.
            switchMusic(data->music);
            showPicture("bg_14.jpg");
            addChoiceMenu({{"goaround1.png", "goaround2.png", 1, 448, 166}, {"witch1.png", "witch2.png", 2, 448, 122}},
                          &PlaceLayer::onAlley);
            break;
        default: {
            // Nothing to do here: back to the town, so the outing goes on.
            eng::logf("place screen: there is no place %d", place);
            // init() is still running and this scene is not yet on show, so the change of scene is
            // put off to the scheduler. The held reference keeps the layer alive until that call
            // has been made.
            eng::RefPtr<PlaceLayer> self(this);
            scheduleOnce("noSuchPlace", [self](float) { self->goToMap(); }, 0);
            break;
        }
    }
    return true;
}

void PlaceLayer::onEnter() {
    BOLayer::onEnter();
    MapLayer::purgeCaches();
}

void PlaceLayer::addPlaceName(const std::string& name) {
    eng::RefPtr<eng::Sprite> plate = eng::Sprite::create("bg_scenename.png");
    plate->setPosition(KivStatic::spr(83, 456));
    addChild(plate, 1);
    eng::RefPtr<eng::TextLabel> label = eng::TextLabel::create(name, "Helvetica-Bold", 13.0f * KivStatic::r());
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(KivStatic::spr(45, 458));
    // A long name is narrowed to end inside its plate.
    float room = plate->position().x + plate->contentSize().width / 2 - label->position().x - 12;
    // Only the width is scaled, and the anchor is at the left, so the text keeps its height and
    // its starting point. With 150 points of room, a name 200 wide is drawn at 0.75.
    if (room > 0 && label->contentSize().width > room) label->setScaleX(room / label->contentSize().width);
    addChild(label, 1);
}

// An empty list starts no event at all, and it must be caught here because the remainder below
// would divide by zero.
void PlaceLayer::chooseEventFromArray(const std::vector<std::string>& events) {
    if (events.empty()) return;
    size_t at = eng::Random::instance().next32() % events.size();
    startEvent(KivUtils::intOf(events[at]));
}

void PlaceLayer::switchMusic(int music) {
    // Arriving with the right tune already playing lets it run on instead of starting it over.
    if (gameManager->currentMusic == music) return;
    gameManager->playBackgroundMusic(music);
    gameManager->currentMusic = music;
}

void PlaceLayer::startEvent(int eventID, int zOrder) {
    // Keeps the first event of the visit; those started later from menus or follow-ups do not
    // replace it.
    if (arrivalEvent_ == 0) arrivalEvent_ = eventID;
    gameManager->addEvent(this, eventID, zOrder);
}

void PlaceLayer::showPicture(const std::string& picture) {
    // The part of the picture to show is given in the picture's own points, the grid size times
    // the screen factor: at a factor of 2 it is 768 x 1136.
    float r = static_cast<float>(KivStatic::r());
    background_->setPicture(picture, eng::Rect(0, 0, kPictureGridWidth * r, kPictureGridHeight * r));
}

bool PlaceLayer::seen(int eventID) const { return player->hasSeenEvent(eventID); }

// ---------------------------------------------------------------- choice menus and their handlers

void PlaceLayer::addChoiceMenu(const std::vector<Choice>& choices, void (PlaceLayer::*handler)(eng::MenuItem*)) {
    // Builds one menu from the given choices and slides it in from the right. The handlers tell
    // the buttons apart by tag alone, so tags must differ within a menu.
    eng::RefPtr<eng::Menu> menu = eng::Menu::create();
    for (const Choice& c : choices) {
        auto button = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create(c.normal),
                                                                eng::Sprite::create(c.pressed), this, handler);
        button->setTag(c.tag);
        button->setPosition(KivStatic::spr(c.x, c.y));
        menu->addItem(button);
    }
    addChild(menu);
    menu->runAction(eng::MoveBy::create(kSlideSeconds, eng::Vec2(-kChoiceSlideGrid * KivStatic::r(), 0)));
}

void PlaceLayer::removeMenuOf(eng::MenuItem* sender) {
    // The local reference keeps the menu alive while it is being detached. The button may go with
    // its menu, which is why the handlers read sender->tag() before calling this and do not touch
    // sender afterwards.
    eng::RefPtr<eng::Node> menu(sender->parent());
    if (menu) menu->removeFromParent();
}

void PlaceLayer::onForest(eng::MenuItem* sender) {
    gameManager->playEffect(2);
    int tag = sender->tag();
    removeMenuOf(sender);
    if (tag == 1) {
        startEvent(MapLayer::chooseOutingScene(*player, "forest", 61401));
    } else {
        eng::Director::instance().replaceScene(WolfLayer::scene());
    }
}

// The second choice calls on the witch, and the end of 61703 brings up the divination choice. A
// stroll tries a triggered event first, then a street event two times in three, and otherwise
// comes to the shop.
void PlaceLayer::onAlley(eng::MenuItem* sender) {
    gameManager->playEffect(2);
    int tag = sender->tag();
    gameManager->toggleMenuTouchFrom(this, false);
    removeMenuOf(sender);
    if (tag == 2) {
        startEvent(61703);
        return;
    }
    int triggered = gameManager->checkOneEvent("out-alley");
    if (triggered != 0) {
        startEvent(triggered);
        return;
    }
    // Remainders 1 and 2 give a street event; 0 goes on to the shop.
    if (eng::Random::instance().next32() % 3 != 0) {
        chooseEventFromArray({"61701", "61702"});
        return;
    }
    // An entry of "1" counts as goods still for sale, and one such entry is enough to open the
    // shop.
    bool goodsLeft = false;
    for (const auto& entry : player->mThingsDic)
        if (entry.second.asString() == "1") goodsLeft = true;
    // Event 2013 leads into the shop, which onEventFin() opens when the event ends. With nothing
    // left to sell, the visits that get this far play 20132, 20133 and 20134 once each in that
    // order, and after that either 20134 or 20135.
    if (goodsLeft) {
        startEvent(2013, 1);
    } else if (!seen(20132)) {
        startEvent(20132, 1);
    } else if (!seen(20133)) {
        startEvent(20133, 1);
    } else if (!seen(20134)) {
        startEvent(20134, 1);
    } else {
        chooseEventFromArray({"20134", "20135"});
    }
}

void PlaceLayer::runDivineChoose() {
    showPicture("bg_15.jpg");
    addChoiceMenu({{"divine_1.png", "divine_2.png", 1, 448, 166}, {"nodivine_1.png", "nodivine_2.png", 2, 448, 122}},
                  &PlaceLayer::onDivine);
}

void PlaceLayer::onDivine(eng::MenuItem* sender) {
    gameManager->playEffect(2);
    int tag = sender->tag();
    gameManager->toggleMenuTouchFrom(this, false);
    removeMenuOf(sender);
    // Declining is handled before the purse is looked at, so it costs nothing and works without
    // any gold.
    if (tag == 2) {
        startEvent(61728);
        return;
    }
    // The price is checked before it is taken, so gold cannot fall below zero here; having exactly
    // the price is enough.
    if (player->gold < kChoicePrice) {
        startEvent(61729);
        return;
    }
    player->gold -= kChoicePrice;
    // Each age group has eight fortunes of its own, and any group other than 1 and 2 draws from
    // the last eight.
    switch (player->getAgeGroup()) {
        case 1: chooseEventFromArray(eventRange(61704, 61711)); break;
        case 2: chooseEventFromArray(eventRange(61712, 61719)); break;
        default: chooseEventFromArray(eventRange(61720, 61727)); break;
    }
}

// Follows each of the events 61605 to 61607, so the same offer is made after every one of those
// story steps.
void PlaceLayer::runBlackChoose() {
    showPicture("bg_10.jpg");
    addChoiceMenu({{"divine100_1.png", "divine100_2.png", 1, 448, 166},
                   {"blackstreet1.png", "blackstreet2.png", 2, 448, 112}},
                  &PlaceLayer::onBlackStreet);
}

void PlaceLayer::onBlackStreet(eng::MenuItem* sender) {
    gameManager->playEffect(2);
    int tag = sender->tag();
    gameManager->toggleMenuTouchFrom(this, false);
    removeMenuOf(sender);
    if (tag == 2) {
        // Refusing, being short of gold and paying each have their own event. Gold is taken in the
        // paying branch alone, just before 61609 starts.
        startEvent(61610);
    } else if (player->gold < kChoicePrice) {
        startEvent(61611);
    } else {
        player->gold -= kChoicePrice;
        startEvent(61609);
    }
}

void PlaceLayer::runFightEvent() {
    eng::Size win = eng::Director::instance().winSize();
    eng::RefPtr<eng::Sprite> picture = eng::Sprite::create("cg/cg_56.jpg");
    picture->setPosition(win.width / 2, win.height / 2);
    // Added as a child of its own over the background, and before the menu, so the buttons are
    // drawn on top of it.
    addChild(picture);
    eng::RefPtr<eng::Menu> menu = eng::Menu::create();
    const struct {
        const char* picture;
        int tag, x, y;
    } buttons[] = {{"choos_1.png", 1, 500, 218}, {"choos_2.png", 2, 500, 170}};
    for (const auto& b : buttons) {
        // These buttons have no pressed picture, hence the nullptr. They start at x 500 and slide
        // 300 grid units, coming to rest at 200.
        auto button = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create(b.picture), nullptr, this,
                                                                &PlaceLayer::onFight);
        button->setTag(b.tag);
        button->setPosition(KivStatic::spr(b.x, b.y));
        menu->addItem(button);
    }
    addChild(menu);
    menu->runAction(eng::MoveBy::create(kSlideSeconds, eng::Vec2(-kFightSlideGrid * KivStatic::r(), 0)));
}

void PlaceLayer::onFight(eng::MenuItem* sender) {
    gameManager->playEffect(2);
    int tag = sender->tag();
    gameManager->toggleMenuTouchFrom(this, false);
    removeMenuOf(sender);
    startEvent(tag == 1 ? 16031 : 16032);
}

void PlaceLayer::runCastleChoose() {
    showPicture("bg_5.jpg");
    // Popularity decides how many audiences are offered, always counted from the first.
    int n = castleChoiceCount(attribute(*player, "popularity"));
    for (int i = 1; i <= n; ++i) {
        const std::string normal = eng::format("wc_%i1.png", i);
        const std::string pressed = eng::format("wc_%i2.png", i);
        auto button = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create(normal),
                                                                eng::Sprite::create(pressed), this,
                                                                &PlaceLayer::onCastle);
        button->setTag(i);
        // The last choice always stands at 105 and the others stack upwards, 44 apart: with three
        // choices they are at 193, 149 and 105.
        button->setPosition(KivStatic::spr(458, 105 + 44 * (n - i)));
        eng::RefPtr<eng::Menu> menu = eng::Menu::create({button});
        addChild(menu);
        menu->runAction(eng::MoveBy::create(kSlideSeconds, eng::Vec2(-kChoiceSlideGrid * KivStatic::r(), 0)));
    }
}

void PlaceLayer::onCastle(eng::MenuItem* sender) {
    gameManager->playEffect(2);
    if (auto* menu = dynamic_cast<eng::Menu*>(sender->parent())) menu->setEnabled(false);
    // Each choice owns a block of eight events that follow one another: tag 1 draws from 61103 to
    // 61110, and tag 3 from 61119 to 61126.
    int first = 61103 + 8 * (sender->tag() - 1);
    chooseEventFromArray(eventRange(first, first + 7));
}

// ---------------------------------------------------------------- after an event

void PlaceLayer::openScheduleItem(const std::string& itemKey) {
    // An entry is a pair of strings. The first is set to "1" to open the item and the second is
    // carried over, so {"0", "4"} becomes {"1", "4"}; a missing second value starts at "0".
    std::vector<std::string> entry = player->classDic.get(itemKey).asStrings();
    std::string done = entry.size() > 1 ? entry[1] : "0";
    player->classDic.set(itemKey, eng::Value(eng::Value::Array{"1", done}));
}

void PlaceLayer::goToMap() { eng::Director::instance().replaceScene(MapLayer::scene()); }

// Chooses what follows by the id of the finished event. Events that open a schedule item are
// looked at first, then the castle gate, then those that lead to a menu or the shop; whatever is
// left ends the visit. A layer that is not an EventLayer counts as id 0 and ends it too.
void PlaceLayer::onEventFin(eng::Layer* eventLayer) {
    auto* event = dynamic_cast<EventLayer*>(eventLayer);
    int id = event ? event->eventID() : 0;
    static const struct {
        int event;
        const char* item;
    } kOpens[] = {{115, "36"},  {5501, "34"}, {5601, "38"},  {5701, "40"},
                  {5801, "42"}, {5901, "44"}, {51001, "46"}, {61101, "13"}};
    for (const auto& open : kOpens) {
        if (open.event == id) {
            openScheduleItem(open.item);
            goToMap();
            return;
        }
    }
    // Every scene of the castle gate's pool leads to the audience, as its first one does.
    if (id == 61102 || (id != 0 && id == castleGateEvent_)) {
        runCastleChoose();
        return;
    }
    switch (id) {
        // These ids keep the visit going and must return before the default, which stops the music
        // and goes back to the town.
        case 1603: runFightEvent(); return;
        case 2013: eng::Director::instance().replaceScene(MysticalStoreLayer::scene()); return;
        case 61605:
        case 61606:
        case 61607: runBlackChoose(); return;
        case 61703: runDivineChoose(); return;
        default:
            gameManager->stopMusic();
            goToMap();
            return;
    }
}
