// The name and blood-type screen.
// Depends on GameManager, Player, KivStatic, NameEntry, PopupPanel, SetupFrame, SetBirthLayer
// and the engine.
#include "SetNameLayer.h"

#include "GameManager.h"
#include "KivStatic.h"
#include "Player.h"
#include "PopupPanel.h"
#include "SetBirthLayer.h"
#include "SetupFrame.h"
#include "eng/Director.h"
#include "eng/Log.h"

namespace {

// Runs the name and blood-type step that opens the new-game setup. Typed text collects in
// gameManager->inputText through entry_, and update copies it every frame to the label and to
// player->name. The blood-type buttons come from one table, which also turns a tapped tag into the
// stored type. onNext closes the entry, takes the text a last time and applies the blood type
// before it moves on to the birthday screen.
struct BloodButton {
    int tag;
    const char* type;
    const char* unselected;
    const char* selected;
    int x, y;
};
// The tags run clockwise from the top left, so O (3) stands below B and AB (4) below A. Tags must
// stay unique, as bloodTypeOfTag returns the first match.
const BloodButton kBloodButtons[] = {
    {1, "A", "button_blood_a1.png", "button_blood_a2.png", 97, 206},
    {2, "B", "button_blood_b1.png", "button_blood_b2.png", 195, 206},
    {3, "O", "button_blood_o1.png", "button_blood_o2.png", 195, 146},
    {4, "AB", "button_blood_ab1.png", "button_blood_ab2.png", 97, 146},
};

}  // namespace

eng::RefPtr<eng::Scene> SetNameLayer::scene() {
    auto scene = eng::Scene::create();
    scene->addChild(eng::make<SetNameLayer>());
    return scene;
}

std::string SetNameLayer::bloodTypeOfTag(int tag) {
    for (const BloodButton& b : kBloodButtons)
        if (b.tag == tag) return b.type;
    return {};
}

SetNameLayer::SetNameLayer() {
    panel_ = SetupFrame::build(this, menu_);
    const float r = static_cast<float>(KivStatic::r());

    // A plain item: the field stays put when tapped, since it is where the text is typed.
    field_ = eng::MenuItemSprite::create(eng::Sprite::create("img_name.png"), eng::Sprite::create("img_name.png"),
                                         [this](eng::MenuItem&) { onNameField(); });
    field_->setPosition(KivStatic::sprs(130, 321));
    menu_->addItem(field_);
    nameLabel_ = eng::TextLabel::create("", "Helvetica", 20 * r);
    nameLabel_->setAnchorPoint({0, 0.5f});
    // Measured inside the field's picture, because the label is a child of field_.
    nameLabel_->setPosition(KivStatic::sprs(35, 31));
    field_->addChild(nameLabel_, 1);
    entry_ = NameEntry::create(field_.get(), nameLabel_.get(), kDefaultName);
    addChild(entry_);

    auto bloodBackground = eng::Sprite::create("blood_bg.png");
    bloodBackground->setPosition(KivStatic::sprs(138, 178));
    panel_->addChild(bloodBackground);
    bloodMenu_ = eng::Menu::create();
    bloodMenu_->setPosition(0, 0);
    panel_->addChild(bloodMenu_, 4);
    // Tag 1 is type A in the table, so the lit button agrees with the type stored next.
    buildBloodButtons(1);
    player->bloodtype = "A";

    auto next = PopupPanel::button("button_next.png", [this] { onNext(); });
    next->setPosition(KivStatic::sprs(145, 55));
    menu_->addItem(next);

    // Must come before update(0), which takes the name from this string.
    gameManager->inputText = kDefaultName;
    player->name = kDefaultName;
    scheduleUpdate();
    update(0);
}

void SetNameLayer::onEnter() {
    BOLayer::onEnter();
    PopupPanel::purgeCaches();
}

void SetNameLayer::buildBloodButtons(int selectedTag) {
    // A button's picture is fixed when it is made, so a new choice replaces all the buttons
    // instead of changing two. A tag that is not in the table would leave none of them lit.
    bloodMenu_->removeAllChildren();
    for (const BloodButton& b : kBloodButtons) {
        const char* picture = b.tag == selectedTag ? b.selected : b.unselected;
        const int tag = b.tag;
        auto button = PopupPanel::button(picture, [this, tag] { onBloodType(tag); });
        button->setTag(tag);
        button->setPosition(KivStatic::sprs(b.x, b.y));
        bloodMenu_->addItem(button);
    }
}

void SetNameLayer::onNameField() {
    gameManager->playEffect(2);
    const std::string& text = gameManager->inputText;
    eng::logf("SetName:%s", text.c_str());
    // Counts bytes, not letters. The cast is there for %lu, because size_t is not unsigned long on
    // every platform.
    eng::logf("length:%lu", static_cast<unsigned long>(text.size()));
    eng::logf("Name:%s", nameLabel_->text().c_str());
    entry_->begin();
}

void SetNameLayer::typeIntoField(const std::string& text) {
    entry_->begin();
    GameManager::sharedGameManager()->inputText.clear();
    entry_->onTextInserted(text);
    update(0);
}

void SetNameLayer::onBloodType(int tag) {
    std::string type = bloodTypeOfTag(tag);
    // An unknown tag gives an empty type and leaves both the buttons and the player as they were.
    if (type.empty()) return;
    buildBloodButtons(tag);
    player->bloodtype = type;
}

void SetNameLayer::onNext() {
    entry_->end();
    // Without this, text typed since the last frame would not reach player->name.
    update(0);
    menu_->setEnabled(false);
    bloodMenu_->setEnabled(false);
    // Blood-type taps only record the letter; its effect is applied here, after the buttons are
    // disabled, so trying several types first does not add them up.
    player->bloodType();
    eng::Director::instance().replaceScene(SetBirthLayer::scene());
}

void SetNameLayer::update(float dt) {
    (void)dt;
    std::string name = NameEntry::takeInput(gameManager->inputText, kDefaultName);
    nameLabel_->setString(name);
    // While the field is being typed it may be blank for a moment; the name never is.
    player->name = name.empty() ? kDefaultName : name;
}
