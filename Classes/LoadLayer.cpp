// The save and load screen.
// Depends on GameManager, Player, KivStatic, PopupPanel, MaskLayer, MenuX, LoadingLayer,
// SceneRegistry, TitleLayer and the engine.
#include "LoadLayer.h"

#include <algorithm>
#include <cstdio>

#include "GameManager.h"
#include "KivStatic.h"
#include "LoadingLayer.h"
#include "MenuX.h"
#include "Player.h"
#include "PopupPanel.h"
#include "SaveNotice.h"
#include "SaveThumbnails.h"
#include "SceneRegistry.h"
#include "Strings.h"
#include "TitleLayer.h"
#include "eng/ColorLayer.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"
#include "eng/TextFormat.h"
#include "eng/TextLabel.h"

// Shows the save slots and turns a tap on one into a save, a load at once, or a load after a
// question. refreshContent builds the panel from what the store says of each slot, and
// onSaveAndLoad decides by saveFirst_ and by whether the slot holds a game. The question answers
// through onCoverAlert and an alert through onArchiveAlert, both found again by their child tags.
// Loads meet in loadAndGo, which must read the profile before it can pick the next screen. A
// successful save clears saveFirst_, so from then on the screen acts in load mode.
eng::RefPtr<eng::Scene> LoadLayer::createScene(bool saveMode) {
    auto scene = eng::Scene::create();
    scene->addChild(eng::make<LoadLayer>(saveMode));
    return scene;
}

