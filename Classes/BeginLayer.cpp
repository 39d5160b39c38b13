// The prologue pages and their rolling text.
// Depends on GameManager, EventLayer, KivStatic, PopupPanel and the engine.
#include "BeginLayer.h"

#include <algorithm>

#include "EventLayer.h"
#include "GameManager.h"
#include "KivStatic.h"
#include "MenuItemSpriteScale.h"
#include "Player.h"
#include "PopupPanel.h"
#include "eng/Actions.h"
#include "eng/Audio.h"
#include "eng/ColorLayer.h"
#include "eng/Director.h"
#include "eng/Menu.h"

namespace {
// A shade behind the rolling words, so that white letters read over snow and figures alike.
constexpr eng::Color4 kWordShade(40, 24, 24, 120);
constexpr float kShadePadding = 16;  // points of shade around the words
}

eng::RefPtr<eng::Scene> BeginLayer::scene() {
    auto scene = eng::Scene::create();
    scene->addChild(eng::make<BeginLayer>());
    return scene;
}

std::string BeginLayer::pagePicture(int page) {
    switch (page) {
        case 1: return "cg/cg_1.jpg";
        case 2: return "begin2.jpg";
        default: return "cg/cg_2.jpg";
    }
}

std::string BeginLayer::wordPicture(int page) { return "beginword" + std::to_string(page) + ".png"; }

BeginLayer::BeginLayer() {
    eng::Size win = eng::Director::instance().winSize();
    setContentSize(win);
    picture_ = eng::Sprite::create(pagePicture(1));
    picture_->setPosition(win.width / 2, win.height / 2);
    addChild(picture_);
    roll(1, [this] { wordCallF(); });

    auto blank = eng::Sprite::create("blank.png", eng::Rect({0, 0}, win));
    blank->setOpacity(0);
    button_ = eng::MenuItemSprite::create(blank, nullptr, [this](eng::MenuItem& item) {
        gameManager->playEffect(2);
        jumpWithTag(&item);
    });
    button_->setTag(1);
    button_->setPosition(win.width / 2, win.height / 2);
    auto menu = eng::Menu::create({button_});
    menu->setPosition(0, 0);
    addChild(menu, 5);

    // Once the opening has been seen, a later game may go straight to naming her.
    if (player && player->openingSeen) {
        skip_ = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create("button_skip.png"),
                                                          eng::Sprite::create("button_skip.png"), nullptr,
                                                          [this](eng::MenuItem&) { onSkip(); });
        // At the top right, under the pictures' own titles: the words rise from the bottom, where
        // a button would sit over the lines as they are first read.
        const float pictureTop = picture_->position().y + picture_->contentSize().height / 2;
        skip_->setPosition(win.width - 100, std::min(win.height - 110, pictureTop - 200));
        auto skipMenu = eng::Menu::create({skip_});
        skipMenu->setPosition(0, 0);
        addChild(skipMenu, 6);
    }
}

void BeginLayer::onSkip() {
    if (finished_) return;
    finished_ = true;
    gameManager->playEffect(2);
    gameManager->toggleMenuTouchFrom(this, false);
    ensureOpeningMusic();
    gameManager->afterEventTarget = 7;  // the new-game setup, where the first event would have led
    gameManager->goScene();
    gameManager->afterEventTarget = 0;
}

void BeginLayer::ensureOpeningMusic() {
    if (gameManager->currentMusic != 1) {
        gameManager->playBackgroundMusic(1);
        gameManager->currentMusic = 1;
    } else if (!eng::AudioEngine::current().isBackgroundMusicPlaying()) {
        gameManager->playBackgroundMusic(1);
    }
}

void BeginLayer::onEnter() {
    BOLayer::onEnter();
    PopupPanel::purgeCaches();
}

void BeginLayer::roll(int page, std::function<void()> then) {
    word_ = eng::Sprite::create(wordPicture(page));
    const int h = static_cast<int>(word_->contentSize().height);
    // Starts wholly below the bottom edge and ends wholly above the top one.
    word_->setPosition(KivStatic::spr(160, 40 - h / 2));
    const eng::Size words = word_->contentSize();
    if (words.width > 0) {
        auto shade = eng::ColorLayer::create(
            kWordShade, eng::Size(words.width + 2 * kShadePadding, words.height + 2 * kShadePadding));
        shade->setPosition(-kShadePadding, -kShadePadding);
        word_->addChild(shade, -1);
    }
    addChild(word_, 1);
    word_->runAction(eng::Sequence::create({eng::MoveTo::create(kRollSeconds, KivStatic::spr(160, 480 + h / 2)),
                                            eng::CallFunc::create(std::move(then))}));
}

void BeginLayer::wordCallF() {
    if (word_) word_->removeFromParent();
    word_ = nullptr;
    jumpWithTag(button_.get());
}

void BeginLayer::jumpWithTag(eng::MenuItem* button) {
    if (!button || finished_) return;
    // Off until callF1, so a second tap cannot raise the tag in the middle of a fade.
    gameManager->toggleMenuTouchFrom(this, false);
    button->setTag(button->tag() + 1);
    // A tap on page 3 makes the tag 4 and leaves with the text still rolling. Should that roll end
    // in callF2 afterwards, finished_ stops a second scene change.
    if (button->tag() > kPageCount) {
        finish();
        return;
    }
    if (word_) word_->removeFromParent();  // its roll stops with it
    word_ = nullptr;
    const std::string next = pagePicture(button->tag());
    eng::RefPtr<eng::MenuItem> keep(button);
    picture_->stopAllActions();
    picture_->runAction(eng::Sequence::create({eng::FadeOut::create(kFadeSeconds),
                                               eng::CallFunc::create([this, next] { callFChangeImage(next); }),
                                               eng::FadeIn::create(kFadeSeconds),
                                               eng::CallFunc::create([this, keep] { callF1(keep.get()); })}));
}

void BeginLayer::callFChangeImage(const std::string& pictureName) {
    picture_->setPicture(pictureName);
    // Keeps the new picture unseen until the FadeIn that follows in the sequence.
    picture_->setOpacity(0);
}

void BeginLayer::callF1(eng::MenuItem* button) {
    eng::RefPtr<eng::MenuItem> keep(button);
    roll(button->tag(), [this, keep] { callF2(keep.get()); });
    gameManager->toggleMenuTouchFrom(this, true);
}

void BeginLayer::callF2(eng::MenuItem* button) {
    if (word_) word_->removeFromParent();
    word_ = nullptr;
    // Pages 1 and 2 move on by themselves; on page 3 the tag stays 3 and the prologue ends.
    if (button->tag() < kPageCount) {
        jumpWithTag(button);
    } else {
        finish();
    }
}

void BeginLayer::finish() {
    if (finished_) return;
    finished_ = true;
    if (player) player->rememberOpeningSeen();
    ensureOpeningMusic();
    eng::Director::instance().replaceScene(EventLayer::sceneWithID(kFirstEvent));
    gameManager->afterEventTarget = 7;
}
