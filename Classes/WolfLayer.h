// The deeper-forest map, reached from Forest Park: three more places whose visits are part of the
// Forest Park visit, so they do not count towards the outing's three.
// Depends on BOLayer, GameObject, GameManager, Player, PlaceLayer and the engine's menus.
#pragma once

#include "BOLayer.h"
#include "GameObject.h"
#include "eng/Menu.h"
#include "eng/MenuItem.h"
#include "eng/Scene.h"

class WolfLayer : public BOLayer, public GameObject {
public:
    static eng::RefPtr<eng::Scene> scene();

    WolfLayer();
    bool init();

    void onNext(eng::MenuItem* sender);
    void onEventFin(eng::Layer* eventLayer) override;
    void onEnter() override;

    eng::Menu* placeMenu() const { return placeMenu_.get(); }

private:
    eng::RefPtr<eng::Menu> placeMenu_;
};