LoadLayer::LoadLayer(bool saveMode) : saveFirst_(saveMode) {
    // Built while the screen it was opened from still runs: that screen is what a save shows.
    if (saveMode) openedFrom_ = SaveThumbnails::takeOfRunningScene();
    eng::Size win = eng::Director::instance().winSize();
    setContentSize(win);
    auto background = eng::Sprite::create("bg_0.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    refreshContent();
}

void LoadLayer::onEnter() {
    BOLayer::onEnter();
    PopupPanel::purgeCaches();
}

// Reads the slot's keys straight from the store: slot 2 is "name_2", "years_2", "months_2" and
// "days_2". The name alone decides whether a slot is taken; without one the date is not read and a
// default SlotInfo with `empty` true goes back.
LoadLayer::SlotInfo LoadLayer::getInfoFormDic(int slot) const {
    eng::KeyValueStore& store = player->store();
    SlotInfo info;
    info.name = store.getString("name_" + std::to_string(slot));
    if (info.name.empty()) return SlotInfo{};
    info.empty = false;
    info.years = store.getInt("years_" + std::to_string(slot));
    info.months = store.getInt("months_" + std::to_string(slot));
    info.days = store.getInt("days_" + std::to_string(slot));
    return info;
}

std::string LoadLayer::dateLine(const SlotInfo& info) const {
    return eng::format("%s  %d,  %d", gameManager->monthName(info.months).c_str(), info.days, info.years);
}

// Rebuilds the panel with everything on it, so that a changed slot shows its new name, date and
// picture. The background, the question and the alerts are children of the layer, not of the
// panel, and so outlast a refresh.
void LoadLayer::refreshContent() {
    if (panel_) panel_->removeFromParent();
    eng::Size win = eng::Director::instance().winSize();
    panel_ = eng::Sprite::create("bg_ward.png");
    panel_->setPosition(win.width / 2, win.height / 2);
    addChild(panel_, 1);
    eng::Size size = panel_->contentSize();
    // On a short window the panel shrinks to the window's height.
    const float scale = size.height > win.height ? win.height / size.height : 1.0f;
    // Children of the panel are placed in its own unscaled units and shrink with it. A 1000 high
    // panel in an 800 high window gets scale 0.8.
    panel_->setScale(scale);
    // The panel is wider than the window: what stands near its sides is kept on the screen.
    const float panelLeft = (win.width - size.width * scale) / 2;
    auto keepOnScreen = [&](eng::Node* node) {
        const float half = node->contentSize().width / 2 + 4;
        float x = node->position().x;
        // A point x of the panel stands at panelLeft + x * scale in the window, so both window
        // edges are turned back into panel units here. With a 640 window, a 760 panel and scale 1,
        // panelLeft is -60; a node 72 wide has half = 40 and is held between x = 100 and x = 660.
        x = std::max(x, half - panelLeft / scale);
        x = std::min(x, (win.width - panelLeft) / scale - half);
        node->setPosition(x, node->position().y);
    };
    // The title sits on the panel, centred under its top edge (clear of the close button).
    auto title = eng::Sprite::create("savetitle.png");
    title->setPosition(size.width / 2, size.height * 0.945f);
    keepOnScreen(title.get());
    panel_->addChild(title);

    const float r = static_cast<float>(KivStatic::r());
    auto slotButton = [&](int slot) {
        SlotInfo info = getInfoFormDic(slot);
        const bool showInfo = !info.empty;
        // Slot 0 keeps the "on" picture even while empty. An empty free slot looks off but can
        // still be tapped: onSaveAndLoad then saves into it or answers that it is empty.
        auto button = PopupPanel::button(showInfo || slot == 0 ? "saveloadon.png" : "saveloadoff.png",
                                         [this, slot] { onSaveAndLoad(slot); });
        button->setTag(slot);
        if (showInfo) {
            auto name = eng::TextLabel::create(info.name, "Helvetica-Bold", 18 * r);
            name->setColor({34, 135, 185});
            name->setAnchorPoint({0, 0.5f});
            name->setPosition(KivStatic::sprs(85, 50));
            button->addChild(name, 1);
            auto date = eng::TextLabel::create(dateLine(info), "Helvetica-Bold", 16 * r);
            date->setColor({0, 0, 0});
            date->setAnchorPoint({0, 0.5f});
            date->setPosition(KivStatic::sprs(88, 24));
            button->addChild(date, 1);
            addThumbnail(button.get(), slot);
        } else if (slot == 0) {
            // What the autosave is, before it holds anything.
            auto what = eng::TextLabel::create(Strings::get("load.autosaveEmpty"), "Helvetica-Bold", 13 * r,
                                               eng::Size(button->contentSize().width - 150, 0), eng::HAlign::Left,
                                               eng::VAlign::Center);
            what->setColor({90, 60, 40});
            what->setAnchorPoint({0, 0.5f});
            what->setPosition(KivStatic::sprs(62, 0).x, button->contentSize().height / 2);
            button->addChild(what, 1);
        }
        return button;
    };

    // menu_ follows the new panel, so later setEnabled calls reach the buttons now shown. At (0,
    // 0) the menu lets its items use panel coordinates.
    menu_ = eng::Menu::create();
    menu_->setPosition(0, 0);
    panel_->addChild(menu_, 2);
    auto automatic = eng::Sprite::create("defaultsaveload.png");
    automatic->setPosition(KivStatic::sprs(114, 430));
    panel_->addChild(automatic);
    // Centred on the panel as the slots below it are, so that it stays inside the panel's frame.
    auto first = slotButton(0);
    first->setPosition(size.width / 2, KivStatic::sprs(192, 380).y);
    menu_->addItem(first);
    auto free = eng::Sprite::create("freedomsaveload.png");
    free->setPosition(KivStatic::sprs(114, 330));
    panel_->addChild(free);
    for (int k = 0; k < 3; ++k) {
        auto button = slotButton(k + 1);
        float h = button->contentSize().height;
        // Rows go down by 1.2 button heights. On a panel 1000 high with buttons 100 high, slots 1
        // to 3 are centred at 550, 430 and 310, with gaps of 20.
        button->setPosition(size.width / 2, size.height * 0.55f - k * 1.2f * h);
        menu_->addItem(button);
    }
    auto close = PopupPanel::button("button_close.png", [this] { onBackToTitleLayer(); });
    close->setPosition(KivStatic::sprs(325, 475));
    // Comes after setPosition, because keepOnScreen corrects the x the node already has.
    keepOnScreen(close.get());
    menu_->addItem(close);
}

void LoadLayer::addThumbnail(eng::Node* button, int slot) {
    eng::RefPtr<eng::Texture> texture = SaveThumbnails::load(player->store(), slot);
    // Without a picture the button keeps its plain disk mark.
    if (!texture) return;
    auto thumbnail = eng::Sprite::createWithTexture(texture);
    // Over the slot's disk mark, as tall as the button's face allows.
    const eng::Size face = button->contentSize();
    // The smaller ratio wins, so the picture keeps its proportions and breaks neither limit. On a
    // face 100 high a 200 x 150 texture gives 0.48 by height and 0.37 by width; 0.37 is used and
    // the picture shows 74 x 55.5.
    const float fit = std::min(face.height * 0.72f / texture->size().height, 74.0f / texture->size().width);
    thumbnail->setScale(fit);
    thumbnail->setPosition(face.height * 0.5f, face.height * 0.52f);
    // A thin dark frame sets the picture off from the button's colour.
    const eng::Size shown(texture->size().width * fit + 6, texture->size().height * fit + 6);
    auto frame = eng::ColorLayer::create(eng::Color4(90, 60, 40, 255), shown);
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setPosition(thumbnail->position());
    // Frame and picture share depth 2, so the frame has to be added first to lie underneath. It is
    // 6 larger each way, which leaves an edge of 3 on every side.
    button->addChild(frame, 2);
    button->addChild(thumbnail, 2);
}

void LoadLayer::onSaveAndLoad(int slot) {
    // One dialog at a time: a tap that still arrives while a question or an alert is up does
    // nothing.
    if (childByTag(kTagQuestion) || childByTag(kTagAlert)) return;
    const bool holdsGame = !getInfoFormDic(slot).empty;
    if (holdsGame && !saveFirst_) {
        if (slot == 0) {
            // Switched off first, so that a second tap cannot start another load while the scenes
            // change.
            menu_->setEnabled(false);
            loadAndGo(0);
            return;
        }
        // Kept in a member because the answer comes in a later call: onCoverAlert loads whatever
        // slot is noted here.
        fileIDWillGet_ = slot;
        eng::Size win = eng::Director::instance().winSize();
        auto question = PopupPanel::question(
            -128, eng::Vec2(win.width / 2, win.height / 2), Strings::get("load.replaceCaution"), 66,
            KivStatic::sprs(125, 140), [this] { onCoverAlert(false); }, [this] { onCoverAlert(true); });
        addChild(question, 10, kTagQuestion);
        return;
    }
    if (!holdsGame && !saveFirst_) {
        createAlert(Strings::get("load.empty"), 0);
        return;
    }
    // Only save mode gets this far, as both load cases have returned. A slot that already holds a
    // game is overwritten without a question.
    bool saved = false;
    {
        SaveNotice::Quiet toldHere;  // this screen's own alert tells a failure
        SaveThumbnails::Chosen picture(openedFrom_);
        saved = player->saveChosenSlot(slot);
    }
    if (!saved) {
        // The slot keeps what it held and the player stays here, free to try again or leave.
        SaveNotice::markTold();
        // saveFirst_ stays true here, so the next tap on a slot tries to save again.
        createAlert(player->saveFailureMessage() + "\n" + Strings::get("save.slotKept"), kAlertSaveFailed);
        refreshContent();
        return;
    }
    saveFirst_ = false;
    // Tag 1 makes the alert's OK lead home; see onArchiveAlert.
    createAlert(Strings::get("load.saved"), 1);
    refreshContent();
}

// Either answer closes the question. A refusal leaves the menu on, and the noted slot is replaced
// when the next question is asked.
void LoadLayer::onCoverAlert(bool confirmed) {
    removeChildByTag(kTagQuestion);
    if (!confirmed) return;
    menu_->setEnabled(false);
    loadAndGo(fileIDWillGet_);
}

void LoadLayer::loadAndGo(int slot) {
    player->loadModelProfile(slot);
    // Another game saved in the same month must not show this one's lines in its history.
    gameManager->dialogueHistory.clear();
    // Reads the year of the game just loaded, so the load has to come first. A game in 2051 still
    // goes home; one in 2052 goes to the ending.
    if (player->years > kLastYear) {
        eng::RefPtr<eng::Scene> ending = SceneRegistry::instance().build(kScreenEnding);
        if (ending) eng::Director::instance().replaceScene(ending);
        return;
    }
    eng::Director::instance().replaceScene(LoadingLayer::sceneWithTargetScene(kTargetMain));
}

void LoadLayer::goHome() { eng::Director::instance().replaceScene(LoadingLayer::sceneWithTargetScene(kTargetMain)); }

// Shows one text with an OK button, replacing an alert already up. The tag does two jobs: it picks
// the layout here and is handed to onArchiveAlert when OK is tapped.
void LoadLayer::createAlert(const std::string& text, int alertTag) {
    removeChildByTag(kTagAlert);
    eng::Size win = eng::Director::instance().winSize();
    auto mask = MaskLayer::createWithPriority(kAlertPriority);
    mask->setContentSize(win);
    auto panel = eng::Sprite::create("bg_popup2.png");
    panel->setPosition(win.width / 2, win.height / 2);
    mask->addChild(panel);
    const float r = static_cast<float>(KivStatic::r());
    eng::Size size = panel->contentSize();
    // A failure says more than a plain message: smaller words in the whole height above OK.
    const bool failure = alertTag == kAlertSaveFailed;
    const eng::Size box((failure ? 220 : 210) * r, (failure ? 80 : 66) * r);
    auto label = eng::TextLabel::create(text, "Helvetica-Bold",
                                        failure ? SaveNotice::fittingFontSize(text, box, 14 * r, 9 * r) : 18 * r, box,
                                        eng::HAlign::Center, eng::VAlign::Center);
    label->setColor(PopupPanel::kTextColor);
    label->setPosition(size.width / 2, size.height * (failure ? 0.68f : 0.62f));
    panel->addChild(label);
    // The tag is captured by value, since the tap comes long after this call has returned.
    auto ok = PopupPanel::button("button_gotta.png", [this, alertTag] { onArchiveAlert(alertTag); });
    ok->setTag(alertTag);
    ok->setPosition(size.width / 2, size.height * 0.22f);
    auto menu = MenuX::createWithPriority(kAlertPriority, ok);
    menu->setPosition(0, 0);
    panel->addChild(menu);
    PopupPanel::popIn(panel.get());
    addChild(mask, 20, kTagAlert);
}

// Only tag 1, a finished save, leaves the screen. Tags 0 and kAlertSaveFailed just close the
// alert, and the slots can be used again.
void LoadLayer::onArchiveAlert(int alertTag) {
    removeChildByTag(kTagAlert);
    if (alertTag == 1) {
        menu_->setEnabled(false);
        goHome();
    }
}

// Goes to the title only in load mode. In save mode it goes back to the home screen, built
// directly without the loading screen between.
void LoadLayer::onBackToTitleLayer() {
    menu_->setEnabled(false);
    if (saveFirst_) {
        eng::RefPtr<eng::Scene> home = SceneRegistry::instance().build(kTargetMain);
        if (home) {
            eng::Director::instance().replaceScene(home);
        } else {
            menu_->setEnabled(true);  // nowhere to go: the screen stays usable
        }
        return;
    }
    eng::Director::instance().replaceScene(TitleLayer::scene());
}
