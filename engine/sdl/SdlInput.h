// Turns SDL events into the director's input queue: the left mouse button is one finger, and so
// is the first finger on a touch screen (further fingers and the mouse SDL makes of them are
// ignored while it is down),
// Escape / AC Back (and Backspace when no text is being typed) the back key, Enter and Space the
// confirm key, typed text goes to the text sink (Backspace deletes, Enter ends the typing), F11
// and Alt+Enter ask for fullscreen, Page Up / Page Down, a held Ctrl and the wheel go to the key
// listeners, focus and minimising become background and foreground.
// Depends on SDL2.
#pragma once

#include <cstdint>
#include <functional>

#include "eng/Director.h"
#include "eng/Geometry.h"
#include "eng/KeyListener.h"

union SDL_Event;

namespace eng {

class SdlInput {
public:
    static constexpr int kMouseTouchId = 0;  // the touch id the mouse finger uses

    // Handles one event (tests feed events here directly).
    void handle(const SDL_Event& event);
    // Handles every event SDL has waiting.
    void pollEvents();
    // Starts or stops SDL's text input so that it follows the director's text sink.
    void syncTextInput();

    // Called on F11 or Alt+Enter; the window owner switches fullscreen.
    std::function<void()> onToggleFullscreen;

    bool isFingerDown() const { return fingerDown_; }
    bool isInBackground() const { return background_; }

private:
    void cancelFinger();
    void enterBackground();
    void enterForeground();
    void handleWindowEvent(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);
    void queueKey(InputEvent::Type type, Key key);
    void releaseControl();

    bool fingerDown_ = false;
    bool touchFinger_ = false;  // the finger down is a touch-screen finger, not the mouse
    int64_t fingerId_ = 0;      // SDL's id of that finger
    Vec2 lastPoint_;  // design points of the finger's last event
    bool background_ = false;
    bool controlDown_ = false;  // a Ctrl key is held
};

}  // namespace eng
