// The settings pop-up of the title screen (the home's settings sub-menu opens it too): the sound
// switch (music and effects together), the music and effects volumes, fullscreen where there is a
// window, the reading speeds, the credits panel and the close button. It claims every touch so
// nothing under it reacts.
// Depends on BOLayer, GameObject, GameManager, PopupPanel, MaskLayer, VolumeSlider, ReadingSettingsRows
// and the engine's menus.
#pragma once

#include <functional>

#include "BOLayer.h"
#include "GameObject.h"
#include "MaskLayer.h"
#include "MenuItemSpriteScale.h"
#include "ReadingSettingsRows.h"
#include "VolumeSlider.h"
#include "eng/MenuItem.h"
#include "eng/MenuItemToggle.h"
#include "eng/TouchDispatcher.h"

class SettingLayer : public BOLayer, private GameObject, public eng::TouchHandler {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr int kTagSoundOn = 1;
    static constexpr int kTagSoundOff = 2;

    // `setTitleState` hears the title's pop-up state: 0 when this closes, 1 and 2 around the credits
    // (may be empty where no one keeps such a state).
    static eng::RefPtr<SettingLayer> create(std::function<void(int)> setTitleState);
    explicit SettingLayer(std::function<void(int)> setTitleState);
    ~SettingLayer() override;

    void onSound();
    void onClose();
    void onCredits();
    void onCloseCredits();
    void onFullscreen();

    eng::MenuItemToggle* soundToggle() const { return toggle_.get(); }
    bool creditsOpen() const { return credits_ != nullptr; }
    ReadingSettingsRows* readingRows() const { return readingRows_.get(); }
    VolumeSlider* musicSlider() const { return musicSlider_.get(); }
    VolumeSlider* effectsSlider() const { return effectsSlider_.get(); }
    eng::MenuItemToggle* fullscreenToggle() const { return fullscreenToggle_.get(); }  // null without a window

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch& touch) override;
    bool wouldClaimTouchAt(eng::Vec2) override { return true; }  // modal: nothing beneath is reached

private:
    static constexpr float kReadingRowsWidth = 430;  // points, inside the panel's frame
    void addReadingRows(eng::Node& panel);
    static constexpr int kRowPitch = 48;  // grid units between the rows under the sound switch
    // The height (panel points) of the next row under the sound switch; each row takes one.
    float takeRowY();
    void addVolumeAndScreenRows(eng::Node* panel);

    std::function<void(int)> setTitleState_;
    float nextRowY_ = 0;
    eng::RefPtr<VolumeSlider> musicSlider_;
    eng::RefPtr<VolumeSlider> effectsSlider_;
    eng::RefPtr<eng::MenuItemToggle> fullscreenToggle_;
    eng::RefPtr<eng::MenuItemToggle> toggle_;
    eng::RefPtr<MaskLayer> credits_;               // the credits panel while open
    eng::RefPtr<MenuItemSpriteScale> creditsCloseButton_;
    bool registered_ = false;
    eng::RefPtr<ReadingSettingsRows> readingRows_;  // text and auto speed
};
