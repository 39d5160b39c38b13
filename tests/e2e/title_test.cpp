// The title screen, its settings pop-up and credits, the help pages and the logo, played
// through taps and the back key.
#include <algorithm>
#include <chrono>
#include <thread>

#include "FrontEndDriving.h"
#include "AppDelegate.h"
#include "BeginLayer.h"
#include "HelpLayer.h"
#include "LogoLayer.h"
#include "ScreenTest.h"
#include "Strings.h"
#include "SettingLayer.h"
#include "TitleLayer.h"
#include "eng/Audio.h"
#include "eng/Log.h"

using frontend::runningLayer;

// Drives the title screen and the screens reached from it through taps, the back key and stepped
// time, then checks which layer is running and what is on it. A tap that changes the scene needs
// at least one stepped frame before runningLayer can find the new layer, while pop-ups are given
// about half a second before they are used. Effects that leave no trace on the screen are read
// from captured log lines or from the calls the silent audio engine records. Tests that need a
// started game save a profile before they open the title.
class TitleTest : public ScreenTest {};

TEST_F(TitleTest, FirstStartShowsOnlyNewGameAndStartsWithoutAQuestion) {
    // A precondition: the title offers Continue and Album once a game has been saved, as the next
    // test shows, so the store must start without one.
    ASSERT_FALSE(player->store().getBool("playerInfo"));
    open("title");
    EXPECT_NE(driver.findByPicture("button_newgame.png"), nullptr);
    EXPECT_EQ(driver.findByPicture("button_continue.png"), nullptr);
    EXPECT_EQ(driver.findByPicture("button_album.png"), nullptr);
    EXPECT_FALSE(manager->inGame);
    ASSERT_TRUE(tapPicture("button_newgame.png"));
    driver.stepFrames(1);
    EXPECT_NE(runningLayer<BeginLayer>(), nullptr);
    EXPECT_EQ(player->years, 2046);
}

TEST_F(TitleTest, AStartedGameAsksBeforeANewGameReplacesIt) {
    // Saving slot 0 is what makes this a started game, and it must come before the title is
    // opened, since the buttons are chosen for the state found then.
    player->saveProfile(0);
    open("title");
    EXPECT_NE(driver.findByPicture("button_continue.png"), nullptr);
    EXPECT_NE(driver.findByPicture("button_album.png"), nullptr);
    ASSERT_TRUE(tapPicture("button_newgame.png"));
    driver.stepSeconds(0.5);
    ASSERT_NE(driver.findTextContaining("your previous game progress will be replaced"), nullptr);
    ASSERT_TRUE(tapPicture("button_cancel.png"));
    EXPECT_EQ(driver.findTextContaining("your previous game progress"), nullptr);
    EXPECT_NE(runningLayer<TitleLayer>(), nullptr);

    // The second round shows that Cancel left the button usable and that the question is asked
    // again, before Confirm goes through to the new game.
    ASSERT_TRUE(tapPicture("button_newgame.png"));
    driver.stepSeconds(0.5);
    ASSERT_TRUE(tapPicture("button_confirm.png"));
    driver.stepFrames(1);
    EXPECT_NE(runningLayer<BeginLayer>(), nullptr);
}

// With Continue and Album too, the key art sits between the logo's words and Continue on the short
// phone, above the buttons rather than under them.
TEST_F(TitleTest, TheKeyArtClearsTheButtonsOfAStartedGame) {
    player->saveProfile(0);
    open("title");
    eng::Node* art = driver.findByPicture("login_art.png");
    eng::Node* logo = driver.findByPicture("login_logo.png");
    eng::Node* cont = driver.findByPicture("button_continue.png");
    ASSERT_TRUE(art && logo && cont);
    driver.stepSeconds(1.0);
    // With y growing upwards, the art's lower edge at or above the upper edge of Continue means
    // that the two do not overlap.
    EXPECT_GE(frontend::worldBox(*art).minY(), frontend::worldBox(*cont).maxY());
    // The art may reach up to 48 units into the logo's box from below, but no further.
    EXPECT_LE(frontend::worldBox(*art).maxY(), frontend::worldBox(*logo).minY() + 48);  // under the logo's words
    // A lower limit on the scale, so that the art cannot clear the buttons by shrinking to less
    // than half its size.
    EXPECT_GE(art->scale(), 0.5f);
}

