// Key listeners: the page keys, Ctrl and the wheel reach the listener registered last first,
// one that takes the input ends its way, and one removed meanwhile hears nothing; the director
// knows which keys are held, whoever heard them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestGuard.h"
#include "eng/Director.h"
#include "eng/KeyListener.h"
#include "eng/SceneDriver.h"

using namespace eng;

namespace {

// Sends keys and wheel turns through SceneDriver and checks which listeners the Director told, and
// in what order. Each Heard appends its name and the input to the fixture's log, so comparing one
// vector settles both questions at once. What a Heard returns comes from takes, which decides
// whether listeners registered earlier still hear the input, and onHeard lets a test change the
// registrations in the middle of a delivery. The held-key checks ask the Director directly, with
// or without a listener.
struct Heard : KeyListener {
    Heard(std::string heardAs, std::vector<std::string>* into, bool takesKeys)
        : name(std::move(heardAs)), log(into), takes(takesKeys) {}
    bool onKeyPressed(Key key) override { return note("pressed " + std::to_string(static_cast<int>(key))); }
    bool onKeyReleased(Key key) override { return note("released " + std::to_string(static_cast<int>(key))); }
    bool onScrollWheel(Vec2 point, float lines) override {
        return note("wheel " + std::to_string(static_cast<int>(lines)) + " at " +
                    std::to_string(static_cast<int>(point.x)));
    }
    // Logs before calling onHeard, so the entry stands even when the callback changes the
    // listeners, and reads takes last, so a change the callback made to it would count.
    bool note(const std::string& what) {
        log->push_back(name + " " + what);
        if (onHeard) onHeard();
        return takes;
    }
    std::string name;
    std::vector<std::string>* log;
    bool takes;
    std::function<void()> onHeard;
};

struct KeyListenerTest : ::testing::Test {
    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    Director& director = Director::instance();
    SceneDriver driver;
    std::vector<std::string> log;
};

TEST_F(KeyListenerTest, TheLastRegisteredHearsFirstAndOneThatTakesTheInputEndsItsWay) {
    Heard below("below", &log, false);
    Heard above("above", &log, false);
    director.addKeyListener(&below);
    director.addKeyListener(&above);
    driver.pressKey(Key::PageUp);
    driver.scrollWheel(Vec2(40, 50), -2);
    // The numbers are Key values cast to int: PageUp is 1 here, PageDown 2 and Control 3 below.
    // The wheel entry keeps only x, so the 50 does not show.
    EXPECT_EQ(log, (std::vector<std::string>{"above pressed 1", "below pressed 1", "above wheel -2 at 40",
                                             "below wheel -2 at 40"}));

    log.clear();
    above.takes = true;
    driver.releaseKey(Key::Control);
    EXPECT_EQ(log, (std::vector<std::string>{"above released 3"}));

    log.clear();
    // above still takes its input, so below can hear PageDown only because above is gone.
    director.removeKeyListener(&above);
    driver.pressKey(Key::PageDown);
    EXPECT_EQ(log, (std::vector<std::string>{"below pressed 2"}));
}

TEST_F(KeyListenerTest, OneRemovedWhileTheInputIsToldHearsNothingAndResetForgetsThemAll) {
    Heard below("below", &log, false);
    Heard above("above", &log, false);
    director.addKeyListener(&below);
    director.addKeyListener(&above);
    // above hears first, so below is removed while its own turn is still to come.
    above.onHeard = [&] { director.removeKeyListener(&below); };
    driver.pressKey(Key::PageUp);
    EXPECT_EQ(log, (std::vector<std::string>{"above pressed 1"}));

    log.clear();
    director.reset();
    driver.pressKey(Key::PageUp);
    EXPECT_TRUE(log.empty());
}

TEST_F(KeyListenerTest, AKeyCountsAsHeldFromItsPressToItsReleaseEvenWithNoOneListening) {
    EXPECT_FALSE(director.isKeyHeld(Key::Control));
    driver.pressKey(Key::Control);
    driver.pressKey(Key::PageUp);
    EXPECT_TRUE(director.isKeyHeld(Key::Control));
    driver.releaseKey(Key::PageUp);
    EXPECT_TRUE(director.isKeyHeld(Key::Control)) << "another key let go";
    EXPECT_FALSE(director.isKeyHeld(Key::PageUp));

    Heard taker("taker", &log, true);
    director.addKeyListener(&taker);
    driver.releaseKey(Key::Control);
    EXPECT_FALSE(director.isKeyHeld(Key::Control)) << "a listener that takes the release changes nothing";
    driver.pressKey(Key::Control);
    // Control is pressed again with no release, so only the reset can clear it.
    director.reset();
    EXPECT_FALSE(director.isKeyHeld(Key::Control));
}

}  // namespace
