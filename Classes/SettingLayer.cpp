// The settings pop-up and its credits panel.
// Depends on GameManager, Player, KivStatic, PopupPanel, MaskLayer, MenuX and the engine.
#include "SettingLayer.h"

#include "GameManager.h"
#include "KivStatic.h"
#include "MenuX.h"
#include "Player.h"
#include "PopupPanel.h"
#include "ReadingSettingsRows.h"
#include "eng/Director.h"
#include "eng/Menu.h"
#include "eng/MenuItemImage.h"
#include "eng/Sprite.h"

eng::RefPtr<SettingLayer> SettingLayer::create(std::function<void(int)> setTitleState) {
    return eng::make<SettingLayer>(std::move(setTitleState));
}

SettingLayer::SettingLayer(std::function<void(int)> setTitleState) : setTitleState_(std::move(setTitleState)) {
    setContentSize(eng::Director::instance().winSize());
    auto panel = eng::Sprite::create("bg_popup1.png");
    panel->setPosition(KivStatic::spr(160, 234));
    addChild(panel);
    auto sound = eng::Sprite::create("img_sound.png");
    sound->setPosition(KivStatic::sprs(62, 126));
    panel->addChild(sound);

    auto on = eng::MenuItemImage::create("echo_on.png", "echo_on.png");
    on->setTag(kTagSoundOn);
    auto off = eng::MenuItemImage::create("echo_off.png", "echo_off.png");
    off->setTag(kTagSoundOff);
    toggle_ = eng::MenuItemToggle::create({on, off}, [this](eng::MenuItem&) { onSound(); });
    toggle_->setSelectedIndex(player->isMusicOn ? 0 : 1);
    toggle_->setPosition(KivStatic::sprs(142, 126));

    auto credits = PopupPanel::button("button_credits.png", [this] { onCredits(); });
    credits->setPosition(KivStatic::sprs(120, 40));
    auto close = PopupPanel::button("button_close.png", [this] { onClose(); });
    close->setPosition(KivStatic::sprs(224, 188));
    auto menu = eng::Menu::create({toggle_, credits, close});
    menu->setPosition(0, 0);
    panel->addChild(menu);
    addReadingRows(*panel);
    PopupPanel::popIn(panel.get());
}

void SettingLayer::addReadingRows(eng::Node& panel) {
    // Between the sound switch and the credits button.
    readingRows_ = ReadingSettingsRows::create(kReadingRowsWidth);
    readingRows_->setPosition(panel.contentSize().width / 2 - kReadingRowsWidth / 2, KivStatic::sprs(0, 72).y);
    panel.addChild(readingRows_);
}

SettingLayer::~SettingLayer() {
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
    gameManager->playEffect(2);
    gameManager->toggleSounds();
    // The toggle flips on every tap; it shows the switch as it now is.
    toggle_->setSelectedIndex(player->isMusicOn ? 0 : 1);
}

void SettingLayer::onClose() {
    eng::RefPtr<SettingLayer> keep(this);
    if (setTitleState_) setTitleState_(0);
    removeFromParent();
}

void SettingLayer::onCredits() {
    if (credits_) return;
    credits_ = MaskLayer::createWithPriority(kTouchPriority);
    credits_->setContentSize(eng::Director::instance().winSize());
    auto panel = eng::Sprite::create("bg_credits.png");
    panel->setPosition(KivStatic::spr(160, 294));
    credits_->addChild(panel);
    creditsCloseButton_ = PopupPanel::button("button_close.png", [this] { onCloseCredits(); });
    creditsCloseButton_->setPosition(KivStatic::sprs(264, 309));
    auto menu = MenuX::createWithPriority(kTouchPriority, creditsCloseButton_);
    menu->setPosition(0, 0);
    panel->addChild(menu);
    PopupPanel::popIn(panel.get());
    addChild(credits_, 10);
    if (setTitleState_) setTitleState_(2);
}

void SettingLayer::onCloseCredits() {
    if (!credits_) return;
    eng::RefPtr<MaskLayer> panel = std::move(credits_);
    credits_ = nullptr;
    creditsCloseButton_ = nullptr;
    panel->removeFromParent();
    if (setTitleState_) setTitleState_(1);
}
