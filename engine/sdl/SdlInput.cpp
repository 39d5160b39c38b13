// SdlInput: SDL events to eng::InputEvent, mouse pixels mapped through Director::frameToDesign.
#include "SdlInput.h"

#include <SDL.h>

#include "eng/Director.h"

namespace eng {
namespace {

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

}  // namespace

void SdlInput::pollEvents() {
    syncTextInput();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void SdlInput::syncTextInput() {
    const bool wanted = Director::instance().isTextInputActive();
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted) {
        // The input method's candidate list opens under the field being typed into.
        const Rect area = Director::instance().textInputArea();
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
            if (event.key.keysym.sym == SDLK_LCTRL || event.key.keysym.sym == SDLK_RCTRL) releaseControl();
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.y == 0) break;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            InputEvent e;
            e.type = InputEvent::Type::ScrollWheel;
            e.point = designPoint(x, y);
            const int lines = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            e.wheel = static_cast<float>(lines);
            Director::instance().queueEvent(std::move(e));
            break;
        }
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
        controlDown_ = true;
        queueKey(InputEvent::Type::KeyPressed, Key::Control);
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
    if (!background_) return;
    background_ = false;
    queue(InputEvent::Type::EnterForeground);
}

}  // namespace eng
