// The two reading rows of the settings pop-up.
#include "ReadingSettingsRows.h"

#include "GameManager.h"
#include "PopupPanel.h"
#include "Strings.h"
#include "eng/Menu.h"
#include "eng/TextLabel.h"

namespace {

// The buttons share what this leaves of the row, so a wider label narrows all of them.
constexpr float kLabelWidth = 108;  // points for "Text speed" / "Auto speed"
constexpr float kGap = 4;
constexpr float kButtonHeight = 32;
constexpr float kNoteGap = 14;  // clear of the keyboard's focus ring around the row above

// These are keys into Strings for the button captions, separate from the words ReaderSettings
// stores, so a caption can change without touching saved settings.
const char* speedKey(ReaderSettings::Speed speed) {
    switch (speed) {
        case ReaderSettings::Speed::Slow: return "speed.slow";
        case ReaderSettings::Speed::Normal: return "speed.normal";
        case ReaderSettings::Speed::Fast: return "speed.fast";
        case ReaderSettings::Speed::Instant: return "speed.instant";
    }
    return "speed.normal";
}

}  // namespace

eng::RefPtr<ReadingSettingsRows> ReadingSettingsRows::create(float width) {
    return eng::make<ReadingSettingsRows>(width);
}

ReadingSettingsRows::ReadingSettingsRows(float width) {
    using S = ReaderSettings::Speed;
    // The four gaps are one after the label and three between buttons. At width 324 a button is
    // (324 - 108 - 16) / 4 = 50 wide, with middles at 137, 191, 245 and 299, so the last one ends
    // exactly at 324. The width must exceed 124 for the buttons to have any size.
    const float buttonWidth = (width - kLabelWidth - 4 * kGap) / 4;
    std::vector<eng::RefPtr<eng::MenuItem>> items;
    const char* titles[] = {"settings.textSpeed", "settings.autoSpeed"};
    for (int row = 0; row < 2; ++row) {
        // Row 0, the text speed, is the upper one; row 1 lies on the node's origin.
        const float y = row == 0 ? kRowHeight : 0;
        auto title =
            eng::TextLabel::create(Strings::get(titles[row]), "Helvetica-Bold", 17,
                                   eng::Size(kLabelWidth, kButtonHeight), eng::HAlign::Left, eng::VAlign::Center);
        title->setColor(PopupPanel::kTextColor);
        title->setAnchorPoint({0, 0.5f});
        title->setPosition(0, y);
        addChild(title);
        // The auto row leaves out Instant, which autoSpeed never returns. Its three buttons keep
        // the width of a quarter row, so they line up under the first three above and the fourth
        // place stays empty.
        const std::vector<S> speeds = row == 0 ? std::vector<S>{S::Slow, S::Normal, S::Fast, S::Instant}
                                               : std::vector<S>{S::Slow, S::Normal, S::Fast};
        float x = kLabelWidth + kGap + buttonWidth / 2;
        for (S speed : speeds) {
            // The callback takes `row` and `speed` by value because the loop variables are gone by
            // the time of a tap. It holds a plain `this`, since this node already owns the button
            // through choices_.
            auto button = WordButton::create(Strings::get(speedKey(speed)), eng::Size(buttonWidth, kButtonHeight), 16,
                                             [this, row, speed] { choose(row, speed); });
            button->setPosition(x, y);
            x += buttonWidth + kGap;
            items.push_back(button);
            // The same button goes into both lists: the menu gets it to handle taps, and choices_
            // lets showChosen and button() find it by row and speed.
            choices_.push_back({row, speed, button});
        }
    }
    // Pages show whole at every speed: the row says what it sets, so it promises no typing pages.
    auto note = eng::TextLabel::create(Strings::get("settings.textSpeedNote"), "Helvetica", 14,
                                       eng::Size(width, kNoteHeight), eng::HAlign::Left, eng::VAlign::Center);
    note->setColor(PopupPanel::kTextColor);
    note->setAnchorPoint({0, 0.5f});
    // The note's middle is at -16 - 14 - 11 = -41, so its top edge at -30 leaves kNoteGap below
    // the lower buttons, which end at -16.
    note->setPosition(0, -kButtonHeight / 2 - kNoteGap - kNoteHeight / 2);
    addChild(note);
    auto menu = eng::Menu::create(items);
    menu->setPosition(0, 0);
    addChild(menu);
    // Needs choices_ filled, so it comes after the loop.
    showChosen();
}

// Null for a pair without a button, such as row 1 with Instant. The pointer is borrowed; choices_
// keeps the button alive.
WordButton* ReadingSettingsRows::button(int row, ReaderSettings::Speed speed) const {
    for (const Choice& c : choices_) {
        if (c.row == row && c.speed == speed) return c.button.get();
    }
    return nullptr;
}

void ReadingSettingsRows::choose(int row, ReaderSettings::Speed speed) {
    GameManager::sharedGameManager()->playEffect(2);
    if (row == 0) {
        ReaderSettings::setTextSpeed(speed);
    } else {
        ReaderSettings::setAutoSpeed(speed);
    }
    // The highlight is read back from the settings rather than taken from `speed`, so it shows
    // what was really kept.
    showChosen();
}

void ReadingSettingsRows::showChosen() {
    const ReaderSettings::Speed text = ReaderSettings::textSpeed();
    const ReaderSettings::Speed autoSpeed = ReaderSettings::autoSpeed();
    // Each button is set, not just the new one, which clears the earlier choice in its row.
    for (const Choice& c : choices_) c.button->setChosen(c.speed == (c.row == 0 ? text : autoSpeed));
}
