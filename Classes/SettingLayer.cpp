// The settings pop-up: the sound switch, the volume and fullscreen rows, and the credits panel.
// Depends on GameManager, Player, KivStatic, PopupPanel, MaskLayer, MenuX and the engine.
#include "SettingLayer.h"

#include "GameManager.h"
#include "KivStatic.h"
#include "MenuX.h"
#include "Player.h"
#include "PopupPanel.h"
#include "ReadingSettingsRows.h"
#include "Strings.h"
#include "eng/Audio.h"
#include "eng/Director.h"
#include "eng/FullscreenSwitch.h"
#include "eng/Menu.h"
#include "eng/MenuItemImage.h"
#include "eng/Sprite.h"

// Shows the title screen's settings pop-up and, on request, a credits panel above it. Taps reach
// onSound, onCredits and onClose through the pop-up's menu, while the layer itself claims the
// remaining touches from onEnter to onExit. The optional callback tells the title which state it
// is in: 2 when the credits open, 1 when they close and 0 when the whole pop-up goes.
eng::RefPtr<SettingLayer> SettingLayer::create(std::function<void(int)> setTitleState) {
    return eng::make<SettingLayer>(std::move(setTitleState));
}

SettingLayer::SettingLayer(std::function<void(int)> setTitleState) : setTitleState_(std::move(setTitleState)) {
    setContentSize(eng::Director::instance().winSize());
    // The popup's look, tall enough for the rows under the sound switch.
    auto panel = eng::Sprite::create("bg_setting.png");
    panel->setPosition(KivStatic::spr(160, 240));
    addChild(panel);
    auto sound = eng::Sprite::create("img_sound.png");
    sound->setPosition(KivStatic::sprs(62, 325));
    panel->addChild(sound);

    auto on = eng::MenuItemImage::create("echo_on.png", "echo_on.png");
    on->setTag(kTagSoundOn);
    auto off = eng::MenuItemImage::create("echo_off.png", "echo_off.png");
    off->setTag(kTagSoundOff);
    toggle_ = eng::MenuItemToggle::create({on, off}, [this](eng::MenuItem&) { onSound(); });
    toggle_->setSelectedIndex(player->isMusicOn ? 0 : 1);
    toggle_->setPosition(KivStatic::sprs(142, 325));

    auto credits = PopupPanel::button("button_credits.png", [this] { onCredits(); });
    credits->setPosition(KivStatic::sprs(125, 40));
    auto close = PopupPanel::button("button_close.png", [this] { onClose(); });
    close->setPosition(KivStatic::sprs(224, 374));
    auto menu = eng::Menu::create({toggle_, credits, close});
    menu->setPosition(0, 0);
    panel->addChild(menu);
    nextRowY_ = KivStatic::sprs(0, 272).y;
    addVolumeAndScreenRows(panel.get());
    addReadingRows(*panel);
    PopupPanel::popIn(panel.get());
}

void SettingLayer::addReadingRows(eng::Node& panel) {
    // Under the volume rows (and fullscreen's), above the credits button: the upper of its two
    // rows takes the next row's place.
    readingRows_ = ReadingSettingsRows::create(kReadingRowsWidth);
    const float upperRowY = takeRowY();
    readingRows_->setPosition(panel.contentSize().width / 2 - kReadingRowsWidth / 2,
                              upperRowY - ReadingSettingsRows::kRowHeight);
    panel.addChild(readingRows_);
}

SettingLayer::~SettingLayer() {
    // Covers a layer destroyed while still registered; the dispatcher was given a plain pointer to
    // it. After a normal onExit the flag is false and nothing is removed twice.
    if (registered_) eng::Director::instance().touchDispatcher().removeHandler(this);
}

void SettingLayer::onEnter() {
    // Registered before the children enter, so that the pop-up's own menus stay usable.
    eng::Director::instance().touchDispatcher().addHandler(this, this, kTouchPriority, true);
    registered_ = true;
    BOLayer::onEnter();
}

void SettingLayer::onExit() {
    if (registered_) eng::Director::instance().touchDispatcher().removeHandler(this);
    registered_ = false;
    BOLayer::onExit();
}

bool SettingLayer::onTouchBegan(eng::Touch& touch) {
    (void)touch;
    return true;
}

