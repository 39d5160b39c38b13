// The settings pop-up's volume rows and fullscreen switch, played by taps and drags as a player
// would: what is set is heard at once and kept in the store for the next run. The home's
// settings sub-menu opens the same pop-up.
#include <string>

#include "FrontEndDriving.h"
#include "GameManager.h"
#include "MainLayer.h"
#include "PlayerSettings.h"
#include "ScreenTest.h"
#include "SettingLayer.h"
#include "TitleLayer.h"
#include "VolumeSlider.h"
#include "eng/Audio.h"
#include "eng/FullscreenSwitch.h"
#include "eng/Log.h"

using frontend::effectsPlayed;
using frontend::runningLayer;

namespace {

// The last "musicVolume 0.70" / "effectsVolume 0.70" the audio was told, "" when none.
std::string lastVolume(const std::string& which) {
    const auto& calls = eng::SilentAudio::shared().calls();
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->rfind(which + " ", 0) == 0) return it->substr(which.size() + 1);
    return {};
}

// A window's switch that can be told to refuse, as a window system sometimes does.
class FakeFullscreen : public eng::FullscreenSwitch {
public:
    bool isFullscreen() const override { return on; }
    void setFullscreen(bool wanted) override {
        ++asked;
        if (!refuses) on = wanted;
    }
    bool on = false;
    bool refuses = false;
    int asked = 0;
};

}  // namespace

class SettingsTest : public ScreenTest {
protected:
    void TearDown() override {
        eng::FullscreenSwitch::install(nullptr);
        ScreenTest::TearDown();
    }

    SettingLayer* openSettings() {
        open("title");
        EXPECT_TRUE(tapPicture("button_setup1.png"));
        driver.stepSeconds(0.5);  // the pop-in
        auto* title = runningLayer<TitleLayer>();
        return title ? dynamic_cast<SettingLayer*>(title->childByTag(TitleLayer::kTagSettings)) : nullptr;
    }

    // Taps the step button of that row ("button_volume_down.png" or "button_volume_up.png").
    bool tapStep(VolumeSlider* row, const std::string& picture) {
        for (eng::Node* node : driver.findAllByPicture(picture)) {
            for (eng::Node* up = node; up; up = up->parent()) {
                if (up == row) return frontend::tapNode(driver, node);
            }
        }
        return false;
    }
};

TEST_F(SettingsTest, AFirstRunPlaysMusicAndEffectsAtSevenTenths) {
    ASSERT_FALSE(player->store().contains(PlayerSettings::kMusicVolumeKey));
    SettingLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(lastVolume("musicVolume"), "0.70");    // the title's track
    EXPECT_EQ(lastVolume("effectsVolume"), "0.70");  // the settings button's tap
    EXPECT_EQ(settings->musicSlider()->percent(), 70);
    EXPECT_EQ(settings->effectsSlider()->percent(), 70);
    EXPECT_EQ(driver.findAllByText("70%").size(), 2u);
    EXPECT_NE(driver.findByText("Music"), nullptr);
    EXPECT_NE(driver.findByText("Effects"), nullptr);
}

// Each way a finger sets a volume; the new volume is heard at once, shown, and stored.
TEST_F(SettingsTest, StepsTapsAndDragsSetEachVolumeAndTheNextRunKeepsThem) {
    enum class Gesture { Up, Down, TapStep, TapLeftOfBar, Drag };
    struct Case {
        bool music;
        Gesture gesture;
        int step;  // TapStep: the step tapped; Drag: from step 0 to this one
        int expected;
    };
    const Case cases[] = {
        {true, Gesture::Up, 0, 80},           {true, Gesture::Down, 0, 70},
        {false, Gesture::TapStep, 2, 30},     {true, Gesture::TapLeftOfBar, 0, 0},
        {false, Gesture::Drag, 8, 90},        {true, Gesture::TapStep, 9, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.music ? "music " : "effects ") + std::to_string(c.expected));
        SettingLayer* settings = openSettings();
        ASSERT_NE(settings, nullptr);
        VolumeSlider* row = c.music ? settings->musicSlider() : settings->effectsSlider();
        const int before = row->percent();
        eng::SilentAudio::shared().clearCalls();
        switch (c.gesture) {
            case Gesture::Up: ASSERT_TRUE(tapStep(row, "button_volume_up.png")); break;
            case Gesture::Down: ASSERT_TRUE(tapStep(row, "button_volume_down.png")); break;
            case Gesture::TapStep: driver.tap(row->stepCenterInWorld(c.step)); break;
            case Gesture::TapLeftOfBar: driver.tap(row->barLeftEdgeInWorld()); break;
            case Gesture::Drag: driver.drag(row->stepCenterInWorld(0), row->stepCenterInWorld(c.step)); break;
        }
        ASSERT_NE(before, c.expected);
        EXPECT_EQ(row->percent(), c.expected);
        char heard[8];
        std::snprintf(heard, sizeof heard, "%.2f", c.expected / 100.0);
        EXPECT_EQ(lastVolume(c.music ? "musicVolume" : "effectsVolume"), heard);
        // One tap sound per step, after the step: the effects row is heard at its new volume.
        if (c.gesture == Gesture::Drag) {
            EXPECT_GE(effectsPlayed(), 2);
        } else {
            EXPECT_EQ(effectsPlayed(), 1);
        }
        EXPECT_NE(driver.findByText(std::to_string(c.expected) + "%"), nullptr);
        // The title stays as it was: the pop-up took the touches.
        EXPECT_NE(runningLayer<TitleLayer>(), nullptr);

        // The next run (a new game manager over the same store) starts at what was chosen.
        const char* key = c.music ? PlayerSettings::kMusicVolumeKey : PlayerSettings::kEffectsVolumeKey;
        EXPECT_EQ(player->store().getInt(key), c.expected);
        EXPECT_EQ(player->store().pendingCount(), 0u);  // written at once, not at the next save
        eng::Director::instance().reset();
        GameManager::resetSharedGameManager();
        manager = GameManager::sharedGameManager();
        player = manager->player.get();
        EXPECT_EQ(c.music ? player->settings.musicVolume() : player->settings.effectsVolume(), c.expected);
        settings = openSettings();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ((c.music ? settings->musicSlider() : settings->effectsSlider())->percent(), c.expected);
        eng::Director::instance().reset();
    }
}

