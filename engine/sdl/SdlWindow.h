// The desktop window: a resizable SDL window with an accelerated renderer (software when the
// system has none). Its drawable size is the director's frame size; the show-all policy
// letterboxes the design area inside it. Depends on SDL2.
#pragma once

#include <memory>
#include <string>

#include "SdlRenderer.h"

struct SDL_Window;

namespace eng {

class SdlWindow {
public:
    // Opens the window at `framePixels` and tells the director the frame size.
    // Null and one log line when no window can be opened.
    static std::unique_ptr<SdlWindow> create(const std::string& title, Size framePixels);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    SDL_Window* sdlWindow() const { return window_; }
    uint32_t windowId() const;

    // The drawable size in pixels.
    Size frameSize() const;
    // Asks for a new window size; the director's frame size follows.
    void resize(Size framePixels);
    // Fullscreen on the desktop's own resolution; the show-all policy keeps the letterbox.
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }
    bool isFullscreen() const;
    // The window's size in screen units when it is not fullscreen (what to remember for next time).
    Size windowedSize() const;
    // Tells the director the current drawable size (after the user resized the window).
    void syncFrameSize();
    // A modal information box over the window (SDL's own dialog).
    void showMessage(const std::string& message, const std::string& title);
    // Puts text on the desktop's clipboard; false when there is no clipboard to hold it.
    static bool setClipboardText(const std::string& text);

private:
    SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer);

    SDL_Window* window_;                     // owned
    std::unique_ptr<SdlRenderer> renderer_;  // destroyed before the window
    Size windowed_;                          // the size before fullscreen, in screen units
};

}  // namespace eng
