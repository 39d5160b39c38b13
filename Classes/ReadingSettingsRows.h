// The reading rows of the settings pop-up: "Text speed" (slow, normal, fast, instant) and
// "Auto speed" (slow, normal, fast), each a row of word buttons with the current one chosen, and
// under them a line saying that the text speed is the captions' (pages always show whole).
// A tap plays the tap effect and keeps the choice in the lasting values at once.
// Depends on ReaderSettings, WordButton, Strings, GameManager, PopupPanel (its text colour) and the engine's menus.
#pragma once

#include <vector>

#include "ReaderSettings.h"
#include "WordButton.h"
#include "eng/Node.h"

class ReadingSettingsRows : public eng::Node {
public:
    static constexpr float kRowHeight = 44;  // points from one row's middle to the next: room for the focus ring
    static constexpr float kNoteHeight = 22;  // points of the line under the rows

    // Rows `width` points wide; the node's origin is the left end of the lower row's middle.
    static eng::RefPtr<ReadingSettingsRows> create(float width);
    explicit ReadingSettingsRows(float width);

    // The button of `speed` in the text-speed row (0) or the auto-speed row (1).
    WordButton* button(int row, ReaderSettings::Speed speed) const;

private:
    struct Choice {
        int row;
        ReaderSettings::Speed speed;
        eng::RefPtr<WordButton> button;
    };
    void choose(int row, ReaderSettings::Speed speed);
    void showChosen();

    std::vector<Choice> choices_;
};
