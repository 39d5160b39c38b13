// The event screen on the shipped story scripts, played headless through taps on the bubble, the
// captions and the choices: what the new-game and new-year events give, play and record. (That
// every page fits its bubble with the real fonts is lint's check of the shipped folder.)
// Depends on the ScreenTest fixture (shipped build assets) and EventLayer.
#include <algorithm>
#include <string>
#include <vector>

#include "EventLayer.h"
#include "ScreenTest.h"

namespace {

class EventScreenTest : public ScreenTest {
protected:
    // Plays the event as a whole screen, tapping the first choice whenever it waits, until it ends.
    EventLayer* play(int id) {
        eng::RefPtr<eng::Scene> scene = EventLayer::sceneWithID(id);
        eng::Director::instance().runWithScene(scene);
        layer_ = dynamic_cast<EventLayer*>(scene->children().front().get());
        for (int frame = 0; frame < 60 * 600 && !layer_->isFinished(); ++frame) {
            if (frame % 30 == 0) {
                if (eng::Node* target = layer_->tapTarget(0)) driver.tap(eng::SceneDriver::worldCenter(*target));
            }
            driver.stepFrames(1);
        }
        EXPECT_TRUE(layer_->isFinished()) << "event " << id << " stopped at row " << layer_->currentRowNumber();
        EXPECT_EQ(layer_->faultReason(), "");
        return layer_;
    }

    static std::vector<std::string> musicPlayed() {
        std::vector<std::string> tracks;
        for (const std::string& call : eng::SilentAudio::shared().calls())
            if (call.rfind("playMusic ", 0) == 0) tracks.push_back(call.substr(10));
        return tracks;
    }

    static eng::Value::Array album(Player& p, const char* list) {
        const eng::Value* pictures = p.imageDict.find(list);
        return pictures && pictures->isArray() ? pictures->asArray() : eng::Value::Array{};
    }

    EventLayer* layer_ = nullptr;
};

TEST_F(EventScreenTest, TheArrivalGivesNothingTheSetupWouldWipeAndPlaysTheTenderTheme) {
    player->newGameStart();
    player->isMusicOn = true;
    const eng::Dictionary before = player->dataDict;
    const int gold = player->gold;
    play(101);
    EXPECT_EQ(player->dataDict, before);
    EXPECT_EQ(player->gold, gold);
    for (const auto& row : layer_->rows()) EXPECT_NE(EventLayer::field(row, 1), "reward") << row[0];
    EXPECT_EQ(musicPlayed(), std::vector<std::string>{"music/7-music.ogg once"});
}

TEST_F(EventScreenTest, TheFirstEveningPlaysAWarmTheme) {
    player->newGameStart();
    player->isMusicOn = true;
    play(102);
    std::vector<std::string> tracks = musicPlayed();
    ASSERT_FALSE(tracks.empty());
    EXPECT_EQ(tracks.front(), "music/7-music.ogg once");
}

TEST_F(EventScreenTest, TheNewYearShowsAnEventPictureAndGivesHerThePresent) {
    player->newGameStart();
    player->isMusicOn = true;
    player->dataDict.set("feel", "10");
    const int gold = player->gold;
    play(114);
    EXPECT_TRUE(album(*player, "holiday").empty()) << "no holiday was taken";
    const eng::Value::Array events = album(*player, "event");
    EXPECT_NE(std::find(events.begin(), events.end(), eng::Value("4")), events.end());
    EXPECT_EQ(player->gold, gold) << "the present is hers, not the household's gold";
    EXPECT_GT(player->dataDict.get("feel").asInt(), 10);
    std::vector<std::string> tracks = musicPlayed();
    ASSERT_FALSE(tracks.empty());
    EXPECT_NE(tracks.front(), "music/2-music.ogg once") << "not the sad farewell";
}

}  // namespace
