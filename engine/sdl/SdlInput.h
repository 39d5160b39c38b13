// Turns SDL events into the director's input queue: the left mouse button is one finger, and so
// is the first finger on a touch screen (further fingers and the mouse SDL makes of them are
// ignored while it is down),
// Escape / AC Back (and Backspace when no text is being typed) the back key, Enter and Space the
// confirm key, the arrow keys move the keyboard focus, typed text goes to the text sink (Backspace
// deletes, Enter ends the typing), F11 and Alt+Enter ask for fullscreen, Page Up / Page Down, a
// held Ctrl and the wheel go to the key listeners, focus and minimising become background and
// foreground. A gamepad (SDL's game controller mapping) plays too: its pad or left stick moves the
// focus, repeating while held, A is the confirm key and B the back key.
// Depends on SDL2.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "eng/Director.h"
#include "eng/Geometry.h"
#include "eng/KeyListener.h"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class SdlInput {
public:
    static constexpr int kMouseTouchId = 0;  // the touch id the mouse finger uses
    static constexpr int kStickPush = 16000;     // of 32767: the stick counts as pushed past this
    static constexpr int kStickRest = 8000;      // and as let go again under this
    static constexpr uint32_t kRepeatDelayMs = 400;   // a held pad or stick moves again after this
    static constexpr uint32_t kRepeatEveryMs = 150;   // and then this often

    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Handles one event (tests feed events here directly).
    void handle(const SDL_Event& event);
    // Handles every event SDL has waiting.
    void pollEvents();
    // Starts or stops SDL's text input so that it follows the director's text sink.
    void syncTextInput();
    // Opens SDL's game controller support and the pads already plugged in; those plugged in
    // later open as they arrive. False (and a log line) when SDL has none.
    bool startGameControllers();
    size_t openControllerCount() const { return controllers_.size(); }
    // Moves the focus again while a pad direction or the stick is held (pollEvents calls it).
    void repeatHeldDirection(uint32_t nowMs);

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
    void handleControllerButton(const SDL_Event& event);
    void handleControllerAxis(const SDL_Event& event);
    void openController(int deviceIndex);
    void closeController(int32_t instanceId);
    void holdDirection(std::optional<FocusDirection> direction, uint32_t nowMs);

    bool fingerDown_ = false;
    bool touchFinger_ = false;  // the finger down is a touch-screen finger, not the mouse
    int64_t fingerId_ = 0;      // SDL's id of that finger
    Vec2 lastPoint_;  // design points of the finger's last event
    bool background_ = false;
    bool controlDown_ = false;  // a Ctrl key is held
    std::vector<_SDL_GameController*> controllers_;
    bool controllersStarted_ = false;
    std::optional<FocusDirection> heldDirection_;  // held on a pad or the stick
    uint32_t nextRepeatMs_ = 0;
    int stickX_ = 0, stickY_ = 0;  // the left stick as last reported
    std::optional<FocusDirection> stickDirection_;  // the way the stick pushes, none at rest
};

}  // namespace eng
