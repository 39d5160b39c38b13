// GameManager, AppDelegate, LoadingLayer, SceneRegistry and GameObject: start-up settings, sounds,
// routing after events, the loading screen, the play-time records and saving on going away.
#include "GameManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "BOLayer.h"
#include "GameObject.h"
#include "LoadingLayer.h"
#include "SceneRegistry.h"
#include "TestGuard.h"
#include "eng/Audio.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"
#include "eng/NotificationCenter.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/SpriteFrameCache.h"
#include "eng/TextureCache.h"

namespace {

using Calls = std::vector<std::string>;

// Routing tests tell scenes apart by name alone, so a bare scene is enough to show where a change
// of screen ended up.
eng::RefPtr<eng::Scene> namedScene(const std::string& name) {
    auto scene = eng::Scene::create();
    scene->setName(name);
    return scene;
}

// With no scene running the result is "", so a failed change of screen shows up as a plain
// mismatch of names instead of a null dereference.
std::string runningName() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    return scene ? scene->name() : "";
}

// Only the type is set. The event does nothing by itself: the tests queue it, and the director
// handles it in its next step.
eng::InputEvent appEvent(eng::InputEvent::Type type) {
    eng::InputEvent event;
    event.type = type;
    return event;
}

// Knows the loading screen by its build: the running scene must have exactly one child, and that
// child must be a LoadingLayer. Any other scene, or none, gives nullptr, so a non-null result also
// says that the loading screen is what runs now.
LoadingLayer* runningLoadingLayer() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene || scene->childCount() != 1) return nullptr;
    return dynamic_cast<LoadingLayer*>(scene->children()[0].get());
}

// Each test starts with an empty screen registry and registers only the targets it needs, so a
// route to any other target shows up as a logged miss.
class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneRegistry::instance().clear();
        // Borrowed, not owned. The pointer goes out of use when a test calls
        // resetSharedGameManager, after which sharedGameManager must be asked again.
        manager = GameManager::sharedGameManager();
        // The tests compare the whole list of recorded calls, so anything recorded earlier has to
        // go first.
        audio().clearCalls();
    }
    // The game's own screens back, as the registry holds them for every other test.
    void TearDown() override {
        // Clearing comes first so that no named scene of this test stays behind. The :: on the
        // next call is needed: inside the class the bare name finds the static helper below, which
        // hides the global function.
        SceneRegistry::instance().clear();
        ::registerScreens(SceneRegistry::instance());
    }
    // This audio plays nothing aloud but records each call as a line of text, so a test can check
    // which calls were made, with what values and in what order.
    static eng::SilentAudio& audio() { return eng::SilentAudio::shared(); }
    // Registers a named scene for each target.
    static void registerScreens(std::initializer_list<std::pair<int, const char*>> screens) {
        for (const auto& s : screens) {
            // Copied into a string that the lambda then captures by value, because the factory
            // runs long after this loop and its variables are gone.
            std::string name = s.second;
            SceneRegistry::instance().add(s.first, [name] { return namedScene(name); });
        }
    }

    // Members are destroyed in reverse order of declaration, and TearDown runs before any of them,
    // so the guard still stands while the registry is refilled.
    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    GameManager* manager = nullptr;
};

// ---------------------------------------------------------------- construction and start-up