TEST_F(TitleTest, BackKeyClosesTheSettingsFirstAndThenOffersToQuit) {
    open("title");
    ASSERT_TRUE(tapPicture("button_setup1.png"));
    auto* title = runningLayer<TitleLayer>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->popupState(), TitleLayer::kSettingsOpen);
    ASSERT_NE(driver.findByPicture("echo_on.png"), nullptr);

    // One press of the back key closes one thing. The first press takes away the settings and must
    // not raise the quit question as well; with nothing open, the second press asks.
    driver.back();
    EXPECT_EQ(driver.findByPicture("echo_on.png"), nullptr);
    EXPECT_EQ(title->popupState(), TitleLayer::kNothingOpen);
    EXPECT_EQ(driver.findTextContaining("leave"), nullptr);

    driver.back();
    driver.stepSeconds(0.5);
    ASSERT_NE(driver.findTextContaining("leave"), nullptr);
    // The capture starts after the question is up, so the exit line it finds was logged by the
    // confirming tap or later.
    eng::LogCapture log;
    ASSERT_TRUE(tapPicture("button_confirm.png"));
    EXPECT_TRUE(log.contains("c2d_exit_game"));
}

TEST_F(TitleTest, CreditsCloseBackToTheSettingsByButtonOrBackKey) {
    open("title");
    auto* title = runningLayer<TitleLayer>();
    ASSERT_TRUE(tapPicture("button_setup1.png"));
    driver.stepSeconds(0.5);
    ASSERT_TRUE(tapPicture("button_credits.png"));
    driver.stepSeconds(0.5);
    EXPECT_EQ(title->popupState(), TitleLayer::kCreditsOpen);
    ASSERT_NE(driver.findByPicture("bg_credits.png"), nullptr);
    // Credits lie on top of the settings, so back goes from kCreditsOpen to kSettingsOpen and not
    // straight to kNothingOpen.
    driver.back();
    EXPECT_EQ(driver.findByPicture("bg_credits.png"), nullptr);
    EXPECT_EQ(title->popupState(), TitleLayer::kSettingsOpen);
    EXPECT_NE(driver.findByPicture("echo_on.png"), nullptr);
    // The title's own buttons hear nothing while the pop-up is up.
    ASSERT_TRUE(tapPicture("button_help1.png"));
    EXPECT_NE(runningLayer<TitleLayer>(), nullptr);
}

TEST_F(TitleTest, WithoutMoreGamesTheHostButtonsStandAt70_160_250) {
    open("title");
    EXPECT_EQ(driver.findByPicture("button_more1.png"), nullptr);
    const char* names[] = {"button_setup1.png", "button_help1.png", "button_share1.png"};
    // World positions, twice the numbers in the test's name: 70, 160 and 250 become 140, 320 and
    // 500.
    const float xs[] = {140, 320, 500};
    for (int i = 0; i < 3; ++i) {
        eng::Node* button = driver.findByPicture(names[i]);
        ASSERT_NE(button, nullptr) << names[i];
        EXPECT_FLOAT_EQ(eng::SceneDriver::worldCenter(*button).x, xs[i]) << names[i];
        EXPECT_FLOAT_EQ(eng::SceneDriver::worldCenter(*button).y, 104) << names[i];
    }
    eng::LogCapture log;
    ASSERT_TRUE(tapPicture("button_share1.png"));
    EXPECT_TRUE(log.contains("In c2d_shareLink"));
}

