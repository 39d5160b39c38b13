// The call screen and the end of the new-game setup.
// Depends on GameManager, Player, KivStatic, NameEntry, PopupPanel, SetupFrame, SetBirthLayer,
// EventLayer and the engine.
#include "SetCallLayer.h"

#include "EventLayer.h"
#include "GameManager.h"
#include "KivStatic.h"
#include "Player.h"
#include "PopupPanel.h"
#include "SetBirthLayer.h"
#include "SetupFrame.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/MenuItemSprite.h"
#include "eng/Sprite.h"

namespace {
// Lets the player type a form of address or pick an offered one, then saves the new game and
// starts its next event. Both ways of choosing meet in gameManager->inputText: typing goes through
// entry_, while onCall writes the offer there. update reads that string every frame and copies it
// to the label and to player->call, so inputText is the source and the other two follow it. onDone
// runs update once more before saving.
const eng::Color3 kOfferColor{130, 70, 50};

// One state of an offer: its button picture with the call written over it.
eng::RefPtr<eng::MenuItemSprite> offerState(const char* picture, const std::string& text) {
    const float r = static_cast<float>(KivStatic::r());
    auto make = [&] {
        auto sprite = eng::Sprite::create(picture);
        auto label = eng::TextLabel::create(text, "Marker Felt", 24 * r);
        label->setColor(kOfferColor);
        label->setAnchorPoint({0.5f, 0.5f});
        eng::Size size = sprite->contentSize();
        label->setPosition(size.width / 2, size.height / 2);
        // A long call shrinks to stay on its button.
        const float room = size.width - 24;
        // The 24 is taken off the picture's own width: a button 224 wide leaves 200, so a label
        // 250 wide is scaled by 0.8. The room > 0 test keeps a very narrow picture from giving a
        // zero or negative scale.
        if (label->contentSize().width > room && room > 0) label->setScale(room / label->contentSize().width);
        sprite->addChild(label);
        return sprite;
    };
    return eng::MenuItemSprite::create(make(), make());
}
}  // namespace

// The order matters: a call's index here is also its place in offers_, its tag offset and its
// position on the panel.
const std::vector<std::string>& SetCallLayer::calls() {
    static const std::vector<std::string> offers = {"Pops", "Papa",    "Honey",  "Buddy",
                                                    "Darling", "Sir", "Master", "Highness"};
    return offers;
}

eng::RefPtr<eng::Scene> SetCallLayer::scene() {
    auto scene = eng::Scene::create();
    scene->addChild(eng::make<SetCallLayer>());
    return scene;
}

SetCallLayer::SetCallLayer() {
    panel_ = SetupFrame::build(this, menu_);
    const float r = static_cast<float>(KivStatic::r());
    auto board = eng::Sprite::create("img_createb.png");
    board->setPosition(KivStatic::sprs(140, 222));
    panel_->addChild(board);

    // The field and its label stand in the board's own grid.
    auto blank = eng::Sprite::create("blank.png", eng::Rect({0, 0}, eng::Size(200 * r, 35 * r)));
    field_ = eng::MenuItemSprite::create(blank, nullptr, [this](eng::MenuItem&) { onCallField(); });
    field_->setPosition(KivStatic::sprs(130, 268));
    auto fieldMenu = eng::Menu::create({field_});
    fieldMenu->setPosition(0, 0);
    board->addChild(fieldMenu, 1);
    callLabel_ = eng::TextLabel::create("", "Helvetica", 20 * r);
    // Anchored at the left edge, so that the text grows to the right as it is typed.
    callLabel_->setAnchorPoint({0, 0.5f});
    callLabel_->setPosition(KivStatic::sprs(35, 268));
    board->addChild(callLabel_, 2);
    entry_ = NameEntry::create(field_.get(), callLabel_.get(), kDefaultCall);
    addChild(entry_);

    auto previous = PopupPanel::button("button_pre.png", [this] { onPrevious(); });
    previous->setPosition(KivStatic::sprs(90, 37));
    menu_->addItem(previous);
    auto done = PopupPanel::button("button_done.png", [this] { onDone(); });
    done->setPosition(KivStatic::sprs(206, 37));
    menu_->addItem(done);

    callMenu_ = eng::Menu::create();
    callMenu_->setPosition(0, 0);
    panel_->addChild(callMenu_, 4);
    for (int i = 0; i < static_cast<int>(calls().size()); ++i) {
        auto toggle = eng::MenuItemToggle::create(
            {offerState("button_name1.png", calls()[i]), offerState("button_name2.png", calls()[i])},
            [this, i](eng::MenuItem&) {
                gameManager->playEffect(2);
                onCall(i);
            });
        toggle->setSelectedIndex(0);
        toggle->setTag(kCallTagBase + i);
        // Two columns, filled row by row: "Sir" has i = 5, so it stands on the right at x = 200,
        // in the third row at y = 254 - 52 * 2 = 150.
        toggle->setPosition(KivStatic::sprs(i % 2 == 0 ? 96 : 200, 254 - 52 * (i / 2)));
        callMenu_->addItem(toggle);
        offers_.push_back(toggle);
    }

    // The name screen uses the same string, so without this line its text could turn up here as
    // the call. It has to be set before update(0) reads it.
    gameManager->inputText = kDefaultCall;
    player->call = kDefaultCall;
    scheduleUpdate();
    update(0);
}

void SetCallLayer::onEnter() {
    BOLayer::onEnter();
    PopupPanel::purgeCaches();
}

void SetCallLayer::onCallField() {
    gameManager->playEffect(2);
    eng::log("setName");
    entry_->begin();
}

void SetCallLayer::typeIntoField(const std::string& text) {
    entry_->begin();
    // Drops the call that was there, so that the new text does not join it.
    gameManager->inputText.clear();
    entry_->onTextInserted(text);
    update(0);
}

void SetCallLayer::onCall(int index) {
    if (index < 0 || index >= static_cast<int>(offers_.size())) return;
    entry_->end();
    // The chosen offer shows as chosen; the others go back to plain.
    for (size_t k = 0; k < offers_.size(); ++k) offers_[k]->setSelectedIndex(static_cast<int>(k) == index ? 1 : 0);
    player->call = calls()[index];
    // Needed as well as player->call: update copies inputText over player->call on the next frame,
    // so an offer stored only in the player would be lost.
    gameManager->inputText = calls()[index];
}

void SetCallLayer::onPrevious() {
    menu_->setEnabled(false);
    // The birthday screen is built anew, and its constructor sets the date back to 1 January.
    eng::Director::instance().replaceScene(SetBirthLayer::scene());
}

void SetCallLayer::onDone() {
    entry_->end();
    // Brings the last typed text into player->call now, since the save below must not wait for the
    // next frame.
    update(0);
    menu_->setEnabled(false);
    // An offer tapped after this point would change the call once the profile is already saved.
    callMenu_->setEnabled(false);
    player->saveProfile(0);
    eng::Director::instance().replaceScene(EventLayer::sceneWithID(kSecondEvent));
    // Assigned after the event scene is built, so that 2 stands whatever building it may leave in
    // this field.
    gameManager->afterEventTarget = 2;
}

void SetCallLayer::update(float dt) {
    (void)dt;
    std::string call = NameEntry::takeInput(gameManager->inputText, kDefaultCall);
    callLabel_->setString(call);
    // The label may go blank while the field is being edited, but the player then gets the
    // default, so a save never stores an empty call.
    player->call = call.empty() ? kDefaultCall : call;
}
