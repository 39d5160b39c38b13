// SdlWindow: window and renderer creation, with the video subsystem held while the window lives.
#include "SdlWindow.h"

#include <SDL.h>

#include "eng/Director.h"
#include "eng/Log.h"

namespace eng {

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, Size framePixels) {
    const int w = static_cast<int>(framePixels.width), h = static_cast<int>(framePixels.height);
    if (w <= 0 || h <= 0) {
        logErrorf("cannot open a window of %dx%d pixels", w, h);
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logErrorf("cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE);
    SDL_Renderer* target = nullptr;
    if (window) {
        target = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!target) target = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!target) {
        logErrorf("cannot open a window: %s", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> result(new SdlWindow(window, std::make_unique<SdlRenderer>(target)));
    result->syncFrameSize();
    return result;
}

SdlWindow::SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer)
    : window_(window), renderer_(std::move(renderer)) {}

SdlWindow::~SdlWindow() {
    renderer_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t SdlWindow::windowId() const { return SDL_GetWindowID(window_); }

Size SdlWindow::frameSize() const { return renderer_->outputSize(); }

void SdlWindow::resize(Size framePixels) {
    const int w = static_cast<int>(framePixels.width), h = static_cast<int>(framePixels.height);
    if (w <= 0 || h <= 0) {
        logWarningf("cannot resize the window to %dx%d pixels", w, h);
        return;
    }
    SDL_SetWindowSize(window_, w, h);
    // Some window systems apply the size later; the size-changed event then brings the final one.
    Director::instance().setFrameSize(framePixels);
}

void SdlWindow::syncFrameSize() {
    const Size size = frameSize();
    if (size.width > 0 && size.height > 0) Director::instance().setFrameSize(size);
}

bool SdlWindow::setClipboardText(const std::string& text) {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace eng
