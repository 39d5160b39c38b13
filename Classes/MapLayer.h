// The town map of an outing: seven place buttons, a drifting cloud and the tips strip; it greets
// the first visit, the later ones and ends the outing after the third, each prompt drawn by her age
// from "OutingScenes.plist" (8404, 8405 and 2016 when the table has none).
// Depends on BOLayer, GameObject, GameManager, Player, PlaceLayer and the engine's menus.
#pragma once

#include "BOLayer.h"
#include "GameObject.h"
#include "eng/Menu.h"
#include "eng/MenuItem.h"
#include "eng/Scene.h"

class Player;

class MapLayer : public BOLayer, public GameObject {
public:
    // Visits per outing: the arrival after the last one ends the outing.
    static constexpr int kVisitsPerOuting = 3;
    static constexpr int kMapMusic = 8;

    static eng::RefPtr<eng::Scene> scene();

    // The scene of one of the outing's prompts or strolls (a key of "OutingScenes.plist") for her
    // age, in turn over the game and never the last one again, or `fixedEvent` when the table has
    // none for her. The turn and the last scene are kept with the save.
    static int chooseOutingScene(Player& girl, const char* pool, int fixedEvent);

    MapLayer();
    bool init();

    // A place button tapped: its tag is the place number.
    void onNext(eng::MenuItem* sender);
    void onEventFin(eng::Layer* eventLayer) override;

    void onEnter() override;

    eng::Menu* placeMenu() const { return placeMenu_.get(); }
    // The event started when the map was built.
    int greetingEvent() const { return greetingEvent_; }

    // Adds a picture that drifts left and right forever, as the town and forest maps' clouds do.
    static void addDriftingCloud(eng::Node* parent, const char* picture, int zOrder);
    // Drops the sprite frames and textures nothing shows any more; the outing's screens are
    // entered without the loading screen, so each one frees the last one's pictures itself.
    static void purgeCaches();

private:
    eng::RefPtr<eng::Menu> placeMenu_;
    int greetingEvent_ = 0;
    bool outingOver_ = false;
};
