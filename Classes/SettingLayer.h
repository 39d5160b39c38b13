// The settings pop-up of the title screen: the sound switch (music and effects together), the
// credits panel and the close button. It claims every touch so nothing under it reacts.
// Depends on BOLayer, GameObject, GameManager, PopupPanel, MaskLayer and the engine's menus.
#pragma once

#include <functional>

#include "BOLayer.h"
#include "GameObject.h"
#include "MaskLayer.h"
#include "MenuItemSpriteScale.h"
#include "eng/MenuItem.h"
#include "eng/MenuItemToggle.h"
#include "eng/TouchDispatcher.h"

class SettingLayer : public BOLayer, private GameObject, public eng::TouchHandler {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr int kTagSoundOn = 1;
    static constexpr int kTagSoundOff = 2;

    // `setTitleState` hears the title's pop-up state: 0 when this closes, 1 and 2 around the credits.
    static eng::RefPtr<SettingLayer> create(std::function<void(int)> setTitleState);
    explicit SettingLayer(std::function<void(int)> setTitleState);
    ~SettingLayer() override;

    void onSound();
    void onClose();
    void onCredits();
    void onCloseCredits();

    eng::MenuItemToggle* soundToggle() const { return toggle_.get(); }
    bool creditsOpen() const { return credits_ != nullptr; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch& touch) override;
    bool wouldClaimTouchAt(eng::Vec2) override { return true; }  // modal: nothing beneath is reached

private:
    std::function<void(int)> setTitleState_;
    eng::RefPtr<eng::MenuItemToggle> toggle_;
    eng::RefPtr<MaskLayer> credits_;               // the credits panel while open
    eng::RefPtr<MenuItemSpriteScale> creditsCloseButton_;
    bool registered_ = false;
};
