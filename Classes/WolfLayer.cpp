// WolfLayer: the deeper forest's three place buttons; a tap opens the place without counting it.
// Depends on MapLayer (cloud, cache purge), PlaceLayer, GameManager, Player, KivStatic,
// MenuItemSpriteScale, TipsLayer and the engine.
#include "WolfLayer.h"

#include "GameManager.h"
#include "KivStatic.h"
#include "MapLayer.h"
#include "MenuItemSpriteScale.h"
#include "PlaceLayer.h"
#include "Player.h"
#include "TipsLayer.h"
#include "eng/Director.h"
#include "eng/Sprite.h"


// Shows three place buttons over a forest picture and opens the one tapped. scene() builds the
// layer and runs init(), giving no scene if that fails. Each button carries its place number as
// its tag, which onNext() copies into player->currentPlace before switching to the place's scene.
// When an event ends, onEventFin() goes to the town map instead.
eng::RefPtr<eng::Scene> WolfLayer::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<WolfLayer> layer = eng::make<WolfLayer>();
    if (!layer->init()) return nullptr;
    scene->addChild(layer);
    return scene;
}

WolfLayer::WolfLayer() = default;

bool WolfLayer::init() {
    eng::Size win = eng::Director::instance().winSize();
    eng::RefPtr<eng::Sprite> background = eng::Sprite::create("bg_22.jpg");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    MapLayer::addDriftingCloud(this, "bg_22_1.png", 0);  // under the buttons, as on the town map

    const struct {
        const char* picture;
        int x, y, place;
    } places[] = {{"bg_22_2.png", 70, 349, PlaceLayer::kValleyPond},
                  {"bg_22_3.png", 84, 209, PlaceLayer::kGroceryStore},
                  {"bg_22_4.png", 251, 252, PlaceLayer::kJungleBar}};
    placeMenu_ = eng::Menu::create();
    for (const auto& p : places) {
        auto button = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create(p.picture), nullptr, this,
                                                                &WolfLayer::onNext);
        // The tag is how one handler serves the three buttons: onNext() reads the place from it.
        button->setTag(p.place);
        button->setPosition(KivStatic::spr(p.x, p.y));
        placeMenu_->addItem(button);
    }
    addChild(placeMenu_);
    addChild(TipsLayer::create(), 1);
    return true;
}

void WolfLayer::onEnter() {
    BOLayer::onEnter();
    MapLayer::purgeCaches();
}

void WolfLayer::onNext(eng::MenuItem* sender) {
    gameManager->playEffect(2);
    // Switches the menus off before the scene changes, so that a second tap cannot open another
    // place.
    gameManager->toggleMenuTouchFrom(this, false);
    // Must be set before PlaceLayer::scene() runs, so that the choice is in place when that scene
    // is built.
    player->currentPlace = sender->tag();
    eng::Director::instance().replaceScene(PlaceLayer::scene());
}

void WolfLayer::onEventFin(eng::Layer*) { eng::Director::instance().replaceScene(MapLayer::scene()); }
