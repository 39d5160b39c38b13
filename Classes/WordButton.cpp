// Word buttons: a pill scaled to the button, the words centred on it.
// Depends on EventLayer's text fitting and the engine.
#include "WordButton.h"

#include "EventLayer.h"

namespace {
// Builds a menu button from two pill pictures laid one over the other and a label fitted inside
// them. The constructor creates both plates, and setChosen() shows one and hides the other, so
// exactly one is visible. Pressing changes the scale of the whole button, plates and words
// together.
const char kFont[] = "Helvetica-Bold";
constexpr eng::Color3 kWordsColour(70, 41, 41);
constexpr float kPadding = 8;  // points of pill left and right of the words
constexpr float kSmallestFont = 10;
}  // namespace

eng::RefPtr<WordButton> WordButton::create(const std::string& words, eng::Size size, float fontSize,
                                           std::function<void()> handler) {
    return eng::make<WordButton>(words, size, fontSize, std::move(handler));
}

WordButton::WordButton(const std::string& words, eng::Size size, float fontSize, std::function<void()> handler)
    : eng::MenuItem([handler](eng::MenuItem&) {
          // An empty handler is allowed: the button can still be pressed but does nothing.
          if (handler) handler();
      }) {
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    plate_ = plate(kPlate, size);
    addChild(plate_, 0);
    chosenPlate_ = plate(kChosenPlate, size);
    chosenPlate_->setVisible(false);
    addChild(chosenPlate_, 0);
    // A button 200 points wide leaves 200 - 2 x 8 = 184 for the words.
    const eng::Size box(size.width - 2 * kPadding, size.height);
    const float fitted =
        EventLayer::fittedFontSizeIn(words, kFont, eng::Size(box.width, box.height * 0.8f), fontSize, kSmallestFont);
    label_ = eng::TextLabel::create(words, kFont, fitted, box, eng::HAlign::Center, eng::VAlign::Center);
    label_->setColor(kWordsColour);
    label_->setAnchorPoint({0.5f, 0.5f});
    label_->setPosition(size.width / 2, size.height / 2);
    addChild(label_, 1);
}

eng::RefPtr<eng::Sprite> WordButton::plate(const char* picture, eng::Size size) {
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(picture);
    const eng::Size own = sprite->contentSize();
    // Guards the divisions below against a picture without size. Width and height scale
    // separately, so the pill stretches to fit.
    if (own.width > 0 && own.height > 0) {
        sprite->setScaleX(size.width / own.width);
        sprite->setScaleY(size.height / own.height);
    }
    sprite->setPosition(size.width / 2, size.height / 2);
    return sprite;
}

void WordButton::setChosen(bool chosen) {
    chosen_ = chosen;
    chosenPlate_->setVisible(chosen);
    plate_->setVisible(!chosen);
}

void WordButton::select() {
    eng::MenuItem::select();
    // Scales about the centre anchor set in the constructor, so the button shrinks in place.
    setScale(0.94f);  // pressed in under the finger
}

void WordButton::unselect() {
    eng::MenuItem::unselect();
    setScale(1.0f);
}
