// The execution of a planned month: one day every 0.4 s with its gold, the opening and closing
// of each period with their events and level-ups, shortages of money, triggered and birthday
// events, the outing and the vacation, and the month summary that leads to the next month.
// Depends on BOLayer, GameObject, GameManager (monthPlanDict, tables, events, routing), Player,
// EventLayer, MaskLayer, MenuItemSpriteScale, KivStatic and the engine's nodes and actions.
// The rules are in ExecuteLayer.cpp, the displays and the month summary in ExecuteLayerDisplays.cpp.
#pragma once

#include <string>
#include <vector>

#include "BOLayer.h"
#include "GameObject.h"
#include "MaskLayer.h"
#include "eng/DigitLabel.h"
#include "eng/Dictionary.h"
#include "eng/Menu.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"


class ExecuteLayer : public BOLayer, private GameObject {
public:
    static constexpr float kDaySeconds = 0.4f;
    static constexpr int kOutingActivity = 207;
    static constexpr int kVacationActivity = 332;
    static constexpr int kIdleActivity = 100;     // the filler of a period short of money
    static constexpr int kVacationCost = 1500;  // when the vacation's row names no price
    static constexpr const char* kIdleKey = "99";
    static constexpr const char* kFillerKey = "48";  // planned in place of a missing period
    static constexpr const char* kShortfallsKey = "shortfalls";  // helpDict: periods that went unpaid

    static eng::RefPtr<eng::Scene> scene();
    // Fills the month plan from "1,29,48" (item keys of periods 0, 1 and 2); empty parts stay out.
    static void planFromText(const std::string& text);

    ExecuteLayer();

    // --- rules without a screen ---
    static int getMonthDayCout(int year, int month);
    // 0, 1 or 2 for the day of the month.
    static int periodOfDay(int day) { return day <= 10 ? 0 : day <= 20 ? 1 : 2; }
    static int getLackOfMoneyEventNum(int activity);
    static int getAnimationNum(int activity);
    // The subject number of an item key for the trigger conditions, 0 for keys without one.
    static int subjectNumber(const std::string& key);
    // The holiday event of a vacation in that month; `odd` is the low bit of a random draw.
    static int holidayEvent(int year, int month, bool odd);
    // The scenery picture of an item key, "" for keys without one.
    static std::string backgroundOf(const std::string& key);
    // The level after a period whose count is a multiple of ten, by its activity.
    static int raisedLevel(int level, int activity);

    // Every picture the screen can show with the activities of `classTable` ("Class.plist"), so
    // the asset check can hold the pictures to it. Animations are checked by their frames lists.
    static std::vector<std::string> picturesNamed(const eng::Dictionary& classTable);

    // --- the days ---
    void update(float dt) override;
    void passDate();
    bool checkMoneyEnough(int activity);
    void changeMoney(int activity);
    void changeData(int activity);
    // The changes of a period shared among activities: (activity, share of its row) pairs.
    void applyPeriodChanges(const std::vector<std::pair<int, double>>& shares);
    void attDismiss();
    void addEventWithPlist(const std::string& table);
    // The opening of a period after the item's first: a scene of "ActivityScenes.plist" for her
    // age group and level, or the item's "DailyEvent" when the table has none.
    void startLaterOpening(int periodsDone);
    // The closing of a period from "ClosingScenes.plist" by the same rule; false when the table has
    // none for her, and the item's "EndEvent" closes it.
    bool startClosing(int periodsDone);
    void checkDynamicEvent();
    void runDynamicEventWithArray(std::vector<std::string>& events);
    void goToHolidays();
    void onEventFin(eng::Layer* eventLayer) override;
    void onShown() override;

    // --- displays (ExecuteLayerDisplays.cpp) ---
    void updateDate();
    void updateMoney();
    void showPeriodBackground(const std::string& key);
    void showBackground(const std::string& picture);
    void showPeriodTitle(int activity, int animation);
    void runAnimationWithNum(int number);
    void addAttChangeInfo();
    void runAttNum(eng::Node* button);
    void monthState();
    void onCloseMonthState(eng::MenuItem* sender);
    // The frames of one pass of animation `number` (the odd draw picks the variant frame).
    static std::vector<std::string> animationFrames(int number, bool odd);

    // --- state, for tests and reviews ---
    const std::string& currentKey() const { return currentKey_; }
    int currentActivity() const { return currentActivity_; }
    bool isShortOfMoney() const { return shortOfMoney_; }
    bool isPassingDays() const { return passing_; }
    const std::vector<std::string>& pendingEvents() const { return pendingEvents_; }
    const eng::Dictionary& periodChanges() const { return periodChanges_; }
    eng::Sprite* background() const { return background_.get(); }
    eng::Sprite* periodTitle() const { return title_.get(); }
    eng::Sprite* animationSprite() const { return animation_.get(); }
    eng::Menu* changeMenu() const { return changeMenu_.get(); }
    eng::Node* monthSummary() const { return summaryMask_.get(); }
    eng::DigitLabel* dayLabel() const { return dayLabel_.get(); }
    eng::DigitLabel* goldLabel() const { return goldLabel_.get(); }

private:
    void buildHeader();
    void startDays(float timer);
    void stopDays();
    void setProgress(const std::string& key, int level, int periodsDone);
    // Starts the item's scene of `table` for her age group and level in turn, never the one kept
    // under `lastPrefix` + item; false when the table has none for her.
    bool startPooledScene(const char* table, const char* lastPrefix, const char* role, int periodsDone);
    int activityOf(const std::string& key, int level) const;
    int dayGoldOf(int activity);
    int vacationCost();
    void startOverlayEvent(int eventID);
    void runOutOfMoney();  // the purse cannot pay this day: the rest of the period goes idle
    void noteShortfall();
    void outingOrVacation(int d, int monthDays);
    void toTownMap();
    void removePeriodDisplays();
    eng::RefPtr<eng::Node> changeRow(const std::string& key, long long value, bool small);

    std::string currentKey_;
    int currentActivity_ = 0;
    bool shortOfMoney_ = false;
    int paidDays_ = 0;                        // days of the current period paid so far
    std::string paidKey_;                     // the item of a period that ran out of money midway
    int paidActivity_ = 0;
    float dayTimer_ = kDaySeconds;
    bool passing_ = false;                    // the per-frame update runs
    std::vector<std::string> pendingEvents_;
    eng::Dictionary periodChanges_;
    eng::Dictionary classTable_;              // "Class.plist"
    eng::Dictionary attributeNames_;          // "AttributeName.plist"

    eng::RefPtr<eng::Sprite> dateBoard_;
    eng::RefPtr<eng::DigitLabel> dayLabel_;
    eng::RefPtr<eng::DigitLabel> goldLabel_;
    eng::RefPtr<eng::Sprite> background_;
    eng::RefPtr<eng::Sprite> title_;
    eng::RefPtr<eng::Sprite> animation_;
    eng::RefPtr<eng::Menu> changeMenu_;
    eng::RefPtr<MaskLayer> summaryMask_;
};
