// MapLayer: the town map's buttons, its greeting events and the hand-over to a place or, when the
// outing is over, back to a new execution screen through the routing table.
// Depends on PlaceLayer, EventLayer, GameManager, Player, KivStatic, MenuItemSpriteScale, TipsLayer,
// SceneRegistry and the engine.
#include "MapLayer.h"

#include "ActivityScenes.h"
#include "EventLayer.h"
#include "GameManager.h"
#include "KivStatic.h"
#include "MenuItemSpriteScale.h"
#include "PlaceLayer.h"
#include "Player.h"
#include "SceneRegistry.h"
#include "TipsLayer.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/PropertyList.h"
#include "eng/Sprite.h"

namespace {

constexpr int kFirstVisitEvent = 8404;
constexpr int kLaterVisitEvent = 8405;
constexpr int kOutingOverEvent = 2016;

// The pool of each prompt in the outing's table; a prompt without one plays its fixed scene.
constexpr const char* kFirstVisitPool = "map first";
constexpr const char* kLaterVisitPool = "map";
constexpr const char* kOutingOverPool = "map over";

struct PlaceButton {
    const char* picture;
    int x, y;
    int place;
};

const PlaceButton kPlaces[] = {
    {"bg_3_2.png", 53, 405, PlaceLayer::kForestPark},   {"bg_3_3.png", 157, 351, PlaceLayer::kChurch},
    {"bg_3_4.png", 256, 373, PlaceLayer::kInnerCity},   {"bg_3_5.png", 82, 237, PlaceLayer::kBusinessStreet},
    {"bg_3_6.png", 222, 231, PlaceLayer::kPublicSquare}, {"bg_3_7.png", 50, 122, PlaceLayer::kSkidRow},
    {"bg_3_8.png", 168, 116, PlaceLayer::kEnchantedAlley},
};

}  // namespace

eng::RefPtr<eng::Scene> MapLayer::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<MapLayer> layer = eng::make<MapLayer>();
    if (!layer->init()) return nullptr;
    scene->addChild(layer);
    return scene;
}

MapLayer::MapLayer() = default;

int MapLayer::chooseOutingScene(Player& girl, const char* pool, int fixedEvent) {
    const std::string turnKey = std::string("outingTurn ") + pool;
    const std::string lastKey = std::string("outingLast ") + pool;
    const int turn = girl.helpDict.get(turnKey).asInt();
    const int chosen = ActivityScenes::choose(eng::PropertyList::readDictionary(ActivityScenes::kOutingTableName),
                                              pool, girl.getAgeGroup(), 1, turn,
                                              girl.helpDict.get(lastKey).asInt());
    const int eventID = chosen != 0 ? chosen : fixedEvent;
    girl.helpDict.set(turnKey, std::to_string(turn + 1));
    girl.helpDict.set(lastKey, std::to_string(eventID));
    return eventID;
}

bool MapLayer::init() {
    if (gameManager->currentMusic != kMapMusic) {
        gameManager->playBackgroundMusic(kMapMusic);
        gameManager->currentMusic = kMapMusic;
    }
    eng::Size win = eng::Director::instance().winSize();
    eng::RefPtr<eng::Sprite> background = eng::Sprite::create("bg_3.jpg");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    // Under the buttons: drifting over them, the cloud would hide the place names.
    addDriftingCloud(this, "bg_3_1.png", 0);

    placeMenu_ = eng::Menu::create();
    for (const PlaceButton& p : kPlaces) {
        auto button = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create(p.picture), nullptr, this,
                                                                &MapLayer::onNext);
        button->setTag(p.place);
        button->setPosition(KivStatic::spr(p.x, p.y));
        placeMenu_->addItem(button);
    }
    addChild(placeMenu_);
    addChild(TipsLayer::create());

    int visits = player->outingCount;
    outingOver_ = visits >= kVisitsPerOuting;
    greetingEvent_ = outingOver_  ? chooseOutingScene(*player, kOutingOverPool, kOutingOverEvent)
                     : visits == 0 ? chooseOutingScene(*player, kFirstVisitPool, kFirstVisitEvent)
                                   : chooseOutingScene(*player, kLaterVisitPool, kLaterVisitEvent);
    gameManager->addEvent(this, greetingEvent_, 0);
    placeMenu_->setEnabled(false);
    return true;
}

void MapLayer::addDriftingCloud(eng::Node* parent, const char* picture, int zOrder) {
    eng::Size win = eng::Director::instance().winSize();
    eng::RefPtr<eng::Sprite> cloud = eng::Sprite::create(picture);
    cloud->setPosition(win.width / 2, win.height / 2);
    parent->addChild(cloud, zOrder);
    cloud->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::MoveBy::create(18, eng::Vec2(66, 0)),
        eng::MoveBy::create(36, eng::Vec2(-132, 0)),
        eng::MoveBy::create(18, eng::Vec2(66, 0)),
    })));
}

void MapLayer::purgeCaches() {
    BOLayer::purgeUnusedPictures();
}

void MapLayer::onEnter() {
    BOLayer::onEnter();
    purgeCaches();
}

void MapLayer::onNext(eng::MenuItem* sender) {
    gameManager->playEffect(2);
    gameManager->toggleMenuTouchFrom(this, false);
    // A tap that slipped in after the last visit changes nothing: the map is on its way out.
    if (player->outingCount >= kVisitsPerOuting) return;
    player->currentPlace = sender->tag();
    player->outingCount += 1;
    eng::Director::instance().replaceScene(PlaceLayer::scene());
}

void MapLayer::onEventFin(eng::Layer* eventLayer) {
    auto* event = dynamic_cast<EventLayer*>(eventLayer);
    int id = event ? event->eventID() : 0;
    if (id != greetingEvent_) return;
    if (outingOver_) {
        // The outing took the day it started on; the execution screen goes on from the next one.
        player->days += 1;
        eng::RefPtr<eng::Scene> next = SceneRegistry::instance().build(kTargetExecute);
        if (next) eng::Director::instance().replaceScene(next);
    } else {
        placeMenu_->setEnabled(true);
    }
}
