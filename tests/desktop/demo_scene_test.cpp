// The desktop host's design height and the demonstration scene played as a player would.
#include <gtest/gtest.h>

#include <algorithm>

#include "DemoScene.h"
#include "GameManager.h"
#include "SceneRegistry.h"
#include "eng/Audio.h"
#include "eng/KeyValueStore.h"
#include "eng/Director.h"
#include "eng/Node.h"
#include "eng/SceneDriver.h"
#include "eng/TextureCache.h"

using desktop::DemoScene;

// Every test begins with the demonstration running and one frame played, on a store in memory and
// with an empty sound record.
class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& director = eng::Director::instance();
        director.reset();
        director.setFrameSize(eng::Size(640, 1136));
        director.setDesignResolution(eng::Size(640, 1136));
        eng::KeyValueStore::instance().open(eng::KeyValueStore::kMemoryPath);
        GameManager::resetSharedGameManager();
        // The record is emptied before the scene is made, so the music it starts with is still in
        // the list when a test looks for it.
        eng::SilentAudio::shared().reset();
        DemoScene::registerAsFirstScreens();
        scene = DemoScene::create();
        director.runWithScene(scene);
        driver.stepFrames(1);
    }
    void TearDown() override {
        eng::Director::instance().reset();
        // The registry is shared by the whole program; the screens registered in SetUp would
        // otherwise stay for later tests.
        SceneRegistry::instance().clear();
        GameManager::resetSharedGameManager();
    }

    // This reference keeps the first scene alive after another replaces it, so its address cannot
    // be reused and comparing the two scenes is meaningful.
    eng::RefPtr<DemoScene> scene;
    eng::SceneDriver driver;
};

TEST_F(DemoSceneTest, ButtonGrowsWhileHeldAndCountsPresses) {
    eng::Node* button = driver.findByTag(DemoScene::kTagButton);
    ASSERT_NE(button, nullptr);
    eng::Vec2 centre = eng::SceneDriver::worldCenter(*button);

    // Press and release are sent apart so that the button can be measured while it is held; the
    // 0.1 seconds after each let the change of size finish.
    driver.press(centre);
    driver.stepSeconds(0.1);
    EXPECT_FLOAT_EQ(button->scale(), 1.25f);
    driver.release();
    driver.stepSeconds(0.1);
    EXPECT_FLOAT_EQ(button->scale(), 1.0f);
    EXPECT_EQ(scene->pressCount(), 1);
    EXPECT_NE(driver.findByText("Pressed 1 time"), nullptr);

    // The second press also checks the label's plural: "1 time" becomes "2 times".
    driver.tap(centre);
    EXPECT_EQ(scene->pressCount(), 2);
    EXPECT_NE(driver.findByText("Pressed 2 times"), nullptr);
}

TEST_F(DemoSceneTest, DraggingOffTheButtonDoesNotPressIt) {
    eng::Node* button = driver.findByTag(DemoScene::kTagButton);
    ASSERT_NE(button, nullptr);
    eng::Vec2 centre = eng::SceneDriver::worldCenter(*button);
    // The finger goes down on the button but comes up 300 units away, so the release must not
    // count.
    driver.drag(centre, eng::Vec2(centre.x, centre.y + 300));
    EXPECT_EQ(scene->pressCount(), 0);
    EXPECT_NE(driver.findByText("Not pressed yet"), nullptr);
}

TEST_F(DemoSceneTest, PicturesAreMadeInMemoryAndTheSceneKeepsMoving) {
    eng::Node* house = driver.findByTag(DemoScene::kTagPicture);
    ASSERT_NE(house, nullptr);
    EXPECT_GT(house->contentSize().width, 0);
    EXPECT_GT(eng::TextureCache::instance().bytesHeld(), 0u);
    float before = house->scale();
    driver.stepSeconds(0.6);
    EXPECT_NE(house->scale(), before);
    EXPECT_NE(driver.findTextContaining("欢迎回家"), nullptr);
}

TEST_F(DemoSceneTest, SoundsAndSceneChangesGoThroughTheGameManager) {
    // A reference to the live record, not a copy: the sound of the later tap shows up in the same
    // list.
    const auto& calls = eng::SilentAudio::shared().calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "playMusic music/1-music.ogg loop"), calls.end());

    eng::Node* reload = driver.findByTag(DemoScene::kTagReloadButton);
    ASSERT_NE(reload, nullptr);
    // Emptied so that the effect found afterwards can only come from this tap.
    eng::SilentAudio::shared().clearCalls();
    driver.tap(eng::SceneDriver::worldCenter(*reload));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "effect music/29_sound.ogg"), calls.end());

    // The loading screen is up for a frame, then a fresh demonstration replaces it.
    driver.stepFrames(3);
    // The cast gives null while any other kind of scene is running, such as the loading screen.
    auto* running = dynamic_cast<DemoScene*>(eng::Director::instance().runningScene());
    ASSERT_NE(running, nullptr);
    // The new scene has to be another object, with its own press count back at 0.
    EXPECT_NE(running, scene.get());
    EXPECT_EQ(running->pressCount(), 0);
}
