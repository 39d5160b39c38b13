// The headless renderer: SDL's software renderer on a 32-bit surface of the frame size, no window.
// It draws only the frames that are asked for. Depends on SDL2 and SDL_image (PNG output).
#pragma once

#include <memory>

#include "SdlRenderer.h"

struct SDL_Surface;

namespace eng {

class OffscreenRenderer : public SdlRenderer {
public:
    // A surface of `framePixels`; also tells the director that this is the frame size.
    // Null and one log line when SDL cannot make it.
    static std::unique_ptr<OffscreenRenderer> create(Size framePixels);
    ~OffscreenRenderer() override;

    // True only while a frame or a screenshot has been asked for and not yet drawn.
    bool wantsFrame() const override { return frameRequested_ || hasScreenshotRequest(); }
    void requestFrame() { frameRequested_ = true; }
    // Finishes the frame on the surface (nothing to show).
    void endFrame() override;

    int framesDrawn() const { return framesDrawn_; }
    int width() const;
    int height() const;
    // One pixel of the last drawn frame (origin top-left); transparent black outside the surface.
    Color4 pixel(int x, int y) const;
    SDL_Surface* surface() const { return surface_; }

private:
    OffscreenRenderer(SDL_Renderer* target, SDL_Surface* surface);

    SDL_Surface* surface_;  // owned; outlives the software renderer drawing on it
    bool frameRequested_ = false;
    int framesDrawn_ = 0;
};

}  // namespace eng
