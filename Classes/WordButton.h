// A small button that says what it does in words, drawn by the game over a plain pill, so that
// its text follows the language: the event's reading buttons and the reading choices of the
// settings pop-up use it. A chosen button wears the pill of a choice taken.
// Depends on the engine's MenuItem, Sprite and TextLabel.
#pragma once

#include <functional>
#include <string>

#include "eng/MenuItem.h"
#include "eng/Sprite.h"
#include "eng/TextLabel.h"

class WordButton : public eng::MenuItem {
public:
    static constexpr const char* kPlate = "button_name1.png";
    static constexpr const char* kChosenPlate = "button_name2.png";

    // `size` in points; the words shrink to fit it.
    static eng::RefPtr<WordButton> create(const std::string& words, eng::Size size, float fontSize,
                                          std::function<void()> handler);
    WordButton(const std::string& words, eng::Size size, float fontSize, std::function<void()> handler);

    void setChosen(bool chosen);
    bool isChosen() const { return chosen_; }
    eng::TextLabel* label() const { return label_.get(); }

    void select() override;
    void unselect() override;

private:
    static eng::RefPtr<eng::Sprite> plate(const char* picture, eng::Size size);

    eng::RefPtr<eng::Sprite> plate_;
    eng::RefPtr<eng::Sprite> chosenPlate_;
    eng::RefPtr<eng::TextLabel> label_;
    bool chosen_ = false;
};
