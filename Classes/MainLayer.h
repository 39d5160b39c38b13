// The home screen, where every month starts: date, gold and the breathing daughter, the doors to
// the other screens, and the home's own rules (the monthly talk, the daily gift, illness and the
// hospital, the holiday pop-ups, the review request, the rewarded video, the "main" events).
// The screen is built in MainLayer.cpp; the home's own rules are in MainLayerRules.cpp.
// Depends on BOLayer, GameObject, GameManager, Player, PlayerSprite, EventLayer, the widgets and
// the host bridge; screens of other parts are reached through SceneRegistry only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BOLayer.h"
#include "GameManager.h"
#include "GameObject.h"
#include "GuideLayer.h"
#include "MenuItemSpriteScale.h"
#include "eng/DigitLabel.h"
#include "eng/Menu.h"
#include "eng/MenuItemToggle.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"

class MaskLayer;
class PlayerSprite;
class SettingLayer;

class MainLayer : public BOLayer, private GameObject {
public:
    // Stored settings of the daily gift and the review request (outside the save slots).
    static constexpr const char* kLastTimeKey = "Yelna_lastTime";
    static constexpr int kTagShoeLedge = 7301;  // the ledge in front of her feet, under the bottom row
    static constexpr const char* kGameTimeKey = "Yelna_GameTime";
    static constexpr const char* kReviewsKey = "reviews";
    static constexpr const char* kVideoEndNotification = "showTVAdsEnd";
    static constexpr int kTalkTag = 1;          // the talk button in the upper-left menu
    static constexpr int kReviewGold = 8888;

    static eng::RefPtr<eng::Scene> scene();
    static eng::RefPtr<MainLayer> create();

    MainLayer();
    ~MainLayer() override;
    bool init();

    // --- doors ---
    void onState(eng::MenuItem* sender);
    void onClothes(eng::MenuItem* sender);
    void onSchedule(eng::MenuItem* sender);
    void onStore(eng::MenuItem* sender);
    void onSetting(eng::MenuItem* sender);
    void onHome(eng::MenuItem* sender);
    void onSound(eng::MenuItem* sender);
    void onSave(eng::MenuItem* sender);
    // The settings pop-up of the title over the home: volumes, fullscreen and reading speeds.
    void onOptions(eng::MenuItem* sender);
    SettingLayer* settingsPopup() const;
    void onTask(eng::MenuItem* sender);

    // --- the home's rules ---
    void onTalk(eng::MenuItem* sender);
    void talkWithSender(eng::MenuItem* sender);
    void onGift(eng::MenuItem* sender);
    void onHospital(eng::MenuItem* sender);
    void onReviews(eng::MenuItem* sender);
    void onFreeGold(eng::MenuItem* sender);
    void dismissHolidayBg(eng::MenuItem* sender);
    void showTVAdsEnd();
    void onEventFin(eng::Layer* eventLayer) override;

    // --- building ---
    void addTop();
    void addBelow();
    // The ledge reaches up to the middle of the bottom row, whose Plan button is given.
    void keepShoesBehindTheButtons(const eng::Node& plan);
    void addTalkMenu();
    void addTaskButton();
    void addFreeGoldButton();
    void checkGameTimes();
    void checkIll();
    int getHospitalMoney() const;
    void goToHospital();
    void popHolidayAnimationWithString(const std::string& picture);
    void bottomMenuMoveIn();
    void bottomMenuMoveOut();
    void updateGold();

    // Gold of the gift for the day in the run (0..6); 0 for any other day.
    static int giftGold(int dayInRun);
    // The events a talk option (tag 1..3) chooses from, by "sin" and age group.
    static std::vector<int> talkTopics(int tag, int sin, int ageGroup);
    static bool isTalkEvent(int eventID);
    // The talk of a tap: `draw` (a 32-bit random number) picks among `topics` without `lastTalk`,
    // so no talk plays twice running; 0 for an empty list.
    static int chooseTalk(std::vector<int> topics, int lastTalk, uint32_t draw);

    PlayerSprite* figure() const { return figure_.get(); }

    // --- engine hooks ---
    void onShown() override;
    void onBackKey() override;
    void cleanup() override;

private:
    // The rules of an appearance that come after the daily gift.
    void appearanceChecks();
    // Switches through the loading screen when the target's screen exists; otherwise logs, as
    // the routing table does, and the home stays up with `menu` enabled again.
    void goThroughLoading(TargetScenes target, eng::Menu* menu);
    // Replaces the running scene by a screen the registry builds; false when there is none.
    bool replaceWithScreen(int screen);
    void enableMenus(bool on);
    void saveGame();
    void playTap();
    void closeTalkOptions();
    void closeSettings();
    void playOverlayEvent(int eventID, int zOrder);
    static eng::Menu* menuOf(eng::MenuItem* item);

    static constexpr int kGuideDepth = 900;  // above the gift and every pop-up of the screen
    // What the first month's guide points at on this screen now.
    GuideLayer::Step guideStep();
    // Her name, age and fatigue, on the wall at the left.
    void addNamePlate();
    eng::RefPtr<eng::Node> namePlate_;

    eng::RefPtr<PlayerSprite> figure_;
    eng::RefPtr<eng::Menu> upperLeftMenu_;    // the talk button
    eng::RefPtr<eng::Menu> upperRightMenu_;   // the task and rewarded-video buttons
    eng::RefPtr<eng::Menu> bottomMenu_;
    eng::RefPtr<eng::Menu> topMenu_;          // the date and gold boards
    eng::RefPtr<eng::Menu> talkOptions_;      // while open
    eng::RefPtr<eng::Menu> settingsMenu_;     // while open
    eng::RefPtr<eng::Menu> hospitalMenu_;     // while shown
    eng::RefPtr<eng::MenuItemToggle> talkToggle_;
    eng::RefPtr<eng::MenuItemToggle> settingsToggle_;
    eng::RefPtr<MenuItemSpriteScale> taskButton_;
    eng::RefPtr<MenuItemSpriteScale> freeGoldButton_;
    eng::RefPtr<eng::DigitLabel> goldLabel_;
    eng::RefPtr<MaskLayer> giftMask_;
    eng::RefPtr<MaskLayer> reviewMask_;
    eng::RefPtr<eng::Sprite> holidayVeil_;
    bool checksWaitForGift_ = false;  // the rest of an appearance runs once the gift is taken
};
