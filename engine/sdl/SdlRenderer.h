// eng::Renderer over an SDL_Renderer: textured and solid quads (rectangle copies when upright,
// SDL_RenderGeometry triangles when turned), so the window's accelerated renderer and the
// offscreen software renderer share one code path.
// Depends on SDL2 and SDL_image (screenshots); design points map to frame pixels through the Director.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/Renderer.h"
#include "eng/Texture.h"

struct SDL_FPoint;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

struct AtlasPage;

class SdlRenderer : public Renderer {
public:
    // Takes ownership of `target` (destroyed with this object).
    explicit SdlRenderer(SDL_Renderer* target);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool wantsFrame() const override { return true; }
    void beginFrame(Color4 clear) override;
    // Takes a requested screenshot, then shows the frame.
    void endFrame() override;
    void drawTexture(Texture& texture, const Rect& source, const Rect& quad, const DrawState& state) override;
    void fillRect(const Rect& quad, Color4 color, const DrawState& state) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    // Through a target texture of `pixels`; the pictures uploaded for the screen serve it too.
    bool capture(Node& root, Color4 clear, Size pixels, Image& out) override;

    // Writes the next finished frame to a PNG before it is shown; `done` hears whether it worked.
    void requestScreenshot(std::string path, std::function<void(bool written)> done = {});
    bool hasScreenshotRequest() const { return !screenshotPath_.empty(); }
    // The pixels of the render target as drawn so far (RGBA, not premultiplied).
    bool readPixels(Image& out) const;
    // One pixel of the render target (origin top-left); waits for the drawing queued so far.
    Color4 readPixel(int x, int y) const;
    // SDL's name of the renderer in use ("opengl", "opengles2", "software", ...).
    std::string backendName() const;
    // Writes the render target to a PNG file; false and one log line when it cannot.
    bool savePng(const std::string& path) const;

    // Small pictures are packed into shared texture pages, which spares GL drivers a texture switch
    // per picture; on by default except on SDL's software renderer. Affects later uploads only.
    void setPackSmallPictures(bool on) { packSmallPictures_ = on; }
    // A window's renderer: a frame that meets a picture still being decoded ahead is drawn without
    // it and not shown, the last frame shown staying up (for at most half a second of frames), so
    // that a screen change never stalls a frame on decoding.
    void setHoldFramesForPictures(bool on) { holdForPictures_ = on; }
    // Frames not shown so far for that reason, and frames shown.
    int framesHeld() const { return framesHeld_; }
    int framesShown() const { return framesShown_; }
    // Decoded pixels of picture files are dropped once uploaded, unless this is turned off.
    void setDropPixelsAfterUpload(bool on) { dropPixelsAfterUpload_ = on; }
    // How many stretched copies of the picture this renderer keeps (software renderer only).
    size_t scaledCopyCount(const Texture& texture) const;
    // The output size of the render target in pixels.
    Size outputSize() const;
    SDL_Renderer* sdlRenderer() const { return target_; }

protected:
    // Finishes a frame without showing it: screenshot, clip reset, queued drawing carried out.
    void finishFrame();
    // Frees the SDL renderer now; for subclasses whose render target must outlive it.
    void destroyTarget();

private:
    SDL_Texture* uploaded(Texture& texture);
    // Room for a small picture on the current atlas page, or on a new one; null when none can be made.
    std::shared_ptr<AtlasPage> atlasRoom(int w, int h, int& x, int& y);
    // `source` of `from` (the upload of `texture`) stretched to w x h pixels, kept with the upload
    // while that part is drawn at that size; null when no copy can be made.
    SDL_Texture* stretchedCopy(Texture& texture, SDL_Texture* from, const SDL_Rect& source, int w, int h);
    SDL_FPoint toFrame(const Transform& world, float x, float y) const;  // node point to frame pixels
    bool clipIsEmpty() const;
    void applyClip();

    struct PixelRect {
        int x, y, w, h;
        bool operator==(const PixelRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    };
    // Draws a picture that covers the whole design area once more, blurred (or, where the renderer
    // cannot draw into textures, sharp), enlarged to cover the window and dimmed, so that the bars
    // beside a portrait screen show the screen's own ground.
    void fillSidesWith(Texture& picture, SDL_Texture* texture, const PixelRect& source);
    // The picture shrunk through two small render targets, whose linear stretch back up is the
    // blur; false when the renderer cannot draw into textures.
    bool shrinkForBlur(SDL_Texture* texture, const PixelRect& source, const std::shared_ptr<void>& upload);

    SDL_Renderer* target_;                 // owned
    std::shared_ptr<int> life_;            // uploads destroy their SDL texture only while this lives
    std::shared_ptr<AtlasPage> atlas_;     // the page new small pictures are packed into
    std::vector<PixelRect> clips_;         // frame pixels; the first is the design area
    float scale_ = 1;                      // frame pixels per design point, for this frame
    Vec2 offset_;                          // letterbox offset in frame pixels, for this frame
    float designHeight_ = 0;               // design points
    bool dropPixelsAfterUpload_ = true;
    bool packSmallPictures_ = true;
    bool holdForPictures_ = false;
    bool frameHeld_ = false;               // this frame skipped a picture still decoding
    int heldInARow_ = 0;
    int framesHeld_ = 0;
    int framesShown_ = 0;
    bool stretchOnce_ = false;             // software renderer: scaled pictures stretched, then blended 1:1
    unsigned drawsStretched_ = 0;          // counts draws through stretched copies, to age them
    unsigned stretchesBeforeFrame_ = 0;    // drawsStretched_ when the frame being drawn began
    bool sidesToFill_ = false;             // the window is wider or taller than the design area
    bool backdropDrawn_ = false;           // this frame's screen background already fills the sides
    SDL_Texture* blurSmall_ = nullptr;     // owned: the ground shrunk once, then...
    SDL_Texture* blurTiny_ = nullptr;      // owned: ...shrunk again, stretched over the sides
    bool blurUnavailable_ = false;         // render targets failed once: the sides are drawn sharp
    std::weak_ptr<void> blurredFrom_;      // the picture's upload blurTiny_ was made from...
    PixelRect blurredRect_{0, 0, 0, 0};    // ...and its part, so an unchanged ground is not blurred again
    std::vector<uint8_t> uploadBuffer_;    // a picture's pixels as uploaded, kept while small
    std::string screenshotPath_;
    std::function<void(bool)> screenshotDone_;
};

}  // namespace eng
