// The month planner: the month as a calendar, each of its three periods picked, given a category
// and an item (lesson, job or rest), and the plan handed to the execution screen.
// Depends on BOLayer, GameObject, GameManager (monthPlanDict, tables), Player, ClassSprite,
// ScheduleUnitSprite, MaskLayer, MenuItemSpriteScale, TipsLayer and KivStatic.
#pragma once

#include <string>
#include <vector>

#include "BOLayer.h"
#include "GameObject.h"
#include "GuideLayer.h"
#include "MaskLayer.h"
#include "ScheduleUnitSprite.h"
#include "eng/Dictionary.h"
#include "eng/Menu.h"
#include "eng/TextLabel.h"
#include "eng/MenuItem.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"


class ScheduleLayer : public BOLayer, private GameObject {
public:
    enum State { kIdle = 0, kCategoryOpen = 1, kItemsOpen = 2, kLockNotice = 3 };
    enum Category { kLessons = 1, kJobs = 2, kRest = 3 };

    static eng::RefPtr<eng::Scene> scene();

    ScheduleLayer();

    // --- calendar rules ---
    static int getDayCount(int year, int month);
    // 0 Sunday .. 6 Saturday for the first day of the month (the years 2001 to 2099).
    static int weekdayOfFirst(int year, int month);
    // The item keys of a category in display order before sorting.
    static const std::vector<std::string>& categoryKeys(int category);
    // The gold of one day of the item: the reward ID of its base plus its level (minus 1 when
    // unlocked), as a positive amount.
    int getMoneyOfClass(const std::string& key, bool locked) const;

    // Every picture the planner can show, so the asset check can hold the pictures to it.
    static std::vector<std::string> picturesNamed();

    // --- handlers ---
    void selectDay(eng::MenuItem* cell);
    void showSelectMenu();
    void hideSelectMenu(eng::MenuItem* sender = nullptr);
    void selectClass(eng::MenuItem* button);
    void selectSubject(eng::MenuItem* tile);
    void onCloseSelectClass(eng::MenuItem* sender);
    void onCloseClassAlert(eng::MenuItem* sender);
    void onBack(eng::MenuItem* sender);
    void onNext(eng::MenuItem* sender);
    void onBackKey() override;
    void onShown() override;

    // --- for reviews: the plan made or a panel opened through the handlers, as taps would ---
    // `plan` is "1,29,48" (items of periods 0, 1, 2); `panel` "lessons", "jobs", "rest" or
    // "locked" (the jobs with the first locked one tapped).
    void review(const std::string& plan, const std::string& panel);

    // --- for tests and reviews ---
    int state() const { return state_; }
    int period() const { return period_; }
    ScheduleUnitSprite* dayCell(int day) const;
    const std::vector<eng::RefPtr<ScheduleUnitSprite>>& selectedCells() const { return selectedCells_; }
    eng::MenuItem* nextButton() const { return nextButton_.get(); }
    eng::Sprite* board() const { return board_.get(); }
    eng::Node* itemPanel() const { return itemPanel_.get(); }
    eng::Node* categoryPanel() const { return categoryPanel_.get(); }
    // The words beside the month's name that say what to do next.
    eng::TextLabel* hint() const { return hint_.get(); }

private:
    void buildBoard();
    void buildGrid();
    void pulsePeriod(int period, bool on);
    std::vector<ScheduleUnitSprite*> cellsOfPeriod(int period) const;
    eng::RefPtr<MaskLayer> slidingPanel(int startY, eng::RefPtr<eng::Sprite>& panel);
    void slideAway(eng::RefPtr<MaskLayer>& mask, eng::RefPtr<eng::Sprite>& panel, int units);
    void cancelSelectedCells();
    void updateHint();
    // What the first month's guide points at on this screen now.
    GuideLayer::Step guideStep();

    int state_ = kIdle;
    int period_ = 0;
    eng::Dictionary classTable_;   // "Class.plist"
    std::vector<eng::RefPtr<ScheduleUnitSprite>> cells_;          // day order
    std::vector<eng::RefPtr<ScheduleUnitSprite>> selectedCells_;  // the period being planned
    eng::RefPtr<eng::Sprite> board_;
    eng::RefPtr<eng::Menu> buttonMenu_;
    eng::RefPtr<eng::MenuItem> nextButton_;
    bool nextEnabled_ = false;     // the confirm button has replaced the disabled one
    eng::RefPtr<MaskLayer> categoryMask_;
    eng::RefPtr<eng::Sprite> categoryPanel_;
    eng::RefPtr<MaskLayer> itemMask_;
    eng::RefPtr<eng::Sprite> itemPanel_;
    eng::RefPtr<MaskLayer> noticeMask_;
    eng::RefPtr<eng::TextLabel> hint_;
};
