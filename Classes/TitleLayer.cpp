// The title screen and its pop-ups.
// Depends on GameManager, Player, KivStatic, PopupPanel, SettingLayer, HelpLayer, BeginLayer,
// LoadLayer, PhotoAlbumLayer, Zorvan_android and the engine.
#include "TitleLayer.h"

#include <algorithm>

#include "BeginLayer.h"
#include "GameManager.h"
#include "HelpLayer.h"
#include "KivStatic.h"
#include "Strings.h"
#include "LoadLayer.h"
#include "PhotoAlbumLayer.h"
#include "Player.h"
#include "PopupPanel.h"
#include "SaveNotice.h"
#include "SettingLayer.h"
#include "Zorvan_android.h"
#include "eng/Actions.h"
#include "eng/Audio.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"
#include "eng/Sprite.h"


eng::RefPtr<eng::Scene> TitleLayer::scene() {
    auto scene = eng::Scene::create();
    scene->addChild(eng::make<TitleLayer>());
    return scene;
}

TitleLayer::TitleLayer() : eng::ColorLayer(eng::Color4{150, 210, 255, 255}) {
    eng::Size win = eng::Director::instance().winSize();
    setContentSize(win);
    setBackKeyEnabled(true);
    popupState_ = kNothingOpen;
    gameManager->inGame = false;

    if (gameManager->currentMusic != 1) {
        gameManager->playBackgroundMusic(1);
        gameManager->currentMusic = 1;
    } else if (!eng::AudioEngine::current().isBackgroundMusicPlaying()) {
        gameManager->playBackgroundMusic(1);
    }

    const eng::Color3 tints[] = {{190, 150, 255}, {255, 150, 210}, {255, 190, 150},
                                 {210, 255, 150}, {150, 255, 190}, {150, 210, 255}};
    std::vector<eng::RefPtr<eng::Action>> steps;
    for (const eng::Color3& tint : tints) steps.push_back(eng::TintTo::create(1.0, tint));
    runAction(eng::RepeatForever::create(eng::Sequence::create(steps)));

    auto background = eng::Sprite::create("login_bg.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    auto logo = eng::Sprite::create("login_logo.png");
    logo->setPosition(KivStatic::spr(160, 392));
    addChild(logo);
    // A game started before is what "playerInfo" records (every save sets it).
    const bool played = player->store().getBool("playerInfo");
    // The key art fills the wall between the logo and the menu: the two of them at home; with
    // New Game alone below it, it sits in the middle of the larger space.
    auto art = eng::Sprite::create("login_art.png");
    art->setPosition(KivStatic::spr(160, played ? 314 : 282));
    addChild(art);
    std::vector<eng::RefPtr<eng::MenuItem>> main;
    auto newGame = PopupPanel::button("button_newgame.png", [this] { onNewGame(); });
    newGame->setPosition(KivStatic::spr(160, 189));
    main.push_back(newGame);
    if (played) {
        auto cont = PopupPanel::button("button_continue.png", [this] { onContinue(); });
        cont->setPosition(KivStatic::spr(160, 253));
        main.push_back(cont);
        // On a short window the three buttons leave less wall: the art shrinks to sit between the
        // logo's words and Continue rather than over them.
        constexpr float kLogoClearBelowWords = 48;  // points of the logo picture under its words
        const float wallTop = logo->position().y - logo->contentSize().height / 2 + kLogoClearBelowWords - 4;
        const float wallBottom = cont->position().y + cont->contentSize().height / 2 + 6;
        const float artHeight = art->contentSize().height;
        if (artHeight > 0 && wallTop - wallBottom < artHeight) {
            art->setScale(std::max(0.4f, (wallTop - wallBottom) / artHeight));
            art->setPosition(art->position().x, (wallTop + wallBottom) / 2);
        }
        auto album = PopupPanel::button("button_album.png", [this] { onAlbum(); });
        album->setPosition(KivStatic::spr(160, 125));
        main.push_back(album);
    }
    mainMenu_ = eng::Menu::create(main);
    mainMenu_->setPosition(0, 0);
    addChild(mainMenu_);

    std::vector<eng::RefPtr<eng::MenuItem>> bottom = {
        PopupPanel::button("button_setup1.png", [this] { onSetting(); }),
        PopupPanel::button("button_help1.png", [this] { onHelp(); }),
        PopupPanel::button("button_share1.png", [this] { onShare(); }),
    };
    std::vector<int> xs = {70, 160, 250};
    if (Zorvan_android::c2d_canShowMoreGame()) {
        bottom.push_back(PopupPanel::button("button_more1.png", [this] { onMoreGames(); }));
        xs = {70, 130, 190, 250};
    }
    for (size_t i = 0; i < bottom.size(); ++i) bottom[i]->setPosition(KivStatic::spr(xs[i], 52));
    bottomMenu_ = eng::Menu::create(bottom);
    bottomMenu_->setPosition(0, 0);
    addChild(bottomMenu_);

    // A store that cannot save, or that was found damaged, is told before anything is played.
    if (SaveNotice::startNoticeDue(player->store())) {
        SaveNotice::setStartNoticeShown();
        addChild(SaveNotice::notice(SaveNotice::startText(player->store()), nullptr), kQuestionZOrder + 1,
                 kTagSaveNotice);
    }
}

void TitleLayer::onEnter() {
    eng::ColorLayer::onEnter();
    PopupPanel::purgeCaches();
}

// ---------------------------------------------------------------- buttons

void TitleLayer::startNewGame() {
    player->newGameStart();
    gameManager->dialogueHistory.clear();  // the last game's lines are not this one's
    eng::Director::instance().replaceScene(BeginLayer::scene());
}

void TitleLayer::onNewGame() {
    if (!player->store().getBool("playerInfo")) {
        mainMenu_->setEnabled(false);
        startNewGame();
        return;
    }
    openQuestion(Strings::get("title.newGameCaution"), 66, KivStatic::sprs(125, 140), [this] { startNewGame(); });
}

void TitleLayer::onContinue() {
    mainMenu_->setEnabled(false);
    player->loadModelProfile(0);
    gameManager->dialogueHistory.clear();
    eng::Director::instance().replaceScene(LoadLayer::createScene(false));
}

void TitleLayer::onAlbum() {
    mainMenu_->setEnabled(false);
    eng::Director::instance().replaceScene(PhotoAlbumLayer::scene());
}

void TitleLayer::onHelp() {
    bottomMenu_->setEnabled(false);
    eng::Director::instance().replaceScene(HelpLayer::scene());
}

void TitleLayer::onSetting() {
    // A second tap while the settings are open would add another layer under the same tag, and
    // removing by tag would then no longer be clear.
    if (childByTag(kTagSettings)) return;
    popupState_ = kSettingsOpen;
    // The callback keeps popupState_ in step with the SettingLayer, which is how the back key
    // learns that the credits are showing.
    auto settings = SettingLayer::create([this](int state) { popupState_ = state; });
    // One depth below a question, so a question is drawn over the settings.
    addChild(settings, kQuestionZOrder - 1, kTagSettings);
}

void TitleLayer::onShare() { Zorvan_android::c2d_shareLink(); }

void TitleLayer::onMoreGames() { Zorvan_android::c2d_showMoreGames(); }

// ---------------------------------------------------------------- questions and the back key

void TitleLayer::openQuestion(const std::string& text, int boxHeight, eng::Vec2 textPoint,
                              std::function<void()> onConfirm) {
    // Removes a question still on screen, so the tag kTagQuestion finds the new one without doubt.
    closeQuestion();
    auto mask = PopupPanel::question(
        -128, KivStatic::spr(160, 245), text, boxHeight, textPoint, [this] { closeQuestion(); },
        [this, onConfirm] {
            // Once confirmed, nothing on the question may be tapped again while the scene changes.
            if (eng::Node* question = childByTag(kTagQuestion)) {
                // The menus sit two levels below the mask, inside its panel, hence the two loops;
                // pieces that aren't menus are passed over.
                for (const auto& child : question->children())
                    for (const auto& piece : child->children())
                        if (auto* menu = dynamic_cast<eng::Menu*>(piece.get())) menu->setEnabled(false);
            }
            // Runs after the menus are disabled, since onConfirm may replace the scene or leave
            // the game.
            onConfirm();
        });
    addChild(mask, kQuestionZOrder, kTagQuestion);
}

void TitleLayer::closeQuestion() {
    // Does nothing when no question is open, so callers needn't check.
    if (eng::Node* question = childByTag(kTagQuestion)) question->removeFromParent();
}

void TitleLayer::onBackKey() {
    // The back key answers the notice about saving as its OK would.
    if (eng::Node* notice = childByTag(kTagSaveNotice)) {
        notice->removeFromParent();
        return;
    }
    switch (popupState_) {
        case kNothingOpen:
            closeQuestion();
            gameManager->playEffect(2);
            openQuestion(Strings::get("title.quit"), 78, KivStatic::sprs(125, 140),
                         [] { Zorvan_android::c2d_exit_game(); });
            break;
        case kSettingsOpen:
            removeChildByTag(kTagSettings);
            popupState_ = kNothingOpen;
            break;
        case kCreditsOpen:
            if (auto* settings = dynamic_cast<SettingLayer*>(childByTag(kTagSettings))) settings->onCloseCredits();
            break;
        default:
            break;
    }
}
