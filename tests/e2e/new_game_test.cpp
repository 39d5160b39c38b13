// A new player's whole way from the title to the home screen: the prologue, event 101, the name
// and blood type, the birthday, a typed call, event 102, and the game saved in slot 0.
#include "FrontEndDriving.h"
#include "BeginLayer.h"
#include "LoadingLayer.h"
#include "MainLayer.h"
#include "SceneRegistry.h"
#include "ScreenTest.h"
#include "SetBirthLayer.h"
#include "SetCallLayer.h"
#include "SetNameLayer.h"
#include "TitleLayer.h"
#include "eng/Log.h"

using frontend::runningLayer;
using frontend::tapTag;

class NewGameTest : public ScreenTest {};

TEST_F(NewGameTest, FromTheTitleToTheHomeScreenWithTypedNames) {
    open("title");
    ASSERT_TRUE(tapPicture("button_newgame.png"));
    driver.stepFrames(1);
    ASSERT_NE(runningLayer<BeginLayer>(), nullptr);
    for (int page = 1; page <= 3; ++page) {
        driver.tap({320, 500});
        driver.stepSeconds(1.1);
    }
    ASSERT_TRUE(frontend::playEventToEnd(driver));  // event 101
    driver.stepFrames(1);

    ASSERT_NE(runningLayer<SetNameLayer>(), nullptr);
    ASSERT_TRUE(tapPicture("img_name.png"));
    for (int i = 0; i < 4; ++i) driver.deleteBackward();
    driver.type("Lily");
    driver.commitText();
    ASSERT_TRUE(tapPicture("button_blood_b1.png"));
    ASSERT_TRUE(tapPicture("button_next.png"));
    driver.stepFrames(1);

    ASSERT_NE(runningLayer<SetBirthLayer>(), nullptr);
    ASSERT_TRUE(tapTag(driver, SetBirthLayer::kMonthTagBase + 5));
    ASSERT_TRUE(tapTag(driver, SetBirthLayer::kDayTagBase + 20));
    ASSERT_TRUE(tapPicture("button_plan_cofirm.png"));
    driver.stepFrames(1);

    auto* call = runningLayer<SetCallLayer>();
    ASSERT_NE(call, nullptr);
    ASSERT_TRUE(frontend::tapNode(driver, call->callLabel()));
    for (int i = 0; i < 4; ++i) driver.deleteBackward();
    driver.type("Dad");
    driver.tap({320, 40});  // a tap elsewhere ends the typing
    eng::LogCapture log;
    ASSERT_TRUE(tapPicture("button_done.png"));
    driver.stepFrames(1);
    ASSERT_TRUE(frontend::playEventToEnd(driver));  // event 102
    driver.stepFrames(3);

    // The home screen, reached through the loading screen's routing.
    EXPECT_TRUE(log.contains("loadinglayer:push()"));
    EXPECT_NE(runningLayer<MainLayer>(), nullptr);
    EXPECT_TRUE(manager->inGame);

    eng::KeyValueStore& store = player->store();
    EXPECT_TRUE(store.getBool("playerInfo"));
    EXPECT_EQ(store.getString("name_0"), "Lily");
    EXPECT_EQ(store.getString("call_0"), "Dad");
    EXPECT_EQ(store.getString("bloodtype_0"), "B");
    EXPECT_EQ(store.getInt("birth_months_0"), 5);
    EXPECT_EQ(store.getInt("birth_days_0"), 20);
    EXPECT_EQ(store.getString("constellation_0"), "Taurus");
    EXPECT_EQ(store.getInt("years_0"), 2046);
    EXPECT_EQ(store.getInt("months_0"), 1);
    // The "B" starting attributes were applied before the save.
    EXPECT_EQ(store.getString("dataDict_0_count").empty(), false);
    EXPECT_EQ(player->dataDict.get("glamour").asInt(), 90);
}