void SettingLayer::onSound() {
    // Asked for before the switch changes, so the tap's own sound falls under the old setting.
    gameManager->playEffect(2);
    gameManager->toggleSounds();
    // The toggle flips on every tap; it shows the switch as it now is.
    toggle_->setSelectedIndex(player->isMusicOn ? 0 : 1);
}

float SettingLayer::takeRowY() {
    const float y = nextRowY_;
    nextRowY_ -= KivStatic::sprs(0, kRowPitch).y;
    return y;
}

void SettingLayer::addVolumeAndScreenRows(eng::Node* panel) {
    const float middle = panel->contentSize().width / 2;
    musicSlider_ = VolumeSlider::create(Strings::get("settings.music"), player->settings.musicVolume(), [this](int percent) {
        player->settings.setMusicVolume(percent);
        eng::AudioEngine::current().setBackgroundMusicVolume(player->settings.musicGain());
    });
    musicSlider_->setPosition(middle, takeRowY());
    panel->addChild(musicSlider_);
    effectsSlider_ = VolumeSlider::create(Strings::get("settings.effects"), player->settings.effectsVolume(), [this](int percent) {
        player->settings.setEffectsVolume(percent);  // the row's tap that follows sounds at it
    });
    effectsSlider_->setPosition(middle, takeRowY());
    panel->addChild(effectsSlider_);

    // Only a program with a window can go fullscreen (F11 does the same).
    eng::FullscreenSwitch* screen = eng::FullscreenSwitch::current();
    if (!screen) return;
    auto windowed = eng::MenuItemImage::create("button_fullscreen_off.png", "button_fullscreen_off.png");
    auto full = eng::MenuItemImage::create("button_fullscreen_on.png", "button_fullscreen_on.png");
    fullscreenToggle_ = eng::MenuItemToggle::create({windowed, full}, [this](eng::MenuItem&) { onFullscreen(); });
    fullscreenToggle_->setSelectedIndex(screen->isFullscreen() ? 1 : 0);
    fullscreenToggle_->setPosition(middle, takeRowY());
    auto menu = eng::Menu::create({fullscreenToggle_});
    menu->setPosition(0, 0);
    panel->addChild(menu);
}

void SettingLayer::onFullscreen() {
    gameManager->playEffect(2);
    eng::FullscreenSwitch* screen = eng::FullscreenSwitch::current();
    if (screen) screen->setFullscreen(!screen->isFullscreen());
    // The toggle shows what the window now is, also when the window system refused.
    if (fullscreenToggle_) fullscreenToggle_->setSelectedIndex(screen && screen->isFullscreen() ? 1 : 0);
}

void SettingLayer::onClose() {
    // Removal from the parent may drop the last reference to this layer. The local one keeps it
    // alive until the method has returned.
    eng::RefPtr<SettingLayer> keep(this);
    if (setTitleState_) setTitleState_(0);
    removeFromParent();
}

void SettingLayer::onCredits() {
    // A second tap while the panel is open does nothing, so panels cannot stack up.
    if (credits_) return;
    credits_ = MaskLayer::createWithPriority(kTouchPriority);
    credits_->setContentSize(eng::Director::instance().winSize());
    auto panel = eng::Sprite::create("bg_credits.png");
    panel->setPosition(KivStatic::spr(160, 294));
    credits_->addChild(panel);
    creditsCloseButton_ = PopupPanel::button("button_close.png", [this] { onCloseCredits(); });
    creditsCloseButton_->setPosition(KivStatic::sprs(264, 309));
    // The mask and this menu take the pop-up's own priority, so the panel is not ranked behind the
    // layer it covers.
    auto menu = MenuX::createWithPriority(kTouchPriority, creditsCloseButton_);
    menu->setPosition(0, 0);
    panel->addChild(menu);
    PopupPanel::popIn(panel.get());
    // Order 10 draws the credits above the pop-up's panel, which was added with the default order.
    addChild(credits_, 10);
    if (setTitleState_) setTitleState_(2);
}

void SettingLayer::onCloseCredits() {
    if (!credits_) return;
    // The local reference keeps the panel, and the button whose tap is being handled, alive while
    // the members are cleared. creditsOpen() is therefore already false when the callback hears 1.
    eng::RefPtr<MaskLayer> panel = std::move(credits_);
    credits_ = nullptr;
    creditsCloseButton_ = nullptr;
    panel->removeFromParent();
    if (setTitleState_) setTitleState_(1);
}
