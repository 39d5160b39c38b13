// SdlInput: SDL events to eng::InputEvent, mouse pixels mapped through Director::frameToDesign,
// gamepads through SDL's game controller mapping.
#include "SdlInput.h"

#include <SDL.h>

#include "eng/Director.h"
#include "eng/Log.h"

namespace eng {
namespace {

// Turns SDL's events into InputEvents on the Director's queue, with window sizes and quit requests
// passed to it directly. pollEvents drains SDL's queue through handle, which picks a handler by
// event type. Mouse and touch share one press (fingerDown_, lastPoint_), so one pointer at a time
// reaches the game, under one id. The pad's cross and stick share one held direction, which moves
// the focus at once and then repeats from pollEvents. Leaving the window or losing the keyboard
// ends a press as cancelled, since its release may never arrive.
void queue(InputEvent::Type type, Vec2 point = {}, int id = 0) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.point = point;
    Director::instance().queueEvent(std::move(e));
}

Vec2 designPoint(int x, int y) {
    return Director::instance().frameToDesign({static_cast<float>(x), static_cast<float>(y)});
}

// A touch finger's place comes as a fraction of its window.
Vec2 fingerPoint(const SDL_TouchFingerEvent& finger) {
    // For example, x = 0.25 in a window 800 wide is 200. When the window is unknown or has no
    // size, the Director's frame size stands in.
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(finger.windowID)) SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) {
        const Size frame = Director::instance().frameSize();
        w = static_cast<int>(frame.width);
        h = static_cast<int>(frame.height);
    }
    return Director::instance().frameToDesign({finger.x * static_cast<float>(w), finger.y * static_cast<float>(h)});
}

// SDL also reports each touch as a mouse; the finger itself is handled instead.
bool fromTouch(uint32_t which) { return which == SDL_TOUCH_MOUSEID; }

void queueFocus(FocusDirection direction) { queue(InputEvent::focusMove(direction)); }

}  // namespace

SdlInput::~SdlInput() {
    for (SDL_GameController* pad : controllers_) SDL_GameControllerClose(pad);
    controllers_.clear();
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInput::startGameControllers() {
    // SDL counts each start of a subsystem, and the destructor quits it once, so a second call
    // must not start it again.
    if (controllersStarted_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logf("no gamepads: %s", SDL_GetError());
        return false;
    }
    controllersStarted_ = true;
    // Those plugged in already are also announced as added; opening twice is harmless.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(i);
    return true;
}

void SdlInput::openController(int deviceIndex) {
    if (!controllersStarted_ || !SDL_IsGameController(deviceIndex)) return;
    // A device index shifts as pads come and go, while the instance id stays with the pad until it
    // is unplugged; the id is what tells a pad already open from a new one.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* pad : controllers_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        controllers_.push_back(pad);
        logf("gamepad: %s", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "(no name)");
    }
}

void SdlInput::closeController(int32_t instanceId) {
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == instanceId) {
            SDL_GameControllerClose(*it);
            controllers_.erase(it);
            // The unplugged pad can no longer report a release, so the held direction is dropped
            // or it could repeat for ever. With no direction given, nothing is queued and the time
            // is not used.
            holdDirection(std::nullopt, 0);
            stickDirection_.reset();
            return;
        }
    }
}

void SdlInput::holdDirection(std::optional<FocusDirection> direction, uint32_t nowMs) {
    heldDirection_ = direction;
    if (!direction) return;
    queueFocus(*direction);
    nextRepeatMs_ = nowMs + kRepeatDelayMs;
}

// The signed difference keeps the comparison right when the 32-bit millisecond count wraps: with
// the repeat due at 5 and the clock at 4294967291, it is -10, so the repeat still waits. A plain
// now < due test would fire at once.
void SdlInput::repeatHeldDirection(uint32_t nowMs) {
    if (!heldDirection_) return;
    // A frame that came late moves once, not once for every repeat it missed.
    if (static_cast<int32_t>(nowMs - nextRepeatMs_) < 0) return;
    queueFocus(*heldDirection_);
    nextRepeatMs_ = nowMs + kRepeatEveryMs;
}

void SdlInput::handleControllerButton(const SDL_Event& event) {
    const SDL_ControllerButtonEvent& b = event.cbutton;
    std::optional<FocusDirection> direction;
    switch (b.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: direction = FocusDirection::Up; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: direction = FocusDirection::Down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: direction = FocusDirection::Left; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: direction = FocusDirection::Right; break;
        default: break;
    }
    // The latest press wins. With up held and then right pressed, letting go of up changes
    // nothing, as right is now held; letting go of right does not bring up back.
    if (direction) {
        if (event.type == SDL_CONTROLLERBUTTONDOWN) {
            holdDirection(direction, b.timestamp);
        } else if (heldDirection_ == direction) {
            // Let go of the pad: a stick still pushed goes on repeating, without a move of its own now.
            heldDirection_ = stickDirection_;
            nextRepeatMs_ = b.timestamp + kRepeatDelayMs;
        }
        return;
    }
    if (event.type != SDL_CONTROLLERBUTTONDOWN) return;
    if (b.button == SDL_CONTROLLER_BUTTON_A || b.button == SDL_CONTROLLER_BUTTON_START) {
        queue(InputEvent::Type::ConfirmKey);
    } else if (b.button == SDL_CONTROLLER_BUTTON_B || b.button == SDL_CONTROLLER_BUTTON_BACK) {
        queue(InputEvent::Type::BackKey);
    }
}

