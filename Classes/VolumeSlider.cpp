// The volume row: layout, taps and drags on the bar, and the two step buttons.
// Depends on GameManager (the tap effect), MenuItemSpriteScale, PopupPanel and the engine.
#include "VolumeSlider.h"

#include <algorithm>
#include <cmath>

#include "GameManager.h"
#include "MenuItemSpriteScale.h"
#include "PopupPanel.h"
#include "eng/Director.h"
#include "eng/Sprite.h"

namespace {

// Turns touches on a ten-cell bar, and presses of two step buttons, into a percentage. Both routes
// end in change(), which clamps the request, drops one that equals the present volume, redraws
// through show() and then calls the owner's callback. The layout and percentAt() work from the
// same constants, so the drawn cells and the areas that answer a finger move together. The bar
// hears touches from onEnter() until onExit().
constexpr float kBarLeft = 176;   // points from the row's left edge
constexpr float kCellWidth = 17;
constexpr float kCellGap = 3;
constexpr float kCellHeight = 34;
// Ten cells of 17 + 3 less the gap after the last one: 10 x 20 - 3 = 197 points.
constexpr float kBarWidth = VolumeSlider::kSteps * (kCellWidth + kCellGap) - kCellGap;
constexpr float kGrace = 8;  // points left of the bar that still mean silence
constexpr eng::Color3 kFilled{120, 200, 160};
constexpr eng::Color3 kEmpty{236, 222, 204};

}  // namespace

eng::RefPtr<VolumeSlider> VolumeSlider::create(const std::string& caption, int percent,
                                               std::function<void(int)> onChange) {
    return eng::make<VolumeSlider>(caption, percent, std::move(onChange));
}

// The starting percentage is clamped and shown without calling onChange_, so building the row
// never reports a change.
VolumeSlider::VolumeSlider(const std::string& caption, int percent, std::function<void(int)> onChange)
    : onChange_(std::move(onChange)), percent_(std::clamp(percent, 0, 100)) {
    setContentSize(eng::Size(kWidth, kHeight));
    setAnchorPoint({0.5f, 0.5f});
    const float middle = kHeight / 2;

    auto label = eng::TextLabel::create(caption, "Helvetica-Bold", 26, eng::Size(110, 0), eng::HAlign::Left,
                                        eng::VAlign::Center);
    label->setColor(PopupPanel::kTextColor);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(0, middle);
    addChild(label);

    for (int i = 0; i < kSteps; ++i) {
        auto cell = eng::ColorLayer::create(eng::Color4(kEmpty, 255), eng::Size(kCellWidth, kCellHeight));
        cell->setAnchorPoint({0, 0});
        cell->setPosition(kBarLeft + i * (kCellWidth + kCellGap), middle - kCellHeight / 2);
        addChild(cell);
        cells_.push_back(cell);
    }
    value_ = eng::TextLabel::create("", "Helvetica-Bold", 20);
    value_->setColor({70, 45, 30});
    value_->setPosition(kBarLeft + kBarWidth / 2, middle);
    addChild(value_, 1);

    // The tap is heard after the step, so that the effects row sounds at its new volume.
    auto stepButton = [this](const char* picture, int by) {
        return MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create(picture), eng::Sprite::create(picture),
                                                         nullptr, [this, by](eng::MenuItem&) {
                                                             change(percent_ + by);
                                                             GameManager::sharedGameManager()->playEffect(2);
                                                         });
    };
    // Each press moves by 100 / 10 = 10 from the present value, not to the nearest step: 75
    // becomes 85. change() stops it at 0 and 100; a press there still plays the effect but does
    // not reach onChange_.
    auto down = stepButton("button_volume_down.png", -100 / kSteps);
    down->setPosition(kBarLeft - 42, middle);
    auto up = stepButton("button_volume_up.png", 100 / kSteps);
    up->setPosition(kBarLeft + kBarWidth + 35, middle);
    menu_ = eng::Menu::create({down, up});
    menu_->setPosition(0, 0);
    addChild(menu_);
    // Must come last: show() colours cells_ and writes to value_, which have to exist by then.
    show();
}

VolumeSlider::~VolumeSlider() {
    if (registered_) eng::Director::instance().touchDispatcher().removeHandler(this);
}

void VolumeSlider::onEnter() {
    eng::Node::onEnter();
    eng::Director::instance().touchDispatcher().addHandler(this, this, kTouchPriority, true);
    registered_ = true;
}

void VolumeSlider::onExit() {
    if (registered_) eng::Director::instance().touchDispatcher().removeHandler(this);
    // Cleared so that the destructor does not remove the handler a second time.
    registered_ = false;
    eng::Node::onExit();
}

eng::Vec2 VolumeSlider::stepCenterInWorld(int index) const {
    return convertToWorldSpace({kBarLeft + index * (kCellWidth + kCellGap) + kCellWidth / 2, kHeight / 2});
}

eng::Vec2 VolumeSlider::barLeftEdgeInWorld() const { return convertToWorldSpace({kBarLeft - kGrace / 2, kHeight / 2}); }

int VolumeSlider::percentAt(eng::Vec2 world, bool anywhereAlong) const {
    const eng::Vec2 local = convertToNodeSpace(world);
    // Reaches 8 points left of the bar, 3 past its right end and 17 + 6 = 23 above or below its
    // middle.
    const bool onBar = local.x >= kBarLeft - kGrace && local.x <= kBarLeft + kBarWidth + kCellGap &&
                       std::fabs(local.y - kHeight / 2) <= kCellHeight / 2 + 6;
    if (!onBar && !anywhereAlong) return -1;
    // A finger on a step asks for that step's volume; just left of the first one, for silence.
    const float along = (local.x - kBarLeft) / (kCellWidth + kCellGap);
    // floor() matters left of the bar: at x = 170, along is -0.3, which floors to -1 and gives
    // step 0, while a plain cast would give step 1. At x = 376, along is 10, and the clamp brings
    // step 11 back to 10.
    const int steps = std::clamp(static_cast<int>(std::floor(along)) + 1, 0, kSteps);
    return steps * (100 / kSteps);
}

bool VolumeSlider::onTouchBegan(eng::Touch& touch) {
    if (!isVisible()) return false;
    const int asked = percentAt(touch.location, false);
    if (asked < 0) return false;
    if (change(asked)) GameManager::sharedGameManager()->playEffect(2);
    return true;
}

void VolumeSlider::onTouchMoved(eng::Touch& touch) {
    // A drag may leave the bar and still set the volume, so percentAt() never gives -1 here. The
    // effect sounds once per changed step, not for each movement within a cell.
    if (change(percentAt(touch.location, true))) GameManager::sharedGameManager()->playEffect(2);
}

bool VolumeSlider::change(int percent) {
    percent = std::clamp(percent, 0, 100);
    if (percent == percent_) return false;
    percent_ = percent;
    show();
    // Called after percent_ is stored, so a callback that reads percent() gets the new volume.
    if (onChange_) onChange_(percent_);
    return true;
}

void VolumeSlider::show() {
    // Rounds down to whole cells: 75 lights seven, while the label still says 75%.
    const int lit = percent_ / (100 / kSteps);
    for (int i = 0; i < kSteps; ++i) cells_[i]->setColor(i < lit ? kFilled : kEmpty);
    value_->setString(std::to_string(percent_) + "%");
}
