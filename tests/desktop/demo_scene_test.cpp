// The desktop host's design height and the demonstration scene played as a player would.
#include <gtest/gtest.h>

#include "DemoScene.h"
#include "DesktopApp.h"
#include "eng/Director.h"
#include "eng/Node.h"
#include "eng/SceneDriver.h"
#include "eng/TextureCache.h"

using desktop::DemoScene;
using desktop::DesktopApp;

TEST(DesktopApp, DesignHeightFollowsTheFrameWithinTheLaidOutRange) {
    struct Case { int w, h, expected; };
    const Case cases[] = {
        {1080, 1920, 1136}, {768, 1024, 960}, {720, 1280, 1136}, {640, 1000, 1000},
        {540, 960, 1136}, {640, 960, 960}, {0, 100, 960},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopApp::designHeightFor(c.w, c.h), c.expected) << c.w << "x" << c.h;
    }
}

class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& director = eng::Director::instance();
        director.reset();
        director.setFrameSize(eng::Size(640, 1136));
        director.setDesignResolution(eng::Size(640, 1136));
        scene = DemoScene::create();
        director.runWithScene(scene);
        driver.stepFrames(1);
    }
    void TearDown() override { eng::Director::instance().reset(); }

    eng::RefPtr<DemoScene> scene;
    eng::SceneDriver driver;
};

TEST_F(DemoSceneTest, ButtonGrowsWhileHeldAndCountsPresses) {
    eng::Node* button = driver.findByTag(DemoScene::kTagButton);
    ASSERT_NE(button, nullptr);
    eng::Vec2 centre = eng::SceneDriver::worldCenter(*button);

    driver.press(centre);
    driver.stepSeconds(0.1);
    EXPECT_FLOAT_EQ(button->scale(), 1.25f);
    driver.release();
    driver.stepSeconds(0.1);
    EXPECT_FLOAT_EQ(button->scale(), 1.0f);
    EXPECT_EQ(scene->pressCount(), 1);
    EXPECT_NE(driver.findByText("Pressed 1 time"), nullptr);

    driver.tap(centre);
    EXPECT_EQ(scene->pressCount(), 2);
    EXPECT_NE(driver.findByText("Pressed 2 times"), nullptr);
}

TEST_F(DemoSceneTest, DraggingOffTheButtonDoesNotPressIt) {
    eng::Node* button = driver.findByTag(DemoScene::kTagButton);
    ASSERT_NE(button, nullptr);
    eng::Vec2 centre = eng::SceneDriver::worldCenter(*button);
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