TEST_F(GameManagerTest, ConstructionStartsFromKnownState) {
    EXPECT_EQ(GameManager::sharedGameManager(), manager);
    ASSERT_TRUE(manager->player);
    EXPECT_FALSE(manager->pressedListItem);
    EXPECT_TRUE(manager->listTapsEnabled);
    EXPECT_EQ(manager->currentMusic, 0);
    EXPECT_EQ(manager->afterEventTarget, 0);
    EXPECT_TRUE(manager->inputText.empty());
    EXPECT_FALSE(manager->inGame);
    EXPECT_TRUE(manager->eventConditionDict.empty());
    EXPECT_TRUE(manager->monthPlanDict.empty());
    // Thirteen names for twelve months: index 0 holds a filler, so a month number from 1 to 12
    // indexes the list directly.
    ASSERT_EQ(manager->monthNames.size(), 13u);
    EXPECT_EQ(manager->monthNames[0], "unKnown");
    EXPECT_EQ(manager->monthNames[1], "January");
    EXPECT_EQ(manager->monthNames[12], "December");

    // Never shown, yet a target of timed callbacks.
    int fired = 0;
    manager->scheduleOnce("test.timer", [&fired](float) { ++fired; }, 0.5);
    // Two steps of 0.25 add up to exactly 0.5 in binary floating point, so the timer falls due on
    // the second step with no rounding to worry about.
    eng::Director::instance().step(0.25);
    EXPECT_EQ(fired, 0);
    eng::Director::instance().step(0.25);
    EXPECT_EQ(fired, 1);

    // A screen's base finds the same manager and player; a reset builds a fresh manager.
    GameObject object;
    EXPECT_EQ(object.getGameManager(), manager);
    EXPECT_EQ(object.getPlayer(), manager->player.get());
    // The old manager is marked first, because comparing addresses would prove nothing: the new
    // object may be given the memory of the old one. A false inGame afterwards can only come from
    // a fresh manager.
    manager->inGame = true;
    GameManager::resetSharedGameManager();
    GameManager* fresh = GameManager::sharedGameManager();
    EXPECT_FALSE(fresh->inGame);
    EXPECT_EQ(GameManager::sharedGameManager(), fresh);
}

// The height is 640 * frame height / frame width, truncated and held between 960 and 1136. For
// 1080x1800 that is 640 * 1800 / 1080 = 1066.67, so 1066. A width of 0 would divide by zero and
// has to give 960 instead.
TEST_F(GameManagerTest, DesignHeightIsScaledFrameHeightClamped) {
    struct Case {
        eng::Size frame;
        int height;
    } cases[] = {
        {{1080, 1920}, 1136},  // 1137 clamped
        {{768, 1024}, 960},    // 853 clamped up
        {{720, 1280}, 1136},   // 1137 clamped
        {{640, 1000}, 1000},
        {{640, 960}, 960},
        {{320, 568}, 1136},
        {{1080, 1800}, 1066},  // 1066.67 truncated
        {{0, 1000}, 960},      // no usable frame: the smallest design
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppDelegate::designHeightForFrame(c.frame), c.height)
            << c.frame.width << "x" << c.frame.height;
    }
}

TEST_F(GameManagerTest, LaunchAppliesSettingsAndShowsTheLogoThroughTheRegistry) {
    eng::Director& director = eng::Director::instance();
    // Deliberately not the interval that launching sets, so that the later check for 1/60 shows
    // the launch at work and not a leftover value.
    director.setFrameInterval(0.5);
    // Must be set before the launch, which works out the design height from the frame.
    director.setFrameSize({1080, 1920});
    {
        // First launch with nothing registered: it reports failure, logs the missing target and
        // leaves no scene running. The block ends this delegate's life before the second one is
        // made.
        AppDelegate app;
        eng::LogCapture log;
        EXPECT_FALSE(app.applicationDidFinishLaunching());
        EXPECT_TRUE(log.contains("no screen registered for target 100"));
        EXPECT_EQ(director.runningScene(), nullptr);
    }
    registerScreens({{kScreenLogo, "logo"}});
    AppDelegate app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_DOUBLE_EQ(director.frameInterval(), 1.0 / 60);
    // 640 * 1920 / 1080 is 1137 after truncation, and the clamp brings it to 1136.
    EXPECT_EQ(director.winSize(), eng::Size(640, 1136));
    // Show all: the design area is scaled uniformly until its width fills the frame.
    EXPECT_FLOAT_EQ(director.viewScale(), 1080.0f / 640);
    // The scale is 1080 / 640 = 1.6875, so the design area is 1136 * 1.6875 = 1917 high. The 3
    // left over of 1920 are shared between top and bottom, 1.5 each.
    EXPECT_FLOAT_EQ(director.viewOffset().y, (1920 - 1136 * 1080.0f / 640) / 2);
    EXPECT_EQ(runningName(), "logo");
}

// ---------------------------------------------------------------- sounds