TEST_F(TitleTest, TheSoundSwitchSilencesButtonTapsToo) {
    open("title");
    ASSERT_TRUE(tapPicture("button_setup1.png"));
    driver.stepSeconds(0.5);
    ASSERT_TRUE(tapPicture("echo_on.png"));
    // One switch turns off music and effects together, and both flags are checked because button
    // taps are effects.
    EXPECT_FALSE(player->isMusicOn);
    EXPECT_FALSE(player->isEffectOn);
    EXPECT_NE(driver.findByPicture("echo_off.png"), nullptr);
    // Earlier calls are dropped, so the count below covers just the closing tap and the reopening
    // tap, both made with the sound off.
    eng::SilentAudio::shared().clearCalls();
    ASSERT_TRUE(tapPicture("button_close.png"));
    ASSERT_TRUE(tapPicture("button_setup1.png"));
    EXPECT_EQ(frontend::effectsPlayed(), 0);

    driver.stepSeconds(0.5);
    ASSERT_TRUE(tapPicture("echo_off.png"));
    EXPECT_TRUE(player->isMusicOn);
    // Cleared after switching on, so the one effect counted is that of the closing tap.
    eng::SilentAudio::shared().clearCalls();
    ASSERT_TRUE(tapPicture("button_close.png"));
    EXPECT_EQ(frontend::effectsPlayed(), 1);
}

TEST_F(TitleTest, HelpPagesTurnFromFiveBackToOneAndCloseToTheTitle) {
    open("title");
    ASSERT_TRUE(tapPicture("button_help1.png"));
    driver.stepFrames(1);
    auto* help = runningLayer<HelpLayer>();
    ASSERT_NE(help, nullptr);
    // Each turn taps the page now showing and expects the next: for expected = 2 the tap goes to
    // help_1.jpg, for 5 to help_4.jpg. The tap on page 5 after the loop wraps round to 1.
    for (int expected = 2; expected <= 5; ++expected) {
        ASSERT_TRUE(tapPicture("help_" + std::to_string(expected - 1) + ".jpg"));
        EXPECT_EQ(help->pageNumber(), expected);
    }
    ASSERT_TRUE(tapPicture("help_5.jpg"));
    EXPECT_EQ(help->pageNumber(), 1);
    EXPECT_NE(driver.findByPicture("help_1.jpg"), nullptr);
    driver.back();
    driver.stepFrames(1);
    EXPECT_NE(runningLayer<TitleLayer>(), nullptr);
}

TEST_F(TitleTest, LogoPreloadsEverySoundAfterItsFirstFrameAndGivesWayToTheTitle) {
    open("logo");
    auto* logo = runningLayer<LogoLayer>();
    ASSERT_NE(logo, nullptr);
    // Opening the logo must not load the sounds itself; that work is left to later frames.
    EXPECT_FALSE(logo->soundsPreloaded());
    driver.stepSeconds(1.0);  // a few milliseconds' worth a frame, long before the logo goes
    EXPECT_TRUE(logo->soundsPreloaded());
    const auto& calls = eng::SilentAudio::shared().calls();
    // The recorder keeps each call as one string, the method's short name and then the asset, and
    // the match is on the whole string.
    auto has = [&](const std::string& c) { return std::find(calls.begin(), calls.end(), c) != calls.end(); };
    EXPECT_TRUE(has("preloadMusic music/1-music.ogg"));
    EXPECT_TRUE(has("preloadMusic music/27-music.ogg"));
    EXPECT_TRUE(has("preload music/28_sound.ogg"));
    EXPECT_TRUE(has("preload music/44_sound.ogg"));
    // The steps add up: after 1.0 + 0.5 = 1.5 seconds the logo must still be there, and after
    // another 0.6, at 2.1 seconds, the title must have replaced it.
    driver.stepSeconds(0.5);
    EXPECT_NE(runningLayer<LogoLayer>(), nullptr);
    driver.stepSeconds(0.6);
    EXPECT_NE(runningLayer<TitleLayer>(), nullptr);
    EXPECT_EQ(manager->currentMusic, 1);
}

