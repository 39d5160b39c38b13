// The save and load screen: the slots with their names and dates, loading, saving, the
// overwrite question and the messages.
#include "FrontEndDriving.h"
#include "EndLayer.h"
#include "LoadLayer.h"
#include "LoadingLayer.h"
#include "MainLayer.h"
#include "SceneRegistry.h"
#include "ScreenTest.h"
#include "TitleLayer.h"
#include "eng/Log.h"

using frontend::runningLayer;
using frontend::tapTag;

// Builds saves through the player itself, then opens the screen and taps slots by tag, the tag
// being the slot number. Opening the screen starts from a new game named Emma, so a changed name
// proves that a slot was really loaded.
class LoadTest : public ScreenTest {
protected:
    void saveGame(int slot, const std::string& name, int year, int month, int day) {
        // Starting from a new game keeps values of an earlier save out of this one; fields not set
        // here stay at their starting values.
        ScreenOpeners::prepareNewGame();
        player->name = name;
        player->years = year;
        player->months = month;
        player->days = day;
        player->saveProfile(slot);
    }
};

TEST_F(LoadTest, FilledSlotsShowTheirNameAndDateAndEmptyOnesAreOff) {
    saveGame(0, "Ada", 2046, 1, 1);
    saveGame(2, "Emma", 2047, 3, 12);
    open("load");
    EXPECT_NE(driver.findByText("Emma"), nullptr);
    EXPECT_NE(driver.findByText("March  12,  2047"), nullptr);
    EXPECT_NE(driver.findByText("January  1,  2046"), nullptr);
    // Two of the four slots were saved, so two buttons are off and two are on.
    EXPECT_EQ(frontend::countButtons(driver, "saveloadoff.png"), 2u);
    EXPECT_EQ(frontend::countButtons(driver, "saveloadon.png"), 2u);
}

TEST_F(LoadTest, LoadingSlotZeroGoesHomeWithoutAQuestion) {
    saveGame(0, "Ada", 2048, 6, 2);
    open("load");  // on a new game: nothing of slot 0 is in memory yet
    // Guards the test: if Ada were already in memory, the check after the tap would prove nothing.
    ASSERT_EQ(player->name, "Emma");
    ASSERT_TRUE(tapTag(driver, 0));
    EXPECT_EQ(driver.findTextContaining("will be replaced"), nullptr);
    EXPECT_EQ(player->name, "Ada");
    EXPECT_EQ(player->years, 2048);
    EXPECT_NE(runningLayer<LoadingLayer>(), nullptr);
    // The loading screen is up right after the tap and gives way to the home within two frames.
    driver.stepFrames(2);
    EXPECT_NE(runningLayer<MainLayer>(), nullptr);
}

TEST_F(LoadTest, AFreeSlotAsksFirstAndAnEmptyOneSaysSo) {
    saveGame(1, "Bea", 2049, 2, 3);
    saveGame(0, "Ada", 2046, 1, 1);
    open("load");
    ASSERT_TRUE(tapTag(driver, 3));
    driver.stepSeconds(0.5);
    ASSERT_NE(driver.findByText("This slot is empty."), nullptr);
    ASSERT_TRUE(tapPicture("button_gotta.png"));
    EXPECT_EQ(driver.findByText("This slot is empty."), nullptr);

    ASSERT_TRUE(tapTag(driver, 1));
    driver.stepSeconds(0.5);
    ASSERT_NE(driver.findTextContaining("will be replaced"), nullptr);
    ASSERT_TRUE(tapPicture("button_cancel.png"));
    EXPECT_EQ(player->name, "Emma");
    ASSERT_TRUE(tapTag(driver, 1));
    driver.stepSeconds(0.5);
    ASSERT_TRUE(tapPicture("button_confirm.png"));
    EXPECT_EQ(player->name, "Bea");
    EXPECT_EQ(player->fileID, 1);
    EXPECT_NE(runningLayer<LoadingLayer>(), nullptr);
}

// With Chinese chosen the slots speak the original wording: the empty slot's message, the save's
// message and the months of the slots' dates all come from the one table of texts.
TEST_F(LoadTest, InChineseTheSlotsShowTheOriginalWording) {
    Strings::setLanguage(Strings::Language::Chinese);
    saveGame(0, "Ada", 2046, 1, 1);
    saveGame(1, "Bea", 2049, 3, 12);
    open("load");
    EXPECT_NE(driver.findByText("三月  12,  2049"), nullptr);
    ASSERT_TRUE(tapTag(driver, 3));
    driver.stepSeconds(0.5);
    ASSERT_NE(driver.findByText("Archive no content！"), nullptr);
    ASSERT_TRUE(tapPicture("button_gotta.png"));
    open("save");
    ASSERT_TRUE(tapTag(driver, 2));
    driver.stepSeconds(0.5);
    EXPECT_NE(driver.findByText("Save complete！"), nullptr);
}

TEST_F(LoadTest, SavingIntoSlotZeroByHandAndIntoAFreeSlot) {
    for (int slot : {0, 2}) {
        saveGame(0, "Old", 2046, 1, 1);
        open("save");
        player->name = "Cleo";
        player->years = 2050;
        ASSERT_TRUE(tapTag(driver, slot));
        driver.stepSeconds(0.5);
        EXPECT_NE(driver.findByText("Saved!"), nullptr) << slot;
        EXPECT_EQ(player->store().getString("name_" + std::to_string(slot)), "Cleo") << slot;
        EXPECT_EQ(player->store().getInt("years_" + std::to_string(slot)), 2050) << slot;
        // The panel shows the new save at once.
        EXPECT_NE(driver.findByText("January  1,  2050"), nullptr) << slot;
        ASSERT_TRUE(tapPicture("button_gotta.png"));
        driver.stepFrames(2);
        // Home may open with a story scene of that year first; home is where it ends.
        ASSERT_TRUE(frontend::playEventToEnd(driver)) << slot;
        driver.stepSeconds(1.0);
        EXPECT_NE(runningLayer<MainLayer>(), nullptr) << slot;
    }
}

TEST_F(LoadTest, AGameOfTheYear2052OpensTheEnding) {
    saveGame(0, "Ada", 2052, 1, 1);
    open("load");
    ASSERT_TRUE(tapTag(driver, 0));
    // One frame is enough because the year 2052 leads straight to the ending, without the loading
    // screen in between.
    driver.stepFrames(1);
    EXPECT_NE(runningLayer<EndLayer>(), nullptr);
    EXPECT_EQ(runningLayer<LoadingLayer>(), nullptr);
    EXPECT_EQ(player->years, 2052);
}

TEST_F(LoadTest, CloseLeavesToTheTitleInLoadMode) {
    open("load");
    ASSERT_TRUE(tapPicture("button_close.png"));
    driver.stepFrames(1);
    EXPECT_NE(runningLayer<TitleLayer>(), nullptr);
}