void SdlInput::handleControllerAxis(const SDL_Event& event) {
    const SDL_ControllerAxisEvent& a = event.caxis;
    if (a.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = a.value;
    else if (a.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = a.value;
    else return;
    const int ax = stickX_ < 0 ? -stickX_ : stickX_, ay = stickY_ < 0 ? -stickY_ : stickY_;
    // Between rest and push the last direction stands, so a stick wavering around the push
    // threshold does not start a new move each time. An exact tie between the axes goes to up or
    // down.
    std::optional<FocusDirection> direction = stickDirection_;
    if (ax < kStickRest && ay < kStickRest) {
        direction.reset();
    } else if (ax >= kStickPush || ay >= kStickPush) {
        // The axis pushed further wins; SDL's y grows downwards.
        if (ax > ay) direction = stickX_ > 0 ? FocusDirection::Right : FocusDirection::Left;
        else direction = stickY_ > 0 ? FocusDirection::Down : FocusDirection::Up;
    }
    // SDL sends an event for each small change of the stick; only a change of direction may queue
    // a move or restart the delay.
    if (direction == stickDirection_) return;
    stickDirection_ = direction;
    if (direction) holdDirection(direction, a.timestamp);
    else heldDirection_.reset();
}

void SdlInput::pollEvents() {
    // SDL makes text events only while text input is on, so it is switched before new events are
    // gathered.
    syncTextInput();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    // This comes after the queue is drained, so a release waiting in it ends the hold before
    // another repeat is sent.
    repeatHeldDirection(SDL_GetTicks());
}

void SdlInput::syncTextInput() {
    const bool wanted = Director::instance().isTextInputActive();
    // The wish is compared with SDL's own state rather than a stored flag, so the call does
    // nothing unless the two differ and can run before each event.
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted) {
        // The input method's candidate list opens under the field being typed into.
        const Rect area = Director::instance().textInputArea();
        // Design y grows upwards and SDL's downwards, so the top edge is origin.y plus the height:
        // a field at 100 that is 40 tall passes 140. The sizes need only the scale.
        const Vec2 topLeft = Director::instance().designToFrame({area.origin.x, area.origin.y + area.size.height});
        const float scale = Director::instance().viewScale();
        SDL_Rect pixels{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                        static_cast<int>(area.size.width * scale), static_cast<int>(area.size.height * scale)};
        SDL_SetTextInputRect(&pixels);
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void SdlInput::handle(const SDL_Event& event) {
    syncTextInput();
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || fingerDown_ || fromTouch(event.button.which)) break;
            fingerDown_ = true;
            lastPoint_ = designPoint(event.button.x, event.button.y);
            queue(InputEvent::Type::TouchBegan, lastPoint_, kMouseTouchId);
            break;
        case SDL_MOUSEMOTION:
            // Without a press the mouse's motion sends nothing, and touchFinger_ keeps a real
            // mouse from moving a finger's press.
            if (!fingerDown_ || touchFinger_ || fromTouch(event.motion.which)) break;
            lastPoint_ = designPoint(event.motion.x, event.motion.y);
            queue(InputEvent::Type::TouchMoved, lastPoint_, kMouseTouchId);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !fingerDown_ || touchFinger_ || fromTouch(event.button.which))
                break;
            fingerDown_ = false;
            lastPoint_ = designPoint(event.button.x, event.button.y);
            queue(InputEvent::Type::TouchEnded, lastPoint_, kMouseTouchId);
            break;
        case SDL_KEYDOWN:
            handleKey(event);
            break;
        case SDL_KEYUP:
            // One flag covers both Ctrl keys, so with both down the first release ends the state.
            if (event.key.keysym.sym == SDLK_LCTRL || event.key.keysym.sym == SDLK_RCTRL) releaseControl();
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.y == 0) break;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            InputEvent e;
            e.type = InputEvent::Type::ScrollWheel;
            e.point = designPoint(x, y);
            // A flipped wheel reports its sign reversed, so 1 becomes -1 and the sign means the
            // same on either setting.
            const int lines = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            e.wheel = static_cast<float>(lines);
            Director::instance().queueEvent(std::move(e));
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added pad, which is a device index; for a removed one it is the instance id,
            // which closeController looks for.
            openController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            handleControllerButton(event);
            break;
        case SDL_CONTROLLERAXISMOTION:
            handleControllerAxis(event);
            break;
        case SDL_TEXTINPUT: {
            InputEvent e;
            e.type = InputEvent::Type::TextInserted;
            e.text = event.text.text;
            Director::instance().queueEvent(std::move(e));
            break;
        }
        case SDL_WINDOWEVENT:
            handleWindowEvent(event);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            cancelFinger();
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_QUIT:
            Director::instance().requestQuit();
            break;
        default:
            break;
    }
}

