// The prologue: pages that roll their text, taps that skip one page at a time, and event 101
// with the name screen after it.
#include "FrontEndDriving.h"
#include "BeginLayer.h"
#include "EventLayer.h"
#include "ScreenTest.h"
#include "SetNameLayer.h"

using frontend::runningLayer;

// Drives the opening through simulated taps, keys and clock steps, then checks which layer the
// running scene holds. Tests look the layer up by type with runningLayer, which gives null when
// another screen is up, so a non-null result also proves the screen change. They look it up again
// after a step that may change the scene, because an earlier pointer belongs to the old one.
class PrologueTest : public ScreenTest {
protected:
    void tapAnywhere() { driver.tap({320, 480}); }
};

TEST_F(PrologueTest, ThreeQuickTapsSkipOnlyOnePage) {
    open("prologue");
    auto* prologue = runningLayer<BeginLayer>();
    ASSERT_NE(prologue, nullptr);
    EXPECT_EQ(prologue->page(), 1);
    tapAnywhere();
    tapAnywhere();
    tapAnywhere();
    // The taps came with no step between them, so they all fall within one page turn: page 1
    // becomes 2, not 4.
    driver.stepSeconds(1.1);
    EXPECT_EQ(prologue->page(), 2);
    EXPECT_EQ(prologue->pageSprite()->pictureName(), "begin2.jpg");
    ASSERT_NE(prologue->wordSprite(), nullptr);
    EXPECT_EQ(prologue->wordSprite()->pictureName(), "beginword2.png");
}

TEST_F(PrologueTest, TheTextRollsUpFromBelowTheScreenToAboveIt) {
    open("prologue");
    auto* prologue = runningLayer<BeginLayer>();
    eng::Sprite* word = prologue->wordSprite();
    ASSERT_NE(word, nullptr);
    const float h = word->contentSize().height;
    // The position is the sprite's centre and y grows upwards, so y + h / 2 is its top edge, here
    // still under the screen.
    EXPECT_LT(word->position().y + h / 2, 0);
    driver.stepSeconds(10);
    EXPECT_GT(word->position().y, 0);
    EXPECT_LT(word->position().y, 960);
    driver.stepSeconds(9.9);
    // Now the bottom edge, y - h / 2, has passed the top at 960. That is 19.9 s in, with page 1
    // still up, so the word pointer is still the current one.
    EXPECT_GT(word->position().y - h / 2, 960);
    EXPECT_EQ(prologue->page(), 1);
}

TEST_F(PrologueTest, WithoutTapsThePagesPlayInAboutAMinuteThenEvent101LeadsToTheName) {
    open("prologue");
    // Brackets the change: still the prologue at 61.5 s, the event by 62.5 s, so three pages
    // average a little over 20 s each.
    driver.stepSeconds(61.5);
    EXPECT_NE(runningLayer<BeginLayer>(), nullptr);
    driver.stepSeconds(1.0);
    auto* event = runningLayer<EventLayer>();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->eventID(), 101);
    EXPECT_EQ(manager->afterEventTarget, 7);
    ASSERT_TRUE(frontend::playEventToEnd(driver));
    EXPECT_NE(runningLayer<SetNameLayer>(), nullptr);
}

TEST_F(PrologueTest, ATapOnPageThreeGoesStraightToTheEvent) {
    open("prologue");
    tapAnywhere();
    driver.stepSeconds(1.1);
    tapAnywhere();
    driver.stepSeconds(1.1);
    ASSERT_EQ(runningLayer<BeginLayer>()->page(), 3);
    tapAnywhere();
    driver.stepFrames(1);
    auto* event = runningLayer<EventLayer>();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->eventID(), 101);
}

TEST_F(PrologueTest, EnterOrSpaceTurnsTheEventsPagesAsATapWould) {
    open("prologue");
    for (int page = 1; page <= 3; ++page) {
        tapAnywhere();
        driver.stepSeconds(1.1);
    }
    auto* event = runningLayer<EventLayer>();
    ASSERT_NE(event, nullptr);
    int keys = 0;
    // The limit of 18000 passes ends the loop if the event never finishes. Its condition also
    // guards the lookup below, since the last input may have closed the event.
    for (int frame = 0; frame < 60 * 300 && runningLayer<EventLayer>(); ++frame) {
        event = runningLayer<EventLayer>();
        EventLayer::Wait wait = event->waitingFor();
        if (wait == EventLayer::Wait::Bubble || wait == EventLayer::Wait::Caption) {
            driver.confirmKey();
            ++keys;
        } else if (wait == EventLayer::Wait::Choice) {
            // Keys are tried only on bubbles and captions; a choice is answered by tapping its
            // first option.
            frontend::tapNode(driver, event->tapTarget(0));
        } else {
            driver.stepFrames(1);
        }
    }
    EXPECT_GT(keys, 0);
    driver.stepFrames(1);
    EXPECT_NE(runningLayer<SetNameLayer>(), nullptr);
}

TEST_F(PrologueTest, OnceSeenTheOpeningCanBeSkippedStraightToNamingHer) {
    // A first game has no way past the opening but to watch it.
    open("prologue");
    auto* prologue = runningLayer<BeginLayer>();
    ASSERT_NE(prologue, nullptr);
    EXPECT_EQ(prologue->skipButton(), nullptr);
    EXPECT_EQ(driver.findByPicture("button_skip.png"), nullptr);
    for (int page = 1; page <= 3; ++page) {
        tapAnywhere();
        driver.stepSeconds(1.1);
    }
    ASSERT_NE(runningLayer<EventLayer>(), nullptr);
    // Remembered in the store at once, as every lasting value is, for the next game.
    EXPECT_TRUE(player->openingSeen);
    EXPECT_TRUE(eng::KeyValueStore::instance().getBool(Player::kOpeningSeenKey));

    // The fixture's manager and player still point at the old game after this, so both are fetched
    // again before use.
    GameManager::resetSharedGameManager();
    manager = GameManager::sharedGameManager();
    player = manager->player.get();
    EXPECT_TRUE(player->openingSeen) << "read back by a new start of the game";
    open("prologue");
    ASSERT_TRUE(tapPicture("button_skip.png"));
    driver.stepFrames(2);
    EXPECT_NE(runningLayer<SetNameLayer>(), nullptr);
    // The skipped event leaves no target behind, where the watched way holds 7 during event 101.
    EXPECT_EQ(manager->afterEventTarget, 0);
}