TEST_F(SettingsTest, TheSoundSwitchStillSilencesBothAndLeavesTheVolumes) {
    SettingLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    driver.tap(settings->effectsSlider()->stepCenterInWorld(3));
    ASSERT_TRUE(tapPicture("echo_on.png"));
    EXPECT_FALSE(player->isMusicOn);
    EXPECT_FALSE(player->isEffectOn);
    eng::SilentAudio::shared().clearCalls();
    ASSERT_TRUE(tapStep(settings->effectsSlider(), "button_volume_up.png"));
    EXPECT_EQ(effectsPlayed(), 0);
    EXPECT_EQ(player->settings.effectsVolume(), 50);
    EXPECT_EQ(player->settings.musicVolume(), 70);
}

TEST_F(SettingsTest, FullscreenIsOfferedWithAWindowAndShowsWhatTheWindowIs) {
    ASSERT_NE(openSettings(), nullptr);
    EXPECT_EQ(driver.findByPicture("button_fullscreen_off.png"), nullptr);  // headless: no window

    FakeFullscreen window;
    eng::FullscreenSwitch::install(&window);
    eng::Director::instance().reset();
    SettingLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->fullscreenToggle(), nullptr);
    ASSERT_TRUE(tapPicture("button_fullscreen_off.png"));
    EXPECT_TRUE(window.on);
    EXPECT_EQ(settings->fullscreenToggle()->selectedIndex(), 1);
    ASSERT_TRUE(tapPicture("button_fullscreen_on.png"));
    EXPECT_FALSE(window.on);
    EXPECT_EQ(settings->fullscreenToggle()->selectedIndex(), 0);

    window.refuses = true;
    ASSERT_TRUE(tapPicture("button_fullscreen_off.png"));
    EXPECT_EQ(window.asked, 3);
    EXPECT_EQ(settings->fullscreenToggle()->selectedIndex(), 0);
}

TEST_F(SettingsTest, TheHomesSettingsMenuOpensTheSamePopUpAndTheBackKeyClosesIt) {
    withoutStoryEvents();
    player->store().setInt(MainLayer::kLastTimeKey, static_cast<int>(GameManager::getTodayTime()));  // no gift
    ScreenOpeners::prepareNewGame();
    player->saveProfile(1);
    ASSERT_NE(open("home", {}, 1), nullptr);
    auto* home = runningLayer<MainLayer>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(tapPicture("button_main_setup1.png"));
    driver.stepSeconds(0.5);  // the sub-menu rises
    ASSERT_TRUE(tapPicture("button_main_options.png"));
    driver.stepSeconds(0.5);  // the pop-in
    SettingLayer* settings = home->settingsPopup();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(driver.findByPicture("button_main_sound1.png"), nullptr) << "the sub-menu folded away";
    eng::Node* guide = driver.findByText(Strings::get("guide.plan"));
    EXPECT_TRUE(guide == nullptr || !driver.visibleInScene(*guide)) << "the first month's guide waits under it";

    // Every row of the title's pop-up is there and works.
    ASSERT_NE(settings->readingRows(), nullptr);
    ASSERT_TRUE(tapStep(settings->musicSlider(), "button_volume_down.png"));
    EXPECT_EQ(player->store().getInt(PlayerSettings::kMusicVolumeKey), 60);
    EXPECT_EQ(lastVolume("musicVolume"), "0.60");
    ASSERT_TRUE(frontend::tapNode(driver, settings->readingRows()->button(0, ReaderSettings::Speed::Fast)));
    EXPECT_EQ(player->store().getString("textSpeed"), "fast");
    ASSERT_TRUE(tapPicture("echo_on.png"));
    EXPECT_FALSE(player->isMusicOn);
    // The home's doors under it stay shut.
    eng::Node* status = driver.findByPicture("button_main_stat1.png");
    ASSERT_NE(status, nullptr);
    driver.tap(eng::SceneDriver::worldCenter(*status));
    driver.stepFrames(2);
    EXPECT_EQ(runningLayer<MainLayer>(), home);
    ASSERT_TRUE(tapPicture("button_credits.png"));
    driver.stepSeconds(0.5);
    EXPECT_TRUE(settings->creditsOpen());

    // Back closes the credits, then the pop-up; the home stays, and its sound switch shows the change.
    driver.back();
    EXPECT_FALSE(settings->creditsOpen());
    driver.back();
    driver.stepFrames(1);
    EXPECT_EQ(home->settingsPopup(), nullptr);
    EXPECT_EQ(runningLayer<MainLayer>(), home);
    ASSERT_TRUE(tapPicture("button_main_setup1.png"));
    driver.stepSeconds(0.5);
    EXPECT_NE(driver.findByPicture("button_main_sound2.png"), nullptr);
    driver.back();  // with no pop-up, the home's own back key: to the title
    driver.stepSeconds(1);
    EXPECT_NE(runningLayer<TitleLayer>(), nullptr);
}
