// SdlWindow: window and renderer creation, with the video subsystem held while the window lives.
#include "SdlWindow.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "eng/BackgroundWorkers.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/TextureCache.h"

namespace eng {

namespace {
// Mesa's variable for "no graphics card": its software OpenGL would load a whole compiler (some
// 60 MB) to draw what SDL's own software renderer draws as well, so that one is used instead.
bool softwareRenderingAsked() {
    const char* software = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return software && (SDL_strcmp(software, "1") == 0 || SDL_strcasecmp(software, "true") == 0) &&
           !(chosen && *chosen);
}

// A window decodes and uploads pictures of megabytes and lets them go when their screen does.
// glibc raises its mapping threshold each time such a block is freed, so that the next ones come
// from the heap and are kept there after they are freed (some 15 MB on the day screen). A fixed
// threshold hands every large block back to the system when it goes.
void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, Size framePixels) {
    const int w = static_cast<int>(framePixels.width), h = static_cast<int>(framePixels.height);
    if (w <= 0 || h <= 0) {
        logErrorf("cannot open a window of %dx%d pixels", w, h);
        return nullptr;
    }
    returnLargeBlocksWhenFreed();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logErrorf("cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE);
    SDL_Renderer* target = nullptr;
    if (window) {
        if (softwareRenderingAsked()) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        } else {
            target = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        }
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
    // Every frame is drawn: the pictures of a screen are decoded while it is built, and a frame
    // whose pictures are not ready yet leaves the last one up.
    TextureCache::instance().setDecodeAhead(true);
    result->renderer_->setHoldFramesForPictures(true);
    return result;
}

SdlWindow::SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer)
    : window_(window), renderer_(std::move(renderer)) {}

SdlWindow::~SdlWindow() {
    TextureCache::instance().setDecodeAhead(false);
    BackgroundWorkers::instance().waitIdle();  // no decode outlives the video subsystem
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

void SdlWindow::setFullscreen(bool on) {
    // Entering twice would overwrite windowed_ with the fullscreen size.
    if (on == isFullscreen()) return;
    if (on) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w > 0 && h > 0) windowed_ = Size(static_cast<float>(w), static_cast<float>(h));
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logf("cannot %s fullscreen: %s", on ? "enter" : "leave", SDL_GetError());
        return;
    }
    syncFrameSize();
}

// The desktop flag includes the plain fullscreen bit, so either kind of fullscreen counts.
bool SdlWindow::isFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

Size SdlWindow::windowedSize() const {
    if (isFullscreen()) return windowed_;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

void SdlWindow::syncFrameSize() {
    const Size size = frameSize();
    // A size with a zero side is not passed on; the director keeps the one it had.
    if (size.width > 0 && size.height > 0) Director::instance().setFrameSize(size);
}

void SdlWindow::showMessage(const std::string& message, const std::string& title) {
    // A message that gets no dialog still reaches the log.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), window_) != 0)
        logf("%s: %s (no dialog: %s)", title.c_str(), message.c_str(), SDL_GetError());
}

bool SdlWindow::setClipboardText(const std::string& text) {
    // Static, so it may be called with no window open; the video check covers that.
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace eng
