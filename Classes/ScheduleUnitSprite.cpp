// The planner's day cell: five pictures stacked at its centre, shown and hidden as the period is
// picked, planned or left. Depends on KivStatic and the engine's sprites, digits and actions.
#include "ScheduleUnitSprite.h"

#include "KivStatic.h"
#include "eng/Actions.h"

namespace {
constexpr int kDigitCellWidth = 12;   // grid units
constexpr int kDigitCellHeight = 20;
const char* const kWeekendDigits = "number_planb.png";
const char* const kHighlightDigits = "number_planf.png";

// Digits are cut from the strip at a cell size given in grid units, so both sides are multiplied
// by r to match the scaled picture. The strip's first glyph is '0'.
eng::RefPtr<eng::DigitLabel> dayLabel(int day, const char* strip) {
    const float r = static_cast<float>(KivStatic::r());
    return eng::DigitLabel::create(std::to_string(day), strip, kDigitCellWidth * r, kDigitCellHeight * r, '0');
}
}  // namespace

const char* ScheduleUnitSprite::tilePicture(int color) {
    static const char* const names[] = {"plantilea1.png", "plantileb1.png", "plantilec1.png"};
    // Out-of-range colours are clamped rather than read past the array: -1 gives the first picture
    // and 5 the last.
    return names[color < 0 ? 0 : color > 2 ? 2 : color];
}

const char* ScheduleUnitSprite::highlightPicture(int color) {
    static const char* const names[] = {"plantilea2.png", "plantileb2.png", "plantilec2.png"};
    return names[color < 0 ? 0 : color > 2 ? 2 : color];
}

const char* ScheduleUnitSprite::digitsPicture(int color) {
    static const char* const names[] = {"number_planc.png", "number_pland.png", "number_plane.png"};
    return names[color < 0 ? 0 : color > 2 ? 2 : color];
}

eng::RefPtr<ScheduleUnitSprite> ScheduleUnitSprite::newWithDayColorWeekday(int day, int color, int weekdayPlusOne,
                                                                           Callback callback) {
    return eng::make<ScheduleUnitSprite>(day, color, weekdayPlusOne, std::move(callback));
}

ScheduleUnitSprite::ScheduleUnitSprite(int day, int color, int weekdayPlusOne, Callback callback)
    : eng::MenuItem(std::move(callback)), day_(day), color_(color), weekdayPlusOne_(weekdayPlusOne) {
    const float r = static_cast<float>(KivStatic::r());
    setContentSize(eng::Size(kCellUnits * r, kCellUnits * r));
    // The tag is the zero-based day, so day 1 carries tag 0.
    setTag(day - 1);
    const eng::Vec2 centre = KivStatic::sprs(kCellUnits / 2, kCellUnits / 2);

    tile_ = eng::Sprite::create(tilePicture(color));
    highlight_ = eng::Sprite::create(highlightPicture(color));
    highlight_->setVisible(false);
    icon_ = eng::Sprite::create();
    icon_->setVisible(false);
    // Weekend digits win over the period colour. isWeekend() reads only the day and weekday
    // fields, which the initialiser list has already set.
    digits_ = dayLabel(day, isWeekend() ? kWeekendDigits : digitsPicture(color));
    highlightDigits_ = dayLabel(day, kHighlightDigits);
    highlightDigits_->setVisible(false);

    // The list order is the stacking order, from the tile at 0 to the highlighted digits at 4. The
    // icon must stay above the highlight, because a planned cell may keep its highlight switched
    // on underneath.
    int z = 0;
    for (eng::Node* node : {static_cast<eng::Node*>(tile_.get()), static_cast<eng::Node*>(highlight_.get()),
                            static_cast<eng::Node*>(icon_.get()), static_cast<eng::Node*>(digits_.get()),
                            static_cast<eng::Node*>(highlightDigits_.get())}) {
        node->setPosition(centre);
        addChild(eng::RefPtr<eng::Node>(node), z++);
    }
}

bool ScheduleUnitSprite::isWeekend() const {
    // Counts on from the weekday of the 1st. With weekdayPlusOne 4 the month starts on weekday 3,
    // so day 4 gives (3 + 4 - 1) % 7 = 6, a Saturday.
    int weekday = (weekdayOfFirst() + day_ - 1) % 7;
    return weekday == 0 || weekday == 6;
}

void ScheduleUnitSprite::changeSubjectIcon(const std::string& iconPicture) {
    // The highlight is left as it is, so a cell planned while touched keeps it behind the icon.
    icon_->setPicture(iconPicture);
    icon_->setVisible(true);
    digits_->setVisible(false);
    highlightDigits_->setVisible(false);
    planned_ = true;
}

void ScheduleUnitSprite::isTouched() {
    // On a planned cell, hiding the icon uncovers the highlight kept from planning; a cell without
    // a visible icon needs it switched on.
    if (icon_->isVisible()) {
        icon_->setVisible(false);
    } else {
        highlight_->setVisible(true);
    }
    highlightDigits_->setVisible(true);
}

void ScheduleUnitSprite::isCancelTouch() {
    // Tests planned_ and not the icon's visibility, since isTouched() has hidden the icon by now.
    if (planned_) {
        icon_->setVisible(true);
    } else {
        highlight_->setVisible(false);
    }
    highlightDigits_->setVisible(false);
}

void ScheduleUnitSprite::zoomEffect(bool on) {
    if (!on) {
        stopAllActions();
        // Stopping can catch the pulse between 1.0 and 1.1, so the scale is reset by hand.
        setScale(1.0f);
        return;
    }
    // Ends a pulse already running, so repeated calls don't stack two on one cell.
    stopActionByTag(kPulseActionTag);
    auto pulse = eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(0.3, 1.1f), eng::ScaleTo::create(0.2, 1.0f)}));
    pulse->setTag(kPulseActionTag);
    runAction(pulse);
}
