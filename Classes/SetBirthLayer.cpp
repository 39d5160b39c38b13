// The birthday screen.
// Depends on GameManager, Player, KivStatic, PopupPanel, SetupFrame, SetNameLayer, SetCallLayer
// and the engine's toggles, sprites and digit labels.
#include "SetBirthLayer.h"

#include <string>

#include "GameManager.h"
#include "KivStatic.h"
#include "Player.h"
#include "PopupPanel.h"
#include "SetCallLayer.h"
#include "SetNameLayer.h"
#include "SetupFrame.h"
#include "eng/DigitLabel.h"
#include "eng/Director.h"
#include "eng/MenuItemSprite.h"
#include "eng/Sprite.h"

namespace {

// Builds the birthday step of the new-game setup and stores each choice in the player as it is
// made. The constructor lays out the months and January's days and stores 1 January, so confirming
// without a tap still leaves a date. A month tap goes to onMonth, which rebuilds the day toggles
// and returns to day 1; a day tap goes to onDay. Both leave one toggle lit through showSelected.
// Back and confirm each replace the scene, and confirm first updates the star sign.
constexpr float kDayNumberScale = 0.68292683f;

// One state of a date toggle: the tile with its number drawn in the state's digits.
eng::RefPtr<eng::MenuItemSprite> dateState(const char* tile, const char* digits, int number, eng::Vec2 numberAt,
                                           float numberScale) {
    const float r = static_cast<float>(KivStatic::r());
    // Called twice below, so that the normal and the pressed image are separate nodes, each with
    // its own label.
    auto make = [&] {
        auto sprite = eng::Sprite::create(tile);
        auto label = eng::DigitLabel::create(std::to_string(number), digits, 12 * r, 20 * r, '0');
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(numberAt);
        label->setScale(numberScale);
        sprite->addChild(label);
        return sprite;
    };
    return eng::MenuItemSprite::create(make(), make());
}

}  // namespace

eng::RefPtr<eng::Scene> SetBirthLayer::scene() {
    auto scene = eng::Scene::create();
    scene->addChild(eng::make<SetBirthLayer>());
    return scene;
}

// With kYearOfDays, 1111 % 4 is 3, so February has 28 days on this screen. A month outside 1 to 12
// would give 31, but onMonth turns such values away before asking.
int SetBirthLayer::getDayCount(int year, int month) {
    switch (month) {
        case 2: return (year % 4 != 0 || year % 100 == 0) ? 28 : 29;
        case 4:
        case 6:
        case 9:
        case 11: return 30;
        default: return 31;
    }
}

SetBirthLayer::SetBirthLayer() {
    // Fills panel_ and menu_, which the code below adds to, so it has to come first.
    panel_ = SetupFrame::build(this, menu_);
    auto top = eng::Sprite::create("birthday01.png");
    top->setPosition(KivStatic::sprs(143, 328));
    panel_->addChild(top);
    auto bottom = eng::Sprite::create("birthday02.png");
    bottom->setPosition(KivStatic::sprs(143, 150));
    panel_->addChild(bottom);

    // These two buttons are the planner's, drawn a little wider than the 114 grid units between
    // them here: shown at 0.9 they stand apart.
    auto back = PopupPanel::button("button_plan_cancel.png", [this] { onBack(); });
    back->setPosition(KivStatic::sprs(89, 31));
    auto confirm = PopupPanel::button("button_plan_cofirm.png", [this] { onConfirm(); });
    confirm->setPosition(KivStatic::sprs(203, 31));
    for (MenuItemSpriteScale* button : {back.get(), confirm.get()}) {
        button->setNormalScale(0.9f);
        button->setPressedScale(0.9f * MenuItemSpriteScale::kDefaultPressedScale);
        button->setScale(0.9f);
    }
    menu_->addItem(back);
    menu_->addItem(confirm);

    monthMenu_ = eng::Menu::create();
    monthMenu_->setPosition(0, 0);
    panel_->addChild(monthMenu_, 3);
    for (int i = 0; i < 12; ++i) {
        const int month = i + 1;
        auto toggle = eng::MenuItemToggle::create(
            {dateState("month_notouch.png", "number_planc.png", month, KivStatic::sprs(20, 20), 1.0f),
             dateState("month_touch.png", "number_planf.png", month, KivStatic::sprs(20, 20), 1.0f)},
            [this, month](eng::MenuItem&) {
                gameManager->playEffect(2);
                onMonth(month);
            });
        toggle->setTag(kMonthTagBase + month);
        // Six to a row: month 8 has i = 7, column 1 of row 1, so x = 53 + 37 = 90 and y = 338 - 42
        // = 296.
        toggle->setPosition(KivStatic::sprs(53 + 37 * (i % 6), 338 - 42 * (i / 6)));
        monthMenu_->addItem(toggle);
        months_.push_back(toggle);
    }
    dayMenu_ = eng::Menu::create();
    dayMenu_->setPosition(0, 0);
    panel_->addChild(dayMenu_, 3);
    // 31 is January's count and has to agree with the month stored below.
    buildDays(31);
    showSelected(months_, 0);
    player->birth_months = 1;
    player->birth_days = 1;
}

