// A town place of an outing: the place's story event when its trigger holds, otherwise the
// place's own rule (an event drawn from its list, a chain, or choices: the forest, the witch's
// alley, divination, the back street's deal, the fight, the castle audience by popularity).
// Depends on BOLayer, GameObject, GameManager, Player, EventLayer and the engine's menus.
#pragma once

#include <string>
#include <vector>

#include "BOLayer.h"
#include "GameObject.h"
#include "eng/Menu.h"
#include "eng/MenuItem.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"

class PlaceLayer : public BOLayer, public GameObject {
public:
    // Place numbers: the tags of the map buttons and the player's currentPlace.
    enum Place : int {
        kInnerCity = 5,
        kPublicSquare = 7,
        kBusinessStreet = 8,
        kForestPark = 9,
        kSkidRow = 10,
        kChurch = 12,
        kEnchantedAlley = 14,
        kJungleBar = 23,
        kGroceryStore = 24,
        kValleyPond = 25,
    };
    // Gold a paid choice takes (divination, the back street's deal).
    static constexpr int kChoicePrice = 100;

    static eng::RefPtr<eng::Scene> scene();

    PlaceLayer();
    bool init();

    void addPlaceName(const std::string& name);
    // Starts one of the events, drawn uniformly, at depth 0.
    void chooseEventFromArray(const std::vector<std::string>& events);

    // Choice buttons; the sender's tag tells the choice.
    void onForest(eng::MenuItem* sender);
    void onAlley(eng::MenuItem* sender);
    void onDivine(eng::MenuItem* sender);
    void onBlackStreet(eng::MenuItem* sender);
    void onFight(eng::MenuItem* sender);
    void onCastle(eng::MenuItem* sender);

    void runDivineChoose();
    void runBlackChoose();
    void runFightEvent();
    void runCastleChoose();

    void onEventFin(eng::Layer* eventLayer) override;
    void onEnter() override;

    // The place's name as the map and the place title show it, "" for an unknown number.
    static std::string placeName(int place);
    // The trigger scene name asked on arrival ("out-castle", ...), "" when none.
    static std::string triggerScene(int place);
    // How many audience choices the castle offers at a popularity.
    static int castleChoiceCount(int popularity);
    // "first" .. "last" as decimal texts.
    static std::vector<std::string> eventRange(int first, int last);

    eng::Sprite* background() const { return background_.get(); }
    // The event the place started on arrival (0 when it offered choices instead).
    int arrivalEvent() const { return arrivalEvent_; }

private:
    void switchMusic(int music);
    void startEvent(int eventID, int zOrder = 0);
    void showPicture(const std::string& picture);
    bool seen(int eventID) const;
    // A menu of two-state choice buttons sliding in from the right edge by 200 grid units.
    struct Choice {
        const char* normal;
        const char* pressed;
        int tag;
        int x, y;
    };
    void addChoiceMenu(const std::vector<Choice>& choices, void (PlaceLayer::*handler)(eng::MenuItem*));
    // Removes the menu holding the tapped choice.
    void removeMenuOf(eng::MenuItem* sender);
    void openScheduleItem(const std::string& itemKey);
    void goToMap();

    eng::RefPtr<eng::Sprite> background_;
    int arrivalEvent_ = 0;
    int castleGateEvent_ = 0;  // the castle gate's scene this visit, which leads to the audience
};
