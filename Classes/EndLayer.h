// The ending screen: chooses the ending from the ending table by the daughter's attributes,
// relationships, schedule history and the events she has seen, plays its event over a plain
// background, offers ending 6 its choice between two rivals, pays the first completion of a save
// and returns to the title. Built through SceneRegistry as kScreenEnding.
// Depends on BOLayer, GameObject, GameManager (endingRows, addEvent), Player and the widgets.
#pragma once

#include <vector>

#include "BOLayer.h"
#include "GameObject.h"
#include "eng/Dictionary.h"
#include "eng/Menu.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"

class MaskLayer;
class Player;

class EndLayer : public BOLayer, private GameObject {
public:
    static constexpr const char* kEndTimesKey = "end_times";
    static constexpr int kFallbackEnding = 35;   // when no row of the table holds
    static constexpr int kRivalEvent = 96;       // ending 6: the rival choice follows
    static constexpr int kCompletionGold = 1000;

    static eng::RefPtr<eng::Scene> scene();
    // The screen on a chosen ending whatever the table says (for looking at an ending).
    static eng::RefPtr<eng::Scene> sceneWithEnding(int endID);
    // `forcedEnding` 0: the ending checkEnd chooses.
    static eng::RefPtr<EndLayer> create(int forcedEnding = 0);

    bool init(int forcedEnding);

    // The ending of the player's game by the game manager's ending table.
    int checkEnd();
    // The rule behind checkEnd: the "endID" of the first row in order whose conditions all hold,
    // kFallbackEnding when none does.
    static int chooseEnding(const std::vector<eng::Dictionary>& rows, const Player& player);
    // The event that plays ending N: "9" followed by N's digits (ending 6: 96); 0 when N is not
    // positive or the number would not fit an int (a nine-digit ending from a damaged table).
    static int eventOfEnding(int ending);

    void onEventFin(eng::Layer* eventLayer) override;
    void onEndChoose(eng::MenuItem* sender);
    void onEndAlert(eng::MenuItem* sender);
    void endCallF();
    void onBackKey() override {}  // the ending plays to its end
    void onShown() override;

    int ending() const { return ending_; }
    int firstEvent() const { return firstEvent_; }

private:
    void saveGame();

    int ending_ = 0;
    int firstEvent_ = 0;  // the event the screen started with
    eng::RefPtr<eng::Menu> rivalMenu_;
    eng::RefPtr<MaskLayer> completion_;
    eng::RefPtr<eng::Sprite> logo_;
};