void SetBirthLayer::onEnter() {
    BOLayer::onEnter();
    PopupPanel::purgeCaches();
}

void SetBirthLayer::showSelected(const std::vector<eng::RefPtr<eng::MenuItemToggle>>& toggles, size_t index) {
    // Sets every toggle, not just the new one: a tapped toggle has already flipped itself, so
    // tapping the chosen one again would otherwise turn it off.
    for (size_t k = 0; k < toggles.size(); ++k) toggles[k]->setSelectedIndex(k == index ? 1 : 0);
}

void SetBirthLayer::buildDays(int count) {
    dayMenu_->removeAllChildren();
    // Emptied together with the menu, because dayCount() is this list's size and showSelected
    // finds a day at index day - 1.
    days_.clear();
    for (int i = 0; i < count; ++i) {
        const int day = i + 1;
        auto toggle = eng::MenuItemToggle::create(
            {dateState("day_notouch.png", "number_plane.png", day, KivStatic::sprs(15, 14), kDayNumberScale),
             dateState("day_touch.png", "number_planf.png", day, KivStatic::sprs(15, 14), kDayNumberScale)},
            [this, day](eng::MenuItem&) {
                gameManager->playEffect(2);
                onDay(day);
            });
        toggle->setTag(kDayTagBase + day);
        // Seven to a row, starting in the first column: day 31 has i = 30, column 2 of row 4, so x
        // = 55 + 62 = 117 and y = 215 - 132 = 83.
        toggle->setPosition(KivStatic::sprs(55 + 31 * (i % 7), 215 - 33 * (i / 7)));
        dayMenu_->addItem(toggle);
        days_.push_back(toggle);
    }
    showSelected(days_, 0);
}

void SetBirthLayer::onMonth(int month) {
    if (month < 1 || month > 12) return;
    showSelected(months_, static_cast<size_t>(month - 1));
    player->birth_months = month;
    buildDays(getDayCount(kYearOfDays, month));
    // Matches the day buildDays has just lit. Keeping the old day could leave a date such as 31
    // April.
    player->birth_days = 1;
}

void SetBirthLayer::onDay(int day) {
    // The limit follows the month now shown: 30 is accepted in April and ignored in February.
    if (day < 1 || day > dayCount()) return;
    showSelected(days_, static_cast<size_t>(day - 1));
    player->birth_days = day;
}

void SetBirthLayer::onBack() {
    menu_->setEnabled(false);
    eng::Director::instance().replaceScene(SetNameLayer::scene());
}

void SetBirthLayer::onConfirm() {
    menu_->setEnabled(false);
    // The star sign was set for the new game's birthday; it follows the one chosen here.
    player->setConstellation();
    eng::Director::instance().replaceScene(SetCallLayer::scene());
}