TEST_F(GameManagerTest, EffectsPlayTheirFileOnlyWhileSwitchedOn) {
    // File numbers do not follow from effect numbers by one fixed offset: 6 gives 33 (27 more), 7
    // gives 36 (29 more) and 9 gives 39 (30 more). Numbers on either side of the table must be
    // harmless.
    struct Case {
        int effect;
        const char* file;  // "" plays nothing
    } cases[] = {
        {1, "music/28_sound.ogg"}, {2, "music/29_sound.ogg"}, {6, "music/33_sound.ogg"},
        {7, "music/36_sound.ogg"}, {9, "music/39_sound.ogg"}, {14, "music/44_sound.ogg"},
        {0, ""},  {15, ""},        {-2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        manager->player->isEffectOn = true;
        audio().clearCalls();
        manager->playEffect(c.effect);
        // The volume is set before the effect starts, and it is set even for a number that has no
        // file.
        Calls expected{"effectsVolume 0.70"};
        if (*c.file) expected.push_back(std::string("effect ") + c.file);
        EXPECT_EQ(audio().calls(), expected);

        manager->player->isEffectOn = false;
        audio().clearCalls();
        manager->playEffect(c.effect);
        // With the switch off not even the volume may be touched, so the list has to be empty and
        // not merely lack an effect line.
        EXPECT_TRUE(audio().calls().empty());
    }
}

// The track number is mostly the file number, but 25 plays the file of 24 again, and from there
// the files lag by one: 26 plays 25, 27 plays 26 and 28 plays 27. Whether a track loops is part of
// the table too.
TEST_F(GameManagerTest, MusicTracksFollowTheTableOnlyWhileSwitchedOn) {
    struct Case {
        int music;
        const char* call;  // nullptr plays nothing
    } cases[] = {
        {1, "playMusic music/1-music.ogg loop"},   {2, "playMusic music/2-music.ogg once"},
        {3, "playMusic music/3-music.ogg once"},   {4, "playMusic music/4-music.ogg loop"},
        {11, "playMusic music/11-music.ogg loop"}, {12, "playMusic music/12-music.ogg once"},
        {15, "playMusic music/15-music.ogg once"}, {16, nullptr},
        {18, nullptr},                             {20, nullptr},
        {21, "playMusic music/21-music.ogg loop"}, {23, "playMusic music/23-music.ogg loop"},
        {24, "playMusic music/24-music.ogg loop"}, {25, "playMusic music/24-music.ogg loop"},
        {26, "playMusic music/25-music.ogg loop"}, {27, "playMusic music/26-music.ogg loop"},
        {28, "playMusic music/27-music.ogg loop"}, {29, nullptr},
        {0, nullptr},                              {-1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        manager->player->isMusicOn = true;
        audio().clearCalls();
        manager->playBackgroundMusic(c.music);
        // As with effects, a number without a track still sets the volume and then plays nothing.
        Calls expected{"musicVolume 0.70"};
        if (c.call) expected.push_back(c.call);
        EXPECT_EQ(audio().calls(), expected);

        manager->player->isMusicOn = false;
        audio().clearCalls();
        manager->playBackgroundMusic(c.music);
        EXPECT_TRUE(audio().calls().empty());
    }
}

// The steps build on each other: each toggle starts from the switches and the recorded track that
// the lines before it left, so their order matters.
TEST_F(GameManagerTest, ToggleSoundsFlipsBothSwitchesTogether) {
    Player& player = *manager->player;
    player.isMusicOn = true;
    player.isEffectOn = true;
    manager->toggleSounds();
    EXPECT_FALSE(player.isMusicOn);
    EXPECT_FALSE(player.isEffectOn);
    EXPECT_EQ(audio().calls(), Calls{"stopMusic"});

    audio().clearCalls();
    manager->toggleSounds();
    EXPECT_TRUE(player.isMusicOn);
    EXPECT_TRUE(player.isEffectOn);
    EXPECT_EQ(audio().calls(), (Calls{"musicVolume 0.70", "playMusic music/1-music.ogg loop"}));
    // Switching on also records the track it starts, and that record is what later toggles look
    // at.
    EXPECT_EQ(manager->currentMusic, 1);

    manager->toggleSounds();
    EXPECT_FALSE(player.isMusicOn);
    EXPECT_FALSE(player.isEffectOn);

    // Switched off by hand while track 1 still plays: switching on keeps it running.
    player.isMusicOn = true;
    manager->playBackgroundMusic(1);
    // Written straight into the player, so no stopMusic is sent and track 1 stays both recorded
    // and running.
    player.isMusicOn = false;
    // The two switches now disagree. Ending with both on shows that the toggle takes its direction
    // from the music switch and sets both alike; flipping each one would turn the effects off.
    player.isEffectOn = true;
    audio().clearCalls();
    manager->toggleSounds();
    EXPECT_TRUE(player.isMusicOn);
    EXPECT_TRUE(player.isEffectOn);
    EXPECT_TRUE(audio().calls().empty());

    // Another track recorded: switching on starts the title track.
    manager->toggleSounds();
    // Set after the toggle that switches off, so that 8 is surely the track found when the next
    // toggle switches on.
    manager->currentMusic = 8;
    audio().clearCalls();
    manager->toggleSounds();
    EXPECT_EQ(audio().calls(), (Calls{"musicVolume 0.70", "playMusic music/1-music.ogg loop"}));
    EXPECT_EQ(manager->currentMusic, 1);
}

// ---------------------------------------------------------------- routing

TEST_F(GameManagerTest, GoSceneFollowsTheTargetTable) {
    registerScreens({{kTargetTitle, "title"}, {kTargetMain, "home"}, {kTargetMap, "map"},
                     {kTargetStore, "store"}, {kTargetExecute, "execute"}, {kTargetSetName, "name"}});
    // These are the codes kept in afterEventTarget, which are not the registry's target numbers:
    // code 4 leads to the store, whose registry number is 5. Codes 2 and 5 are checked apart
    // because they behave differently.
    struct Case {
        int target;
        const char* running;
    } cases[] = {
        {1, "title"}, {3, "map"}, {4, "store"}, {6, "execute"}, {7, "name"},
        {8, "event"}, {-1, "event"},  // other values change nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Each case starts from an empty director, so the scene reached by the previous case can
        // neither pass for this one nor pile up under it.
        eng::Director::instance().reset();
        eng::Director::instance().runWithScene(namedScene("event"));
        eng::LogCapture log;
        manager->afterEventTarget = c.target;
        manager->goScene();
        // One frame runs before looking, so a change of scene put off to the next frame would be
        // noticed too, above all for 8 and -1, where nothing may change.
        eng::Director::instance().step(1.0 / 60);
        EXPECT_EQ(runningName(), c.running);
        // Still one scene: the event is replaced, not covered by a pushed screen.
        EXPECT_EQ(eng::Director::instance().sceneCount(), 1u);
        // The loading screen logs a line when it is asked for, so an empty log also shows that
        // these targets are reached without it.
        EXPECT_TRUE(log.lines().empty());
    }

    // Home goes through the loading screen and arrives on the next frame.
    eng::Director::instance().reset();
    eng::Director::instance().runWithScene(namedScene("event"));
    manager->afterEventTarget = 2;
    manager->goScene();
    // Has to be looked up before the step, which replaces the loading scene. The pointer is
    // borrowed from that scene and is not used after the step.
    LoadingLayer* loading = runningLoadingLayer();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->target(), kTargetMain);
    eng::Director::instance().step(1.0 / 60);
    EXPECT_EQ(runningName(), "home");
}

TEST_F(GameManagerTest, GoSceneZeroOnlyLogsAndFivePopsExactlyOneScene) {
    eng::Director& director = eng::Director::instance();
    director.runWithScene(namedScene("home"));
    director.pushScene(namedScene("first event"));
    // Three scenes deep, so that popping one (2 left) can be told from going back to the root (1
    // left).
    director.pushScene(namedScene("second event"));

    eng::LogCapture log;
    manager->afterEventTarget = 0;
    manager->goScene();
    director.step(1.0 / 60);
    // Comparing the whole list shows that the line is logged once and that nothing else is.
    EXPECT_EQ(log.lines(), Calls{"wrong refer!!!!"});
    EXPECT_EQ(director.sceneCount(), 3u);
    EXPECT_EQ(runningName(), "second event");

    manager->afterEventTarget = 5;
    manager->goScene();
    director.step(1.0 / 60);
    // One pop from three leaves two, with the scene pushed before the last on top.
    EXPECT_EQ(director.sceneCount(), 2u);
    EXPECT_EQ(runningName(), "first event");
    EXPECT_EQ(manager->afterEventTarget, 5);  // the event player sets it back
}

TEST_F(GameManagerTest, GoSceneToAnUnregisteredScreenLogsAndKeepsTheEvent) {
    eng::Director::instance().runWithScene(namedScene("event"));
    eng::LogCapture log;
    manager->afterEventTarget = 4;
    manager->goScene();
    eng::Director::instance().step(1.0 / 60);
    // The message names the registry number 5, not the code 4 that was put in afterEventTarget.
    EXPECT_TRUE(log.contains("no screen registered for target 5"));
    EXPECT_EQ(runningName(), "event");
}

// ---------------------------------------------------------------- loading screen

TEST_F(GameManagerTest, LoadingScreenPurgesCachesAndReachesItsTargetAfterOneFrame) {
    registerScreens({{kTargetStore, "store"}});
    eng::Image pixels;
    // One pixel needs four bytes, one each for red, green, blue and alpha, as filled in on the
    // next line.
    pixels.width = pixels.height = 1;
    pixels.rgba = {1, 2, 3, 4};
    eng::TextureCache::instance().add("previous_screen.png", pixels);

    // The screen being left still shows a picture when the loading screen is asked for; a timer
    // of it that holds the screen must not keep that picture either.
    eng::Director& director = eng::Director::instance();
    {
        eng::RefPtr<eng::Scene> home = namedScene("home");
        eng::RefPtr<eng::Sprite> picture = eng::Sprite::create("previous_screen.png");
        home->addChild(picture);
        director.runWithScene(home);
        ASSERT_NE(picture->texture(), nullptr);
    }
    // Proves that the picture was still cached just before the change, so its absence later is the
    // work of the loading screen.
    ASSERT_TRUE(eng::TextureCache::instance().contains("previous_screen.png"));
    eng::LogCapture log;
    // The argument is evaluated first, while home still runs and uses the picture. Purging only
    // unused textures at that moment would miss it, so the cache has to be clear once the old
    // scene has been replaced.
    director.replaceScene(LoadingLayer::sceneWithTargetScene(kTargetStore));
    EXPECT_TRUE(log.contains("loadinglayer:push()"));
    EXPECT_FALSE(eng::TextureCache::instance().contains("previous_screen.png"));
    // Still the loading screen: the target may only appear with the next frame, so that the
    // loading screen gets to be shown.
    ASSERT_NE(runningLoadingLayer(), nullptr);

    director.step(1.0 / 60);
    EXPECT_EQ(runningName(), "store");
    EXPECT_EQ(director.sceneCount(), 1u);
    // Counted again at the end, since the step to the target must not go through a second loading
    // screen.
    EXPECT_EQ(log.count("loadinglayer:push()"), 1);
}

// Two different failures: 11 is a known target for which nothing is registered, while 0, 12 and
// 100 are not loading targets at all. The logo is registered on purpose, so its refusal cannot
// come from the registry.
TEST_F(GameManagerTest, LoadingScreenStaysUpForTargetsWithoutAScreen) {
    registerScreens({{kScreenLogo, "logo"}});
    struct Case {
        int target;
        const char* line;
    } cases[] = {
        {kTargetTask, "no screen registered for target 11"},
        {0, "loading screen: unknown target 0"},
        {12, "loading screen: unknown target 12"},
        {kScreenLogo, "loading screen: unknown target 100"},  // registered, but not a target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        eng::Director::instance().reset();
        // The cast lets numbers that name no enumerator reach the loading screen, as a wrong value
        // would.
        eng::Director::instance().runWithScene(LoadingLayer::sceneWithTargetScene(static_cast<TargetScenes>(c.target)));
        // Started only after the scene is made, which keeps the loading screen's own line out of
        // the comparison.
        eng::LogCapture log;
        eng::Director::instance().step(1.0 / 60);
        // A second frame shows that the failure is logged once and not again on every frame.
        eng::Director::instance().step(1.0 / 60);
        EXPECT_EQ(log.lines(), Calls{c.line});
        EXPECT_NE(runningLoadingLayer(), nullptr);
    }
}

// ---------------------------------------------------------------- background, foreground, time

TEST_F(GameManagerTest, GoingToTheBackgroundPausesRecordsAndFlushesTheStore) {
    std::string path = guard_.path("hearth_core_background.sqlite");
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    // The shared store is moved from wherever it was to a file, so that a second store can read
    // back what reached the disk.
    store.close();
    store.open(path);
    AppDelegate app;
    app.applicationDidFinishLaunching();

    // Without this flag no play time is recorded, as the next test checks.
    manager->inGame = true;
    // 100 seconds since the last record on top of the 50 already counted should make 150.
    store.setInt("play_last", GameManager::getCurrentTime() - 100);
    store.setInt("play_duration", 50);
    // Has nothing to do with play time. It stands for any change still waiting in the store when
    // the game goes away.
    store.setString("gold", "1234");
    // Launching may have made calls of its own; only those of the trip to the background are
    // compared.
    audio().clearCalls();
    eng::Director& director = eng::Director::instance();
    director.queueEvent(appEvent(eng::InputEvent::Type::EnterBackground));
    director.step(1.0 / 60);

    EXPECT_TRUE(director.isPaused());
    EXPECT_EQ(audio().calls(), Calls{"pauseMusic"});
    EXPECT_EQ(store.pendingCount(), 0u);
    {
        // A separate store on the same file sees only what was really written, not what the first
        // one still holds in memory. It is gone again before the game returns.
        eng::KeyValueStore reopened;
        reopened.open(path);
        EXPECT_EQ(reopened.getString("gold"), "1234");
        int duration = reopened.getInt("play_duration");
        EXPECT_GE(duration, 150);
        EXPECT_LE(duration, 152);  // the clock may tick while the test runs
    }

    audio().clearCalls();
    director.queueEvent(appEvent(eng::InputEvent::Type::EnterForeground));
    // The director is paused here, yet the step must still handle events, or the game could never
    // wake up.
    director.step(1.0 / 60);
    EXPECT_FALSE(director.isPaused());
    EXPECT_EQ(audio().calls(), Calls{"resumeMusic"});
    // It was 100 seconds old before the trip. Starting again from now keeps the time away from
    // being counted as play.
    int last = store.getInt("play_last");
    EXPECT_LE(GameManager::getCurrentTime() - last, 1);
    // Closed before the file is removed, so that the store does not hold a deleted file open.
    store.close();
    std::remove(path.c_str());
}

TEST_F(GameManagerTest, OutsideAGameTheTripToTheBackgroundRecordsNoPlayTime) {
    AppDelegate app;
    app.applicationDidFinishLaunching();
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    // A value no clock would give, so any recording at all would show.
    store.setInt("play_last", 7);
    eng::Director& director = eng::Director::instance();
    director.queueEvent(appEvent(eng::InputEvent::Type::EnterBackground));
    // Both events are handled in one step, in the order queued: the pause is undone by the resume,
    // which is why the director ends up running.
    director.queueEvent(appEvent(eng::InputEvent::Type::EnterForeground));
    director.step(1.0 / 60);
    EXPECT_EQ(store.getInt("play_last"), 7);
    // The key must be absent, not zero: nothing was added outside a game.
    EXPECT_FALSE(store.contains("play_duration"));
    EXPECT_FALSE(director.isPaused());
}

// A missing "play_last" adds nothing and a missing total starts at 0. The total is raised to 0
// before adding, so -5 and 10 seconds give 10, not 5.
TEST_F(GameManagerTest, PlayDurationAddsTheTimeSinceTheLastRecord) {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    struct Case {
        int sinceLast;       // seconds before now of "play_last"; -1: absent
        int previous;        // "play_duration"; -1000: absent
        int expected;
    } cases[] = {
        {30, 40, 70},
        {30, -1000, 30},
        {-1, 25, 25},
        {-1, -1000, 0},
        {10, -5, 10},  // a negative total counts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sinceLast << " " << c.previous);
        // Both keys are removed first because the store keeps what the previous case wrote, and an
        // absent key is one of the inputs.
        store.remove("play_last");
        store.remove("play_duration");
        if (c.sinceLast >= 0) store.setInt("play_last", GameManager::getCurrentTime() - c.sinceLast);
        if (c.previous != -1000) store.setInt("play_duration", c.previous);
        manager->recordGameDuration();
        int duration = store.getInt("play_duration");
        EXPECT_GE(duration, c.expected);
        // The clock may move on by a second between setting "play_last" and recording, so one more
        // is allowed.
        EXPECT_LE(duration, c.expected + 1);
    }
    manager->recordGameLastTime();
    EXPECT_LE(GameManager::getCurrentTime() - store.getInt("play_last"), 1);
}

TEST_F(GameManagerTest, ClockReadingsAreWholeSecondsAndLocalDays) {
    // Masked to 31 bits so that the wall clock is cut the same way as a time that has to fit a
    // non-negative int. The readings before and after then bracket the one under test.
    long long before = static_cast<long long>(std::time(nullptr)) & 0x7fffffff;
    int now = GameManager::getCurrentTime();
    long long after = static_cast<long long>(std::time(nullptr)) & 0x7fffffff;
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);

    long today = GameManager::getTodayTime();
    long long wall = static_cast<long long>(std::time(nullptr));
    // The POSIX variable timezone counts seconds west of Greenwich. Taking it off local midnight
    // gives the midnight of the same date in UTC, which is a whole number of days.
    EXPECT_EQ((today - timezone) % 86400, 0);
    // The local date's midnight lies within a day and the zone's offset of now.
    EXPECT_LE(today - timezone, wall + 14 * 3600);
    EXPECT_GT(today - timezone, wall - 86400 - 14 * 3600);
}

