// The last new-game screen: how she addresses her father, one of eight offers or typed into the
// call field; "done" saves the new game into slot 0 and plays event 102, then home.
// Depends on BOLayer, GameObject, GameManager, Player, NameEntry, SetupFrame, EventLayer.
#pragma once

#include <string>
#include <vector>

#include "BOLayer.h"
#include "GameObject.h"
#include "NameEntry.h"
#include "eng/Menu.h"
#include "eng/MenuItemSprite.h"
#include "eng/MenuItemToggle.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TextLabel.h"

class SetCallLayer : public BOLayer, private GameObject {
public:
    static constexpr const char* kDefaultCall = "Pops";
    static constexpr int kCallTagBase = 100;  // offer i has tag 100 + i
    static constexpr int kSecondEvent = 102;

    static eng::RefPtr<eng::Scene> scene();
    SetCallLayer();

    // "Pops", "Papa", "Honey", "Buddy", "Darling", "Sir", "Master", "Highness".
    static const std::vector<std::string>& calls();

    void onCallField();
    // Opens the field and types `text` into it, as a keyboard would.
    void typeIntoField(const std::string& text);
    void onCall(int index);
    void onPrevious();
    void onDone();

    eng::TextLabel* callLabel() const { return callLabel_.get(); }
    NameEntry* entry() const { return entry_.get(); }

    void update(float dt) override;
    void onEnter() override;

private:
    eng::RefPtr<eng::Sprite> panel_;
    eng::RefPtr<eng::Menu> menu_;
    eng::RefPtr<eng::Menu> callMenu_;
    std::vector<eng::RefPtr<eng::MenuItemToggle>> offers_;
    eng::RefPtr<eng::MenuItemSprite> field_;
    eng::RefPtr<eng::TextLabel> callLabel_;
    eng::RefPtr<NameEntry> entry_;
};
