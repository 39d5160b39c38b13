// The second new-game screen: her birthday, a month of twelve and a day of that month
// (February always 28 days). Depends on BOLayer, GameObject, Player, SetupFrame, SetNameLayer,
// SetCallLayer and the engine's toggles and digit labels.
#pragma once

#include <vector>

#include "BOLayer.h"
#include "GameObject.h"
#include "eng/Menu.h"
#include "eng/MenuItemToggle.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"

class SetBirthLayer : public BOLayer, private GameObject {
public:
    static constexpr int kMonthTagBase = 200;  // month m has tag 200 + m
    static constexpr int kDayTagBase = 300;    // day d has tag 300 + d
    static constexpr int kYearOfDays = 1111;   // the year the day count is taken for

    static eng::RefPtr<eng::Scene> scene();
    SetBirthLayer();

    // 28 or 29 for February (a leap year is a multiple of 4 that is not one of 100), 30 for
    // April, June, September and November, 31 for the others.
    static int getDayCount(int year, int month);

    void onMonth(int month);
    void onDay(int day);
    void onBack();
    void onConfirm();

    int dayCount() const { return static_cast<int>(days_.size()); }

    void onEnter() override;

private:
    void buildDays(int count);
    static void showSelected(const std::vector<eng::RefPtr<eng::MenuItemToggle>>& toggles, size_t index);

    eng::RefPtr<eng::Sprite> panel_;
    eng::RefPtr<eng::Menu> menu_;      // close, back and confirm
    eng::RefPtr<eng::Menu> monthMenu_;
    eng::RefPtr<eng::Menu> dayMenu_;
    std::vector<eng::RefPtr<eng::MenuItemToggle>> months_;
    std::vector<eng::RefPtr<eng::MenuItemToggle>> days_;
};
