// The ending screen played through taps: the rival choice of ending 6, the completion box and
// its gold once per save, the count of endings, and the fallback ending of an untrained game.
#include <string>

#include "EndLayer.h"
#include "EventPlaythrough.h"
#include "ScreenTest.h"
#include "eng/Actions.h"
#include "eng/Log.h"

namespace {

// Each test opens the ending screen through openEnding, plays its events by taps, then reads the
// pictures in view, the player and the key-value store. The finished save from saveFinishedGame
// has to exist before an ending is asked for by number.
class EndingTest : public ScreenTest {
protected:
    EndLayer* openEnding(const std::string& ending = "") {
        std::map<std::string, std::string> options;
        // Without a name the option is left out, so the screen picks the ending itself, as the
        // last test needs.
        if (!ending.empty()) options["ending"] = ending;
        // A year of 0 opens with -1; any other year opens with 1, the number saveFinishedGame
        // saves under.
        eng::Scene* scene = open("ending", options, player->years == 0 ? -1 : 1);
        if (!scene) return nullptr;
        for (const eng::RefPtr<eng::Node>& child : scene->children())
            if (auto* end = dynamic_cast<EndLayer*>(child.get())) return end;
        return nullptr;
    }
    void saveFinishedGame() {
        ScreenOpeners::prepareNewGame();
        player->years = 2052;
        player->saveProfile(1);
    }
    bool shows(const std::string& picture) {
        // Several nodes may carry the same picture, so one visible node is enough and hidden ones
        // do not count.
        for (eng::Node* node : driver.findAllByPicture(picture))
            if (driver.visibleInScene(*node)) return true;
        return false;
    }
    bool seen(const char* id) const {
        return std::find(player->eventArray.begin(), player->eventArray.end(), id) != player->eventArray.end();
    }
    int endTimes() { return eng::KeyValueStore::instance().getInt(EndLayer::kEndTimesKey); }
};

TEST_F(EndingTest, TheRivalPathLeadsFromEvent96ThroughTheChoiceToTheCompletionBox) {
    saveFinishedGame();
    EndLayer* end = openEnding("6");
    ASSERT_TRUE(end);
    EXPECT_EQ(end->firstEvent(), 96);
    EXPECT_TRUE(seen("96"));
    ASSERT_TRUE(playthrough::finishEvents(driver));
    EXPECT_TRUE(shows("end_961.png"));
    EXPECT_TRUE(shows("end_962.png"));
    EXPECT_FALSE(shows("endbox.png"));
    EXPECT_EQ(endTimes(), 0);  // the choice is not an ending yet

    ASSERT_TRUE(tapPicture("end_961.png"));
    EXPECT_FALSE(shows("end_962.png"));
    EXPECT_EQ(player->helpDict.get("rivalry").asString(), "961");
    EXPECT_TRUE(seen("961"));
    ASSERT_TRUE(playthrough::finishEvents(driver));
    driver.stepSeconds(0.5);
    ASSERT_TRUE(shows("endbox.png"));
    EXPECT_EQ(endTimes(), 1);

    // Read while the box is open but before its button is tapped, so the difference below is
    // exactly what closing it pays.
    const int gold = player->gold;
    ASSERT_TRUE(tapPicture("button_plan_cofirm.png"));
    EXPECT_FALSE(shows("endbox.png"));
    EXPECT_EQ(player->gold, gold + EndLayer::kCompletionGold);
    EXPECT_EQ(player->helpDict.get("end").asString(), "1");
    EXPECT_TRUE(shows("logozorvan.png"));
    {
        Player reread(eng::KeyValueStore::instance());  // the gold is saved with the box's close
        EXPECT_EQ(reread.gold, gold + EndLayer::kCompletionGold);
    }

    // Reopened, the finished save replays the rival it chose and goes straight on.
    player->saveProfile(1);
    end = openEnding("6");
    ASSERT_TRUE(end);
    // The rival is kept in helpDict under "rivalry", so the screen starts at 961 and skips both 96
    // and the choice.
    EXPECT_EQ(end->firstEvent(), 961);
    ASSERT_TRUE(playthrough::finishEvents(driver));
    driver.stepSeconds(0.5);
    EXPECT_FALSE(shows("end_961.png"));
    EXPECT_FALSE(shows("endbox.png"));
    EXPECT_EQ(player->gold, gold + EndLayer::kCompletionGold);
    // The count rises with each ending reached, here from 1 to 2, while the gold stays as it was
    // after the first payment.
    EXPECT_EQ(endTimes(), 2);
}

TEST_F(EndingTest, ASaveCompletedOncePaysNoMoreTheSecondTime) {
    saveFinishedGame();
    ASSERT_TRUE(openEnding("3"));
    ASSERT_TRUE(playthrough::finishEvents(driver));
    driver.stepSeconds(0.5);
    ASSERT_TRUE(tapPicture("button_plan_cofirm.png"));
    // Taken after the first box has paid, so any second payment would show as a difference at the
    // end.
    const int gold = player->gold;
    driver.stepSeconds(3.5);  // the logo fades in, stays and the title follows

    player->saveProfile(1);
    ASSERT_TRUE(openEnding("3"));
    ASSERT_TRUE(playthrough::finishEvents(driver));
    driver.stepSeconds(0.5);
    EXPECT_FALSE(shows("endbox.png"));
    EXPECT_FALSE(shows("logozorvan.png"));
    EXPECT_EQ(player->gold, gold);
}

TEST_F(EndingTest, AnUntrainedDaughterGetsTheEndingOfNoConditions) {
    EndLayer* end = openEnding();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->ending(), EndLayer::kFallbackEnding);
    EXPECT_EQ(end->firstEvent(), 935);
    EXPECT_TRUE(seen("935"));
}

// An ending number too long for its event ("9" and nine digits) plays no event instead of
// stopping the program, and the screen still reaches its completion box.
TEST_F(EndingTest, ANineDigitEndingPlaysNoEventAndTheScreenGoesOn) {
    saveFinishedGame();
    eng::LogCapture logs;
    EndLayer* end = openEnding("999999999");
    ASSERT_TRUE(end);
    EXPECT_EQ(end->ending(), 999999999);
    EXPECT_EQ(end->firstEvent(), 0);
    EXPECT_FALSE(seen("0"));
    EXPECT_EQ(logs.levelOf("ending 999999999 has no event number"), eng::LogLevel::Warning);
    driver.stepSeconds(0.5);
    EXPECT_TRUE(shows("endbox.png"));
    EXPECT_EQ(endTimes(), 1);
}

}  // namespace
