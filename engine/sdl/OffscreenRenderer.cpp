// OffscreenRenderer: a software SDL_Renderer over an ARGB8888 surface (the format SDL's software
// blitters are fastest with); needs no video driver.
#include "OffscreenRenderer.h"

#include <SDL.h>

#include <cstring>

#include "eng/Director.h"
#include "eng/Log.h"

namespace eng {

// Draws frames into a surface in memory instead of a window. This call makes the surface, then a
// software renderer that writes into it, and passes both to the new object. The director learns
// the frame size only once both exist, so a failure leaves it unchanged. Ending a frame clears the
// request that asked for it, after which its pixels can be read back.
std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(Size framePixels) {
    const int w = static_cast<int>(framePixels.width), h = static_cast<int>(framePixels.height);
    if (w <= 0 || h <= 0) {
        logErrorf("cannot make an offscreen frame of %dx%d pixels", w, h);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* target = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!target) {
        logErrorf("cannot make an offscreen frame of %dx%d pixels: %s", w, h, SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    Director::instance().setFrameSize(framePixels);
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(target, surface));
}

OffscreenRenderer::OffscreenRenderer(SDL_Renderer* target, SDL_Surface* surface)
    : SdlRenderer(target), surface_(surface) {}

OffscreenRenderer::~OffscreenRenderer() {
    // The renderer draws on the surface, so it must go first; the base destructor would run only
    // after the surface was freed.
    destroyTarget();
    SDL_FreeSurface(surface_);
}

void OffscreenRenderer::endFrame() {
    finishFrame();
    frameRequested_ = false;
    ++framesDrawn_;
}

int OffscreenRenderer::width() const { return surface_->w; }
int OffscreenRenderer::height() const { return surface_->h; }

Color4 OffscreenRenderer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    // The pitch is the row length in bytes and may exceed four times the width. With a pitch of
    // 400, pixel (3, 2) starts at byte 2 * 400 + 3 * 4 = 812.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    Uint32 value;
    std::memcpy(&value, row + x * 4, sizeof value);
    Color4 c;
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace eng