// Sounds that take milliseconds each to load are spread over the logo's frames: no one frame
// waits on them all, and all are loaded before the title comes.
TEST_F(TitleTest, LogoSpreadsSlowSoundLoadsOverItsFrames) {
    // Each load sleeps for 2 ms and then calls the base class, so it is slow but still recorded.
    // Loading 44 sounds in one go would hold a frame for at least 88 ms.
    struct SlowLoads : eng::SilentAudio {
        void preloadBackgroundMusic(const std::string& asset) override {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            SilentAudio::preloadBackgroundMusic(asset);
        }
        void preloadEffect(const std::string& asset) override {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            SilentAudio::preloadEffect(asset);
        }
    } slow;
    eng::AudioEngine::install(&slow);
    // Declared after slow, so it is destroyed first: the engine stops pointing to slow before slow
    // is gone, also when a failed ASSERT returns early.
    struct Uninstall {
        ~Uninstall() { eng::AudioEngine::install(nullptr); }
    } uninstall;  // the silent engine again, however the test ends
    open("logo");
    auto* logo = runningLayer<LogoLayer>();
    ASSERT_NE(logo, nullptr);
    driver.stepFrames(1);
    // Kept as a number, because the list of calls goes on growing in the frames that follow.
    const size_t loadedInOneFrame = slow.calls().size();
    EXPECT_GE(loadedInOneFrame, 1u);
    EXPECT_LT(loadedInOneFrame, 10u) << "one frame loads a few sounds, not all 44";
    driver.stepSeconds(1.5);
    EXPECT_TRUE(logo->soundsPreloaded());
    const auto& calls = slow.calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "preload music/44_sound.ogg"), calls.end());
}

TEST_F(TitleTest, StartUpOpensTheLogoAndThenTheTitle) {
    // The director starts afresh, so the logo found below was opened by the launch code and not by
    // the fixture.
    eng::Director::instance().reset();
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    driver.stepFrames(1);
    EXPECT_NE(runningLayer<LogoLayer>(), nullptr);
    // The same 2.1 seconds after which the logo test above expects the title.
    driver.stepSeconds(2.1);
    EXPECT_NE(runningLayer<TitleLayer>(), nullptr);
}

TEST_F(TitleTest, TheQuitQuestionIsInEnglishByDefaultAndInTheOriginalChineseOnRequest) {
    struct Case {
        Strings::Language language;
        const char* question;
    };
    const Case cases[] = {
        {Strings::Language::English, "Are you sure you want to leave this lovely game?"},
        {Strings::Language::Chinese, "請注意：\n您確定要退出如此可\n愛的遊戲嗎？"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        // Set before the title is opened, so that the screen and its question are built in this
        // language.
        Strings::setLanguage(c.language);
        open("title");
        driver.back();
        driver.stepSeconds(0.5);
        // The whole text is looked up, line breaks included, so a change to the wording or to
        // where the Chinese lines break must be made here too.
        eng::Node* question = driver.findByText(c.question);
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(driver.visibleInScene(*question));
        // The words sit in the middle of their panel, not pushed towards its right edge.
        eng::Node* panel = driver.findByPicture("bg_popup1.png");
        ASSERT_NE(panel, nullptr);
        // Centres are compared, with 4 units of tolerance for the width of the text.
        EXPECT_NEAR(eng::SceneDriver::worldCenter(*question).x, eng::SceneDriver::worldCenter(*panel).x, 4);
        // The question is cancelled in each round, so the next language starts from a title with
        // nothing open.
        ASSERT_TRUE(tapPicture("button_cancel.png"));
        driver.stepFrames(1);
        EXPECT_EQ(driver.findByText(c.question), nullptr);
    }
}