TEST_F(GameManagerTest, TheGameDayTurnsAtLocalMidnightOnAFixedClock) {
    const char* saved = std::getenv("TZ");
    // Copied now, because setenv may overwrite the text that getenv points to.
    const std::string savedZone = saved ? saved : "";
    setenv("TZ", "UTC-8", 1);  // POSIX spelling of eight hours east of Greenwich
    tzset();
    long long clock = 0;
    // The lambda reads the local variable by reference, so assigning to it moves the game's clock.
    // It therefore has to be taken out again before this function ends.
    GameManager::setWallClock([&] { return clock; });

    clock = 1798126200;  // 2026-12-24 15:30 UTC: 23:30 on the 24th there
    long lateEvening = GameManager::getTodayTime();
    clock = 1798133400;  // 17:30 UTC: 01:30 on the 25th there, still the 24th in Greenwich
    long afterMidnight = GameManager::getTodayTime();
    EXPECT_EQ(GameManager::getCurrentTime(), 1798133400);

    // Clock and zone are put back before the checks, so nothing after this point runs on the fixed
    // time.
    GameManager::setWallClock(nullptr);
    // Being unset and being set to an empty text are different states, so the pointer decides
    // which one to restore, not the copied text.
    if (saved) {
        setenv("TZ", savedZone.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();

    // Day 20811 begins at midnight in Greenwich. Eight hours further east the same date begins
    // eight hours earlier.
    EXPECT_EQ(lateEvening, 20811L * 86400 - 8 * 3600);
    // The two readings are only two hours apart, but local midnight lies between them, so the day
    // moves on by a full 86400 seconds.
    EXPECT_EQ(afterMidnight - lateEvening, 86400);
}

// ---------------------------------------------------------------- base classes

class FinishingScreen : public BOLayer, private GameObject {
public:
    // Keeps a bare pointer for comparison and takes no share in the layer's ownership.
    void onEventFin(eng::Layer* eventLayer) override { finished = eventLayer; }
    eng::Layer* finished = nullptr;
    using GameObject::callRemove;
    using GameObject::getPlayer;
};

TEST_F(GameManagerTest, ScreensHearFinishedEventsAndRemoveNodesAtAnimationEnd) {
    auto screen = eng::make<FinishingScreen>();
    auto eventLayer = eng::Layer::create();
    // Called through the base, which is how code that knows only BOLayer would do it. The override
    // must be reached all the same.
    BOLayer& base = *screen;
    base.onEventFin(eventLayer);
    EXPECT_EQ(screen->finished, eventLayer.get());
    EXPECT_EQ(screen->getPlayer(), manager->player.get());
    BOLayer::create()->onEventFin(eventLayer);  // the base ignores it

    auto badge = eng::Node::create();
    screen->addChild(badge);
    // The local reference keeps the badge alive after it leaves the screen, so it can still be
    // looked at. It must be both hidden and detached.
    screen->callRemove(badge);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_EQ(badge->parent(), nullptr);
    EXPECT_EQ(screen->childCount(), 0u);
    // Null must be accepted quietly; getting past this line is the whole check.
    screen->callRemove(nullptr);
}

}  // namespace
