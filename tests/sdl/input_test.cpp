// SdlInput: SDL events fed in by hand come out of the director's queue as touches at design
// points, back keys, typed text, background and foreground, frame-size changes and quit.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "SdlInput.h"
#include "TestGuard.h"
#include "eng/Director.h"
#include "eng/Menu.h"
#include "eng/NotificationCenter.h"
#include "eng/Scene.h"

using namespace eng;

namespace {

std::string at(const char* what, Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %g,%g", what, p.x, p.y);
    return text;
}

// Hears everything the director dispatches and writes it down in order.
struct Listener : Node, TouchHandler, TextInputSink {
    bool onTouchBegan(Touch& t) override { heard.push_back(at("began", t.location)); return true; }
    void onTouchMoved(Touch& t) override { heard.push_back(at("moved", t.location)); }
    void onTouchEnded(Touch& t) override { heard.push_back(at("ended", t.location)); }
    void onTouchCancelled(Touch& t) override { heard.push_back(at("cancelled", t.location)); }
    // The text is appended exactly as it came, so a typed space is logged as "text" followed by
    // two spaces.
    void onTextInserted(const std::string& utf8) override { heard.push_back("text " + utf8); }
    void onTextDeletedBackward() override { heard.push_back("delete"); }
    void onTextCommitted() override { heard.push_back("commit"); }
    void onBackKey() override { heard.push_back("back"); }
    void onConfirmKey() override { heard.push_back("confirm"); }
    // One list takes the touches, keys and text, the background and foreground notices hooked up
    // in SetUp and the menu presses of the last test, so a test can check their order across
    // sources.
    std::vector<std::string> heard;
};

// An event of `type` with every other field zero.
SDL_Event blank(Uint32 type) {
    SDL_Event e;
    // SDL_Event is a union, so the whole of it is wiped and the type is set afterwards. The zeros
    // matter: a `which` of 0 differs from SDL_TOUCH_MOUSEID, which makes a plain button event a
    // real mouse.
    std::memset(&e, 0, sizeof e);
    e.type = type;
    return e;
}
// x and y are frame pixels counted down from the top left, while the logged design points count up
// from the bottom left.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e = blank(type);
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event down(int x, int y) { return mouseButton(SDL_MOUSEBUTTONDOWN, x, y); }
SDL_Event up(int x, int y) { return mouseButton(SDL_MOUSEBUTTONUP, x, y); }
SDL_Event rightDown(int x, int y) { return mouseButton(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_RIGHT); }
// The held-button mask stays zero, so a drag is recognised only because SdlInput remembers the
// earlier press.
SDL_Event motion(int x, int y) {
    SDL_Event e = blank(SDL_MOUSEMOTION);
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// A touch-screen finger at a fraction of the window (no window here: the frame's size is used).
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e = blank(type);
    e.tfinger.fingerId = id;
    // Fractions of the 200 x 128 frame: 0.28 and 0.765625 give pixel (56, 98), the same spot as
    // down(56, 98).
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// The mouse SDL makes of a touch.
SDL_Event touchMouse(Uint32 type, int x, int y) {
    SDL_Event e = mouseButton(type, x, y);
    // This id is all that separates the twin from a real click at the same pixel.
    e.button.which = SDL_TOUCH_MOUSEID;
    return e;
}
// Builds a press; a test that needs a release changes the type to SDL_KEYUP afterwards, as both
// use the same keyboard fields.
SDL_Event key(SDL_Keycode sym, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e = blank(SDL_KEYDOWN);
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
SDL_Event typed(const char* utf8) {
    SDL_Event e = blank(SDL_TEXTINPUT);
    // The last byte is never written and stays zero from blank(), so the text is terminated even
    // when a long string is cut.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}
// data1 and data2 carry the new width and height for a size change; the other window events here
// leave them at zero.
SDL_Event window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e = blank(SDL_WINDOWEVENT);
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

SDL_Event pad(Uint32 type, Uint8 button, Uint32 ms) {
    SDL_Event e = blank(type);
    e.cbutton.button = button;
    // Times are made up by the test and share a clock with the argument of repeatHeldDirection, so
    // holding a direction can be tested without waiting.
    e.cbutton.timestamp = ms;
    return e;
}
SDL_Event stick(Uint8 axis, Sint16 value, Uint32 ms) {
    SDL_Event e = blank(SDL_CONTROLLERAXISMOTION);
    e.caxis.axis = axis;
    // The axis spans -32768 to 32767; on the left stick's X axis negative is left.
    e.caxis.value = value;
    e.caxis.timestamp = ms;
    return e;
}

// Runs a real director with one listening node. Events go through SdlInput into the director, a
// step delivers them, and the test compares the listener's log.
struct InputTest : ::testing::Test {
    void SetUp() override {
        // 64 x 64 design points in a 200 x 128 frame: 2 pixels a point, bars of 36 pixels left and right.
        director.setDesignResolution({64, 64});
        // A pixel (x, y) becomes the point ((x - 36) / 2, (128 - y) / 2): (56, 98) gives (10, 15),
        // and (100, 0) gives (32, 64), the middle of the top edge.
        director.setFrameSize({200, 128});
        listener = make<Listener>();
        listener->setBackKeyEnabled(true);
        listener->setConfirmKeyEnabled(true);
        auto scene = Scene::create();
        scene->addChild(listener);
        director.runWithScene(scene);
        director.touchDispatcher().addHandler(listener.get(), listener.get(), 0, true);
        // The two observers below keep a reference to this vector inside the listener, so they
        // must be removed while the listener is still alive.
        auto& heard = listener->heard;
        NotificationCenter::instance().addObserver(this, kNotificationDidEnterBackground,
                                                   [&heard](const std::string&) { heard.push_back("background"); });
        NotificationCenter::instance().addObserver(this, kNotificationWillEnterForeground,
                                                   [&heard](const std::string&) { heard.push_back("foreground"); });
    }
    void TearDown() override {
        // The handlers and observers point at the listener and its log, so both are dropped here,
        // before the fixture's members are destroyed.
        director.touchDispatcher().clear();
        NotificationCenter::instance().clear();
        director.reset();
        // Text input is a switch of the whole SDL library and would otherwise stay on for the next
        // test, which may expect it off.
        SDL_StopTextInput();
    }
    // All events are handled before a single step of zero time delivers them. The result is the
    // whole log since it was last cleared, not just what this call added, so tests clear it
    // between phases.
    std::vector<std::string> feed(const std::vector<SDL_Event>& events) {
        for (const auto& e : events) input.handle(e);
        director.step(0);
        return listener->heard;
    }

    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    Director& director = Director::instance();
    RefPtr<Listener> listener;
    SdlInput input;
};

using Lines = std::vector<std::string>;

// Each row gets a new SdlInput, so no press or background state carries over. Motion before a
// press logs nothing. A cancel reports the last known point: after the drag to (76, 88) that is
// 20,20, and it comes before the background notice. Once cancelled, later motion and release are
// silent.
TEST_F(InputTest, LeftButtonIsOneFingerAtDesignPoints) {
    const struct { const char* name; std::vector<SDL_Event> events; Lines expected; } cases[] = {
        {"press, drag, release", {motion(50, 50), down(56, 98), motion(76, 88), up(100, 0)},
         {"began 10,15", "moved 20,20", "ended 32,64"}},
        {"right button and a second press are ignored", {rightDown(56, 98), down(36, 128), down(56, 98), up(164, 64)},
         {"began 0,0", "ended 64,32"}},
        {"pointer leaves while pressed", {down(56, 98), window(SDL_WINDOWEVENT_LEAVE), motion(60, 60), up(60, 60)},
         {"began 10,15", "cancelled 10,15"}},
        {"focus lost while pressed", {down(56, 98), motion(76, 88), window(SDL_WINDOWEVENT_FOCUS_LOST)},
         {"began 10,15", "moved 20,20", "cancelled 20,20", "background"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listener->heard.clear();
        SdlInput fresh;
        for (const auto& e : c.events) fresh.handle(e);
        director.step(0);
        EXPECT_EQ(listener->heard, c.expected);
        EXPECT_FALSE(fresh.isFingerDown());
        // Ends whatever touch the dispatcher still holds; anything this logs is wiped at the top
        // of the next round.
        director.touchDispatcher().cancelAll();
    }
}

// The first finger's id is remembered and the rest are ignored until it lifts. In the second row
// finger 2 goes down, moves and lifts without a line, and finger 1 still ends at 32,64. The last
// row leaves its finger down on purpose, so this test does not check isFingerDown.
TEST_F(InputTest, FirstTouchFingerIsTheFingerAndItsMouseTwinIsIgnored) {
    const struct { const char* name; std::vector<SDL_Event> events; Lines expected; } cases[] = {
        {"touch, drag, lift", {finger(SDL_FINGERDOWN, 7, 0.28f, 0.765625f), touchMouse(SDL_MOUSEBUTTONDOWN, 56, 98),
                               finger(SDL_FINGERMOTION, 7, 0.38f, 0.6875f), touchMouse(SDL_MOUSEBUTTONUP, 76, 88),
                               finger(SDL_FINGERUP, 7, 0.5f, 0.0f)},
         {"began 10,15", "moved 20,20", "ended 32,64"}},
        {"a second finger is ignored until the first lifts",
         {finger(SDL_FINGERDOWN, 1, 0.28f, 0.765625f), finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f),
          finger(SDL_FINGERMOTION, 2, 0.6f, 0.5f), finger(SDL_FINGERUP, 2, 0.6f, 0.5f),
          finger(SDL_FINGERUP, 1, 0.5f, 0.0f)},
         {"began 10,15", "ended 32,64"}},
        {"the mouse cannot lift a touch finger", {finger(SDL_FINGERDOWN, 3, 0.28f, 0.765625f), up(100, 0)},
         {"began 10,15"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listener->heard.clear();
        SdlInput fresh;
        for (const auto& e : c.events) fresh.handle(e);
        director.step(0);
        EXPECT_EQ(listener->heard, c.expected);
        director.touchDispatcher().cancelAll();
    }
}

TEST_F(InputTest, KeysAndTextFollowTheTextSink) {
    // Without a sink Backspace acts as a back key, but only on its first press: the repeat adds
    // nothing, so six events give three lines.
    EXPECT_EQ(feed({key(SDLK_ESCAPE), key(SDLK_AC_BACK), key(SDLK_BACKSPACE), key(SDLK_BACKSPACE, true), key(SDLK_a),
                    typed("x")}),
              (Lines{"back", "back", "back"}));  // no sink: the text goes nowhere
    EXPECT_FALSE(SDL_IsTextInputActive());

    listener->heard.clear();
    director.setTextInputSink(listener.get());
    // With a sink Backspace deletes, and here its repeats count too, so holding it keeps deleting.
    // Escape remains a back key. The two-byte character arrives whole, as one insertion.
    EXPECT_EQ(feed({typed("h"), typed("\xc3\xa9"), key(SDLK_BACKSPACE), key(SDLK_BACKSPACE, true), key(SDLK_ESCAPE)}),
              (Lines{"text h", "text \xc3\xa9", "delete", "delete", "back"}));
    EXPECT_TRUE(SDL_IsTextInputActive());

    director.setTextInputSink(nullptr);
    // No event is fed after the sink is removed, so the switch is brought in line by a direct
    // call.
    input.syncTextInput();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(InputTest, EnterAndSpaceConfirmOrEndTheTypingAndF11OrAltEnterAskForFullscreen) {
    int fullscreen = 0;
    input.onToggleFullscreen = [&fullscreen] { ++fullscreen; };
    // Four presses give three confirms because the held Space's repeat is dropped. Enter without
    // Alt must not reach the fullscreen callback.
    EXPECT_EQ(feed({key(SDLK_RETURN), key(SDLK_SPACE), key(SDLK_SPACE, true), key(SDLK_KP_ENTER)}),
              (Lines{"confirm", "confirm", "confirm"}));
    EXPECT_EQ(fullscreen, 0);

    listener->heard.clear();
    director.setTextInputSink(listener.get());
    // While typing, Space is text (SDL sends it as text input) and Enter ends the typing.
    EXPECT_EQ(feed({key(SDLK_SPACE), typed(" "), key(SDLK_RETURN), key(SDLK_RETURN, true)}),
              (Lines{"text  ", "commit"}));

    listener->heard.clear();
    // The sink is still set, so the empty log also shows that Alt+Enter does not commit the text.
    // The F11 repeat is dropped, which leaves one toggle for F11 and one for Alt+Enter.
    EXPECT_EQ(feed({key(SDLK_F11), key(SDLK_F11, true), key(SDLK_RETURN, false, KMOD_LALT)}), Lines{});
    EXPECT_EQ(fullscreen, 2);
}

TEST_F(InputTest, PageKeysHeldCtrlAndTheWheelGoToTheKeyListeners) {
    struct Keys : KeyListener {
        bool onKeyPressed(Key key) override { return note("pressed ", static_cast<int>(key)); }
        bool onKeyReleased(Key key) override { return note("released ", static_cast<int>(key)); }
        bool onScrollWheel(Vec2, float lines) override { return note("wheel ", static_cast<int>(lines)); }
        bool note(const char* what, int n) {
            // Keys are logged by their enum number: 1 is Page Up, 2 is Page Down and 3 is Ctrl.
            heard.push_back(what + std::to_string(n));
            return true;
        }
        std::vector<std::string> heard;
    } keys;
    director.addKeyListener(&keys);
    SDL_Event release = key(SDLK_LCTRL);
    release.type = SDL_KEYUP;
    SDL_Event wheel = blank(SDL_MOUSEWHEEL);
    wheel.wheel.y = 1;
    SDL_Event flipped = wheel;
    // SDL marks a wheel whose direction is reversed with this flag; the same y of 1 must then come
    // out as -1.
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    // Ctrl is a state: its repeats and a second Ctrl say nothing more; losing the focus lets go.
    feed({key(SDLK_PAGEUP), key(SDLK_PAGEDOWN), key(SDLK_LCTRL), key(SDLK_LCTRL, true), key(SDLK_RCTRL), release,
          wheel, flipped, key(SDLK_RCTRL), window(SDL_WINDOWEVENT_FOCUS_LOST), release});
    // Left Ctrl, its repeat and right Ctrl make one "pressed 3", and the first release ends it
    // although right Ctrl was never let go. The later right Ctrl press is ended by the focus loss,
    // so the final release finds nothing held and adds no line.
    EXPECT_EQ(keys.heard, (Lines{"pressed 1", "pressed 2", "pressed 3", "released 3", "wheel 1", "wheel -1",
                                 "pressed 3", "released 3"}));
    // The director was given the address of a local object, so it must forget it before the test
    // returns.
    director.removeKeyListener(&keys);
}

TEST_F(InputTest, FocusAndMinimisingSwitchBackgroundAndForeground) {
    // Background is one state, however it is entered: losing the focus and then minimising gives
    // one notice, and restoring plus regaining the focus gives one back. The last pair shows that
    // minimising alone is enough to enter it and focus alone enough to leave.
    EXPECT_EQ(feed({window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED),
                    window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED),
                    window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_FOCUS_GAINED)}),
              (Lines{"background", "foreground", "background", "foreground"}));
    EXPECT_FALSE(input.isInBackground());
}

TEST_F(InputTest, ResizeSetsTheFrameSizeAndQuitIsRequested) {
    // Size and quit take effect inside handle, so both are checked without a step. At 128 x 200
    // the scale is still 2, but the 72 spare pixels now lie above and below, 36 each.
    input.handle(window(SDL_WINDOWEVENT_SIZE_CHANGED, 128, 200));
    EXPECT_EQ(director.frameSize(), Size(128, 200));
    EXPECT_EQ(director.viewOffset(), Vec2(0, 36));
    // The mapping follows the new letterbox at once.
    EXPECT_EQ(feed({down(64, 100), up(64, 100)}), (Lines{"began 32,32", "ended 32,32"}));

    EXPECT_FALSE(director.quitRequested());
    input.handle(blank(SDL_QUIT));
    EXPECT_TRUE(director.quitRequested());
}

}  // namespace

TEST_F(InputTest, ArrowKeysAndAGamepadMoveThePressAndTheBackKey) {
    // Three buttons in a row across the 64 x 64 design; a press is written down as the listener's.
    auto menu = Menu::create();
    // With the menu at the origin the item positions are design points: the buttons sit at x 12,
    // 32 and 52, all at height 32.
    menu->setPosition(0, 0);
    auto& heard = listener->heard;
    for (int tag = 1; tag <= 3; ++tag) {
        // The tag is captured by value, since the loop variable changes and is gone by the time a
        // button is pressed.
        auto item = MenuItem::create([&heard, tag](MenuItem&) { heard.push_back("press " + std::to_string(tag)); });
        item->setContentSize({10, 10});
        item->setPosition(static_cast<float>(12 + 20 * (tag - 1)), 32);
        menu->addItem(item, 0, tag);
    }
    director.runningScene()->addChild(menu);
    // 0 stands for no focus, which is why the buttons are numbered from 1.
    auto focused = [this] {
        Node* n = director.focus().focused();
        return n ? n->tag() : 0;
    };
    // The rows build on each other: each starts from the focus the previous one left. A stick push
    // counts once, so going from -30000 to -32000 moves nothing; it has to come back to rest
    // before the next push. The last row leaves the stick held right at time 3000 for the repeat
    // checks below.
    const struct { const char* what; std::vector<SDL_Event> events; int expected; } steps[] = {
        {"first arrow shows the focus", {key(SDLK_RIGHT)}, 2},
        {"right", {key(SDLK_RIGHT)}, 3},
        {"a held key's repeats move on", {key(SDLK_LEFT), key(SDLK_LEFT, true)}, 1},
        {"pad right", {pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1000)}, 2},
        {"pad let go", {pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1100)}, 2},
        {"pad up: nothing there", {pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP, 1200),
                                   pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP, 1250)}, 2},
        {"stick left", {stick(SDL_CONTROLLER_AXIS_LEFTX, -30000, 2000)}, 1},
        {"stick pushed further on", {stick(SDL_CONTROLLER_AXIS_LEFTX, -32000, 2050)}, 1},
        {"stick at rest", {stick(SDL_CONTROLLER_AXIS_LEFTX, 100, 2100)}, 1},
        {"stick right", {stick(SDL_CONTROLLER_AXIS_LEFTX, 30000, 3000)}, 2},
    };
    for (const auto& s : steps) {
        feed(s.events);
        EXPECT_EQ(focused(), s.expected) << s.what;
    }
    // Still held: it moves again after the delay, not before.
    input.repeatHeldDirection(3000 + SdlInput::kRepeatDelayMs - 1);
    // The step delivers anything queued, so a repeat sent one millisecond early would show in the
    // next check.
    director.step(0);
    EXPECT_EQ(focused(), 2);
    // The delay is counted from the timestamp of the stick event, 3000, and is reached exactly
    // here.
    input.repeatHeldDirection(3000 + SdlInput::kRepeatDelayMs);
    director.step(0);
    EXPECT_EQ(focused(), 3);
    feed({stick(SDL_CONTROLLER_AXIS_LEFTX, 0, 3500)});
    input.repeatHeldDirection(9000);
    feed({key(SDLK_LEFT)});
    EXPECT_EQ(focused(), 2);  // no repeat came after the stick was let go

    heard.clear();
    // While a button has the focus, the pad's A and Enter both press it, and Enter no longer
    // reaches the listener as "confirm". B is the back key.
    EXPECT_EQ(feed({pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A, 9100), key(SDLK_RETURN),
                    pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B, 9200)}),
              (Lines{"press 2", "press 2", "back"}));
    // A mouse click hides the focus; Enter is the listener's again.
    heard.clear();
    // Pixel (100, 64) is the point (32, 32), the centre of button 2. There is no "began" line
    // because the menu takes the touch before the listener.
    EXPECT_EQ(feed({down(100, 64), up(100, 64), key(SDLK_RETURN)}), (Lines{"press 2", "confirm"}));
    EXPECT_EQ(focused(), 0);
}