void SdlInput::handleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    if (event.type == SDL_FINGERDOWN) {
        if (fingerDown_) return;  // one finger plays; a second one is ignored until it lifts
        fingerDown_ = true;
        touchFinger_ = true;
        fingerId_ = finger.fingerId;
        lastPoint_ = fingerPoint(finger);
        queue(InputEvent::Type::TouchBegan, lastPoint_, kMouseTouchId);
        return;
    }
    // Motion and lifts count only from the finger that began the press. A second finger still down
    // when the first lifts stays ignored, as only a new touch starts a press.
    if (!fingerDown_ || !touchFinger_ || finger.fingerId != fingerId_) return;
    lastPoint_ = fingerPoint(finger);
    if (event.type == SDL_FINGERMOTION) {
        queue(InputEvent::Type::TouchMoved, lastPoint_, kMouseTouchId);
        return;
    }
    fingerDown_ = false;
    touchFinger_ = false;
    queue(InputEvent::Type::TouchEnded, lastPoint_, kMouseTouchId);
}

// The order of the tests matters: Alt+Enter is taken first so it never confirms or commits, and
// Backspace deletes while typing before it can count as back. Escape means back even while typing.
// A repeat that no branch accepts is dropped.
void SdlInput::handleKey(const SDL_Event& event) {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool repeat = event.key.repeat != 0;
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    const bool typing = Director::instance().isTextInputActive();
    if (key == SDLK_F11 || (enter && (event.key.keysym.mod & KMOD_ALT) != 0)) {
        if (!repeat && onToggleFullscreen) onToggleFullscreen();
    } else if (key == SDLK_BACKSPACE && typing) {
        queue(InputEvent::Type::TextDeletedBackward);  // held down, it keeps deleting
    } else if (enter && typing) {
        if (!repeat) queue(InputEvent::Type::TextCommitted);
    } else if ((enter || key == SDLK_SPACE) && !typing) {
        // Space while typing arrives as text; held down, the key does not tap again and again.
        if (!repeat) queue(InputEvent::Type::ConfirmKey);
    } else if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK || key == SDLK_BACKSPACE) && !repeat) {
        queue(InputEvent::Type::BackKey);
    } else if (key == SDLK_PAGEUP || key == SDLK_PAGEDOWN) {
        queueKey(InputEvent::Type::KeyPressed, key == SDLK_PAGEUP ? Key::PageUp : Key::PageDown);
    } else if ((key == SDLK_LCTRL || key == SDLK_RCTRL) && !repeat && !controlDown_) {
        // The flag lets one KeyPressed through until releaseControl clears it, even if the other
        // Ctrl goes down meanwhile.
        controlDown_ = true;
        queueKey(InputEvent::Type::KeyPressed, Key::Control);
    } else if (key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT || key == SDLK_RIGHT) {
        // Held down, the focus goes on moving at the keyboard's own repeat.
        queue(key == SDLK_UP     ? InputEvent::Type::FocusUp
              : key == SDLK_DOWN ? InputEvent::Type::FocusDown
              : key == SDLK_LEFT ? InputEvent::Type::FocusLeft
                                 : InputEvent::Type::FocusRight);
    }
}

void SdlInput::queueKey(InputEvent::Type type, Key key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    Director::instance().queueEvent(std::move(e));
}

void SdlInput::releaseControl() {
    // Ctrl held is a state: it ends on its key's release or when the window loses the keyboard.
    if (!controlDown_) return;
    controlDown_ = false;
    queueKey(InputEvent::Type::KeyReleased, Key::Control);
}

void SdlInput::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_LEAVE:
            cancelFinger();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // The order puts the cancelled press and Ctrl's release in the queue before
            // EnterBackground. Minimising can raise several of these events; after the first, the
            // flags make the rest do nothing.
            cancelFinger();
            releaseControl();
            enterBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            enterForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (event.window.data1 > 0 && event.window.data2 > 0)
                Director::instance().setFrameSize(
                    {static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)});
            break;
        default:
            break;
    }
}

void SdlInput::cancelFinger() {
    if (!fingerDown_) return;
    // Cleared here, so a release that does arrive later sends no TouchEnded after the cancel. The
    // caller gives no position, so the last one known is sent.
    fingerDown_ = false;
    touchFinger_ = false;
    queue(InputEvent::Type::TouchCancelled, lastPoint_, kMouseTouchId);
}

void SdlInput::enterBackground() {
    if (background_) return;
    background_ = true;
    queue(InputEvent::Type::EnterBackground);
}

void SdlInput::enterForeground() {
    // Several events can announce one return; only the first after an EnterBackground queues
    // anything, so the two kinds alternate.
    if (!background_) return;
    background_ = false;
    queue(InputEvent::Type::EnterForeground);
}

}  // namespace eng
