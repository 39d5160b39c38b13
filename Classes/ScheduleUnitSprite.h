// One day of the planner's calendar: a tappable 40 x 40 grid-unit cell with its day number, the
// tile of its period, a highlight and the icon of the item planned on it, and a pulse that asks
// for a tap. Depends on the engine's MenuItem, Sprite, DigitLabel and actions, and on KivStatic.
#pragma once

#include <string>
#include <type_traits>

#include "eng/DigitLabel.h"
#include "eng/MenuItem.h"
#include "eng/Sprite.h"

class ScheduleUnitSprite : public eng::MenuItem {
public:
    static constexpr int kCellUnits = 40;     // grid units per side
    static constexpr int kPulseActionTag = 7;

    // `color` is the period colour 0..2; `weekdayPlusOne` the weekday (0 Sunday) of the month's
    // first day plus one. The handler is called with the cell when it is tapped.
    template <class T, class Sender>
    static eng::RefPtr<ScheduleUnitSprite> newWithDayColorWeekday(int day, int color, int weekdayPlusOne, T* target,
                                                                  void (T::*handler)(Sender*)) {
        static_assert(std::is_convertible<eng::MenuItem*, Sender*>::value, "the sender must be a menu item");
        Callback callback;
        if (target && handler) callback = [target, handler](eng::MenuItem& item) { (target->*handler)(&item); };
        return newWithDayColorWeekday(day, color, weekdayPlusOne, std::move(callback));
    }
    static eng::RefPtr<ScheduleUnitSprite> newWithDayColorWeekday(int day, int color, int weekdayPlusOne,
                                                                  Callback callback);

    ScheduleUnitSprite(int day, int color, int weekdayPlusOne, Callback callback);

    // Shows the planned item's icon (the whole picture as its frame) in place of the day number.
    void changeSubjectIcon(const std::string& iconPicture);
    // The cell belongs to the period being planned.
    void isTouched();
    // The period's planning ended without (or with) an item: back to the plain or planned look.
    void isCancelTouch();
    void zoomEffect(bool on);

    int day() const { return day_; }
    int periodColor() const { return color_; }
    int weekdayOfFirst() const { return weekdayPlusOne_ - 1; }
    bool isPlanned() const { return planned_; }
    bool isWeekend() const;
    eng::Sprite* tile() const { return tile_.get(); }
    eng::Sprite* highlightTile() const { return highlight_.get(); }
    eng::Sprite* icon() const { return icon_.get(); }
    eng::DigitLabel* dayDigits() const { return digits_.get(); }
    eng::DigitLabel* highlightDigits() const { return highlightDigits_.get(); }

    // Tile, highlighted tile and day digits of a period colour.
    static const char* tilePicture(int color);
    static const char* highlightPicture(int color);
    static const char* digitsPicture(int color);

private:
    int day_;
    int color_;
    int weekdayPlusOne_;
    bool planned_ = false;
    eng::RefPtr<eng::Sprite> tile_;
    eng::RefPtr<eng::Sprite> highlight_;
    eng::RefPtr<eng::Sprite> icon_;
    eng::RefPtr<eng::DigitLabel> digits_;
    eng::RefPtr<eng::DigitLabel> highlightDigits_;
};
