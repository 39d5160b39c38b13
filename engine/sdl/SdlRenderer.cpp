// SdlRenderer: upright quads as rectangle copies and fills, turned ones as two SDL_RenderGeometry
// triangles with per-vertex tint and opacity; pictures uploaded once per renderer; clip
// rectangles as intersecting SDL clip rects.
// Index: frame | drawing | clipping | pictures of a scene | read-back.
#include "SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "SdlImageDecoder.h"
#include "eng/Director.h"
#include "eng/Log.h"

namespace eng {

// A shared texture that small pictures are packed into, shelf by shelf, so that drawing one
// picture after another needs no texture switch: GL drivers, Mesa's software one above all, pay
// dearly for each switch. A page lives while any picture on it does.
struct AtlasPage {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<int> ownerLife;  // the renderer's life token: a gone renderer took its textures
    int size = 0;
    int cursorX = 0, shelfY = 0, shelfHeight = 0;

    ~AtlasPage() {
        if (texture && !ownerLife.expired()) SDL_DestroyTexture(texture);
    }
    // Finds room for w x h pixels.
    // Pictures arrive with their own transparent border, so they sit edge to edge.
    bool place(int w, int h, int& x, int& y) {
        constexpr int kGap = 0;
        if (cursorX + w > size) {
            shelfY += shelfHeight + kGap;
            cursorX = 0;
            shelfHeight = 0;
        }
        if (w > size || shelfY + h > size) return false;
        x = cursorX;
        y = shelfY;
        cursorX += w + kGap;
        shelfHeight = std::max(shelfHeight, h);
        return true;
    }
};

// A copy of part of a picture stretched to the size it is drawn at, for SDL's software renderer:
// its blend of a stretched picture runs through a generic per-pixel loop several times slower
// than its 1:1 blend, so a picture drawn scaled is stretched once (a plain copy, fast) and then
// blended 1:1. Kept while the same part is drawn at the same size; a breathing figure restretches
// only when its size in whole pixels changes, into the same texture while it fits.
struct ScaledCopy {
    SDL_Texture* texture = nullptr;  // a render target of roomW x roomH pixels
    int roomW = 0, roomH = 0;
    SDL_Rect source{0, 0, 0, 0};     // the part of the upload's texture it copies
    int w = 0, h = 0;                // the stretched size held, at the top-left of `texture`
    unsigned lastUse = 0;            // the renderer's draw count when last drawn
};

namespace {

// What Texture::upload holds for this backend: where the picture sits in which SDL texture, and
// the renderer it belongs to.
struct Upload {
    SDL_Texture* texture = nullptr;  // null when the upload failed (not retried)
    const void* owner = nullptr;     // the owning renderer's life token
    std::weak_ptr<int> ownerLife;    // keeps the token's address from being reused
    int width = 0, height = 0;       // the picture
    int x = 0, y = 0;                // its place in `texture`
    int textureWidth = 0, textureHeight = 0;
    std::shared_ptr<AtlasPage> page; // set when the picture shares an atlas page
    bool opaque = false;             // every pixel has full alpha: drawn without blending when it can be
    // Software renderer: parts of the picture as last drawn scaled (a sheet's frames each have theirs).
    std::vector<ScaledCopy> scaled;
};

constexpr size_t kScaledCopiesPerPicture = 8;

void destroyUpload(void* p) {
    auto* upload = static_cast<Upload*>(p);
    // A renderer that is gone took its textures with it; a shared page goes with its last picture.
    if (!upload->ownerLife.expired()) {
        if (upload->texture && !upload->page) SDL_DestroyTexture(upload->texture);
        for (ScaledCopy& copy : upload->scaled)
            if (copy.texture) SDL_DestroyTexture(copy.texture);
    }
    delete upload;
}

constexpr int kMostFramesHeld = 30;      // then the frame waits for its pictures
constexpr size_t kKeptUploadBytes = 1 << 20;  // the upload buffer kept for the next picture
constexpr int kAtlasPictureLimit = 512;  // pixels a side: larger pictures get a texture of their own
constexpr int kAtlasPageSize = 2048;

constexpr int kQuadIndices[6] = {0, 1, 2, 1, 3, 2};

// The rows of the picture as ARGB8888 at `into`, `pitch` bytes apart; true when all are opaque.
bool rowsToArgb(const Image& image, uint8_t* into, size_t pitch) {
    const size_t w = static_cast<size_t>(image.width), h = static_cast<size_t>(image.height);
    uint8_t allAlpha = 255;
    for (size_t y = 0; y < h; ++y) {
        const uint8_t* from = image.rgba.data() + y * w * 4;
        uint8_t* to = into + y * pitch;
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
        // RGBA bytes to the bytes of a little-endian 0xAARRGGBB: B, G, R, A.
        for (size_t x = 0; x < w * 4; x += 4) {
            to[x] = from[x + 2];
            to[x + 1] = from[x + 1];
            to[x + 2] = from[x];
            to[x + 3] = from[x + 3];
            allAlpha &= from[x + 3];
        }
#else
        SDL_ConvertPixels(image.width, 1, SDL_PIXELFORMAT_RGBA32, from, image.width * 4, SDL_PIXELFORMAT_ARGB8888, to,
                          image.width * 4);
        for (size_t x = 3; x < w * 4; x += 4) allAlpha &= from[x];
#endif
    }
    return allAlpha == 255;
}

// The picture's pixels as ARGB8888 (native to every SDL renderer, and the software blitters are
// fastest with it), with `pad` transparent pixels all round; true when every pixel is opaque.
bool toArgb(const Image& image, int pad, std::vector<uint8_t>& out) {
    const size_t w = static_cast<size_t>(image.width), h = static_cast<size_t>(image.height);
    const size_t outW = w + 2 * pad;
    // Only the border is cleared: the rest is written below (and a kept buffer spares the page
    // faults of a fresh one for every picture).
    out.resize(outW * (h + 2 * pad) * 4);
    if (pad > 0) {
        std::fill_n(out.begin(), outW * pad * 4, 0);
        std::fill_n(out.end() - static_cast<std::ptrdiff_t>(outW * pad * 4), outW * pad * 4, 0);
        for (size_t y = pad; y < h + pad; ++y) {
            std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(y * outW * 4), pad * 4, 0);
            std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(((y + 1) * outW - pad) * 4), pad * 4, 0);
        }
    }
    return rowsToArgb(image, out.data() + (pad * outW + pad) * 4, outW * 4);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* target) : target_(target), life_(std::make_shared<int>(0)) {
    SDL_RendererInfo info;
    if (target_ && SDL_GetRendererInfo(target_, &info) == 0) {
        const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        stretchOnce_ = software && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
        // Software blits switch textures for free; a page would only hold memory it does not use.
        packSmallPictures_ = !software;
    }
}

SdlRenderer::~SdlRenderer() { destroyTarget(); }

void SdlRenderer::destroyTarget() {
    life_.reset();
    atlas_.reset();
    for (SDL_Texture** blur : {&blurSmall_, &blurTiny_}) {
        if (*blur && target_) SDL_DestroyTexture(*blur);
        *blur = nullptr;
    }
    if (target_) SDL_DestroyRenderer(target_);
    target_ = nullptr;
}

Size SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    if (target_) SDL_GetRendererOutputSize(target_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// ---------------------------------------------------------------- frame

void SdlRenderer::beginFrame(Color4 clear) {
    stretchesBeforeFrame_ = drawsStretched_;
    if (!target_) return;
    const Director& director = Director::instance();
    scale_ = director.viewScale();
    offset_ = director.viewOffset();
    designHeight_ = director.winSize().height;

    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(target_);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);

    // Nothing lands outside the design area: the letterbox bars keep the clear colour.
    const Size design = director.winSize();
    const int x0 = static_cast<int>(std::lround(offset_.x));
    const int y0 = static_cast<int>(std::lround(offset_.y));
    const int x1 = static_cast<int>(std::lround(offset_.x + design.width * scale_));
    const int y1 = static_cast<int>(std::lround(offset_.y + design.height * scale_));
    clips_.assign(1, PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(target_, &outputW, &outputH);
    sidesToFill_ = x0 > 0 || y0 > 0 || x1 < outputW || y1 < outputH;
    backdropDrawn_ = false;
    frameHeld_ = false;
    applyClip();
}

void SdlRenderer::fillSidesWith(Texture& picture, SDL_Texture* texture, const PixelRect& pixels) {
    const SDL_Rect source{pixels.x, pixels.y, pixels.w, pixels.h};
    backdropDrawn_ = true;
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(target_, &outputW, &outputH);
    if (source.w <= 0 || source.h <= 0 || outputW <= 0 || outputH <= 0) return;
    // Cover the window keeping the picture's shape; the middle stays where the screen draws it.
    const float cover = std::max(static_cast<float>(outputW) / static_cast<float>(source.w),
                                 static_cast<float>(outputH) / static_cast<float>(source.h));
    const SDL_FRect dst{(static_cast<float>(outputW) - source.w * cover) / 2,
                        (static_cast<float>(outputH) - source.h * cover) / 2, source.w * cover, source.h * cover};
    SDL_RenderSetClipRect(target_, nullptr);
    if (shrinkForBlur(texture, pixels, picture.upload)) {
        SDL_SetTextureColorMod(blurTiny_, 150, 150, 150);  // dimmed: the play area stays the brightest
        // Blended over the clear colour, as the picture itself would be: a translucent ground
        // keeps the window's frame opaque.
        SDL_SetTextureBlendMode(blurTiny_, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(target_, blurTiny_, nullptr, &dst);
        applyClip();
        return;
    }
    // Without render targets the sides show the ground sharp.
    SDL_SetTextureColorMod(texture, 150, 150, 150);  // dimmed: the play area stays the brightest
    SDL_SetTextureAlphaMod(texture, 255);
    const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
    SDL_Texture* stretched = stretchOnce_ ? stretchedCopy(picture, texture, source, w, h) : nullptr;
    if (stretched) {
        // Every frame covers the whole window: stretched once, then copied 1:1 with the dimming,
        // blended as the picture itself is drawn.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(texture, &mode);
        SDL_RenderSetClipRect(target_, nullptr);  // the stretch put the clip back
        SDL_SetTextureBlendMode(stretched, mode);
        SDL_SetTextureColorMod(stretched, 150, 150, 150);
        SDL_SetTextureAlphaMod(stretched, 255);
        const SDL_Rect part{0, 0, w, h};
        const SDL_FRect at{dst.x, dst.y, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderCopyF(target_, stretched, &part, &at);
    } else {
        SDL_RenderCopyF(target_, texture, &source, &dst);
    }
    applyClip();
}

bool SdlRenderer::shrinkForBlur(SDL_Texture* texture, const PixelRect& pixels, const std::shared_ptr<void>& upload) {
    const SDL_Rect source{pixels.x, pixels.y, pixels.w, pixels.h};
    // A portrait ground of 640 x 1136 points goes to 80 x 142 and then 20 x 36 pixels: each step
    // averages what it drops, and the last one's linear stretch over the window is a soft wash of
    // the screen's own colours instead of its shapes drawn two or three times too large.
    constexpr int kSmallW = 80, kSmallH = 142, kTinyW = 20, kTinyH = 36;
    if (blurUnavailable_) return false;
    auto makeTarget = [this](SDL_Texture*& made, int w, int h) {
        if (!made) {
            made = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            if (made) SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
        }
        return made != nullptr;
    };
    if (!makeTarget(blurSmall_, kSmallW, kSmallH) || !makeTarget(blurTiny_, kTinyW, kTinyH)) {
        blurUnavailable_ = true;
        logWarning("the window's sides are drawn without blur: this renderer cannot draw into textures");
        return false;
    }
    // The same ground as the frame before: its blur is already there.
    // (An upload that is gone never matches, even when a new one takes its address.)
    const bool sameUpload =
        !blurredFrom_.expired() && !blurredFrom_.owner_before(upload) && !upload.owner_before(blurredFrom_);
    if (sameUpload && pixels == blurredRect_) return true;
    SDL_Texture* window = SDL_GetRenderTarget(target_);
    SDL_ScaleMode sourceMode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture, &sourceMode);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureColorMod(blurSmall_, 255, 255, 255);
    // Copied, not blended, into the small targets: a translucent ground keeps its own alpha there
    // and is blended once, when the sides are drawn.
    SDL_BlendMode sourceBlend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &sourceBlend);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(blurSmall_, SDL_BLENDMODE_NONE);
    bool drawn = SDL_SetRenderTarget(target_, blurSmall_) == 0;
    drawn = drawn && SDL_RenderCopy(target_, texture, &source, nullptr) == 0;
    drawn = drawn && SDL_SetRenderTarget(target_, blurTiny_) == 0;
    drawn = drawn && SDL_RenderCopy(target_, blurSmall_, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(target_, window);
    SDL_SetTextureBlendMode(texture, sourceBlend);
    SDL_SetTextureScaleMode(texture, sourceMode);
    SDL_RenderSetClipRect(target_, nullptr);
    if (!drawn) {
        blurUnavailable_ = true;
        logWarning(std::string("the window's sides are drawn without blur: ") + SDL_GetError());
    }
    blurredFrom_ = drawn ? upload : std::shared_ptr<void>();
    blurredRect_ = pixels;
    return drawn;
}

void SdlRenderer::finishFrame() {
    if (!target_) return;
    clips_.clear();
    SDL_RenderSetClipRect(target_, nullptr);
    if (frameHeld_) {
        ++heldInARow_;
        ++framesHeld_;
    } else {
        heldInARow_ = 0;
    }
    if (!screenshotPath_.empty() && !frameHeld_) {  // a held frame misses pictures: the next one is taken
        std::string path = std::move(screenshotPath_);
        auto done = std::move(screenshotDone_);
        screenshotPath_.clear();
        screenshotDone_ = nullptr;
        const bool written = savePng(path);
        if (done) done(written);
    }
    SDL_RenderFlush(target_);
}

void SdlRenderer::endFrame() {
    finishFrame();
    if (target_ && !frameHeld_) {
        SDL_RenderPresent(target_);
        ++framesShown_;
    }
}

// ---------------------------------------------------------------- drawing

SDL_Texture* SdlRenderer::uploaded(Texture& texture) {
    if (texture.upload) {
        auto* upload = static_cast<Upload*>(texture.upload.get());
        if (upload->owner == life_.get()) return upload->texture;
    }
    if (holdForPictures_ && heldInARow_ < kMostFramesHeld && texture.isDecodePending()) {
        frameHeld_ = true;  // this frame is not shown: the one before stays until the picture is there
        return nullptr;
    }
    if (!texture.ensurePixels()) return nullptr;  // the texture logged why
    const Image& image = texture.image();
    auto* upload = new Upload;
    upload->owner = life_.get();
    upload->ownerLife = life_;
    upload->width = image.width;
    upload->height = image.height;
    texture.upload = std::shared_ptr<void>(upload, destroyUpload);
    ++texture.uploadCount;

    const size_t expectedBytes = static_cast<size_t>(std::max(image.width, 0)) * std::max(image.height, 0) * 4;
    if (expectedBytes == 0 || image.rgba.size() != expectedBytes) {
        logWarningf("cannot upload picture %s: its pixels do not match its %dx%d size", texture.name().c_str(), image.width,
             image.height);
        return nullptr;
    }
    SDL_Texture* sdlTexture = nullptr;
    std::vector<uint8_t>& argb = uploadBuffer_;
    if (packSmallPictures_ && image.width <= kAtlasPictureLimit && image.height <= kAtlasPictureLimit) {
        // On a page the picture keeps a transparent pixel all round, uploaded with it: what a
        // page holds between its pictures is never sampled, so new pages need no clearing.
        int x = 0, y = 0;
        if (std::shared_ptr<AtlasPage> page = atlasRoom(image.width + 2, image.height + 2, x, y)) {
            upload->opaque = toArgb(image, 1, argb);
            const SDL_Rect area{x, y, image.width + 2, image.height + 2};
            if (SDL_UpdateTexture(page->texture, &area, argb.data(), area.w * 4) == 0) {
                sdlTexture = page->texture;
                upload->page = page;
                upload->x = x + 1;
                upload->y = y + 1;
                upload->textureWidth = upload->textureHeight = page->size;
            }
        }
    }
    if (!sdlTexture && stretchOnce_) {
        // SDL's software renderer keeps a texture as a plain surface: the pixels are converted
        // straight into it, with no copy of a large picture in between.
        upload->x = upload->y = 0;
        sdlTexture =
            SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, image.width, image.height);
        void* pixels = nullptr;
        int pitch = 0;
        if (sdlTexture && SDL_LockTexture(sdlTexture, nullptr, &pixels, &pitch) == 0) {
            upload->opaque = rowsToArgb(image, static_cast<uint8_t*>(pixels), static_cast<size_t>(pitch));
            SDL_UnlockTexture(sdlTexture);
            upload->textureWidth = image.width;
            upload->textureHeight = image.height;
        } else if (sdlTexture) {
            SDL_DestroyTexture(sdlTexture);
            sdlTexture = nullptr;
        }
    }
    if (!sdlTexture) {
        upload->x = upload->y = 0;
        upload->opaque = toArgb(image, 0, argb);
        sdlTexture =
            SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (!sdlTexture || SDL_UpdateTexture(sdlTexture, nullptr, argb.data(), image.width * 4) != 0) {
            logWarningf("cannot upload picture %s: %s", texture.name().c_str(), SDL_GetError());
            if (sdlTexture) SDL_DestroyTexture(sdlTexture);
            return nullptr;
        }
        upload->textureWidth = image.width;
        upload->textureHeight = image.height;
    }
    SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    upload->texture = sdlTexture;
    // A screen's largest picture may be a few megabytes: such a buffer is not kept between screens.
    if (argb.capacity() > kKeptUploadBytes) std::vector<uint8_t>().swap(argb);
    if (dropPixelsAfterUpload_) texture.dropPixels();
    return sdlTexture;
}

size_t SdlRenderer::scaledCopyCount(const Texture& texture) const {
    const auto* upload = static_cast<const Upload*>(texture.upload.get());
    if (!upload || upload->owner != life_.get()) return 0;
    size_t count = 0;
    for (const ScaledCopy& copy : upload->scaled) count += copy.texture ? 1 : 0;
    return count;
}

std::shared_ptr<AtlasPage> SdlRenderer::atlasRoom(int w, int h, int& x, int& y) {
    if (atlas_ && atlas_->place(w, h, x, y)) return atlas_;
    // The current page is full: start another; the old one lives on with its pictures.
    int size = kAtlasPageSize;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(target_, &info) == 0) {
        if (info.max_texture_width > 0) size = std::min(size, info.max_texture_width);
        if (info.max_texture_height > 0) size = std::min(size, info.max_texture_height);
    }
    if (size < w || size < h) return nullptr;
    auto page = std::make_shared<AtlasPage>();
    page->size = size;
    page->ownerLife = life_;
    page->texture = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (!page->texture) return nullptr;
    SDL_SetTextureBlendMode(page->texture, SDL_BLENDMODE_BLEND);
    atlas_ = page;
    if (!atlas_->place(w, h, x, y)) return nullptr;
    return atlas_;
}

SDL_Texture* SdlRenderer::stretchedCopy(Texture& texture, SDL_Texture* from, const SDL_Rect& source, int w, int h) {
    std::vector<ScaledCopy>& copies = static_cast<Upload*>(texture.upload.get())->scaled;
    ++drawsStretched_;
    // The copy of this part at this size (a screen's ground is drawn at two: in the play area and
    // enlarged behind the bars), else one at nearly this size, else a new one while there are few,
    // else the copy of this part drawn longest ago, else any drawn longest ago.
    auto samePart = [&source](const ScaledCopy& copy) {
        return SDL_RectEquals(&copy.source, &source) == SDL_TRUE;
    };
    ScaledCopy* found = nullptr;
    for (ScaledCopy& copy : copies) {
        if (samePart(copy) && copy.w == w && copy.h == h) {
            found = &copy;
            break;
        }
    }
    // A size within a few percent of a held one is the same part breathing or easing: it is
    // restretched in place, as a new copy each step would hold megabytes per size.
    for (ScaledCopy& copy : copies) {
        if (found) break;
        // (One drawn already this frame is another sprite of the picture: it keeps its copy.)
        if (samePart(copy) && copy.lastUse <= stretchesBeforeFrame_ && std::abs(copy.w - w) * 16 <= w &&
            std::abs(copy.h - h) * 16 <= h)
            found = &copy;
    }
    if (!found && copies.size() < kScaledCopiesPerPicture) found = &copies.emplace_back();
    for (int pass = 0; pass < 2 && !found; ++pass) {
        for (ScaledCopy& copy : copies) {
            if ((pass == 1 || samePart(copy)) && (!found || copy.lastUse < found->lastUse)) found = &copy;
        }
    }
    ScaledCopy& copy = *found;
    copy.lastUse = drawsStretched_;
    if (copy.texture && copy.w == w && copy.h == h && samePart(copy)) return copy.texture;
    if (!copy.texture || copy.roomW < w || copy.roomH < h) {
        if (copy.texture) SDL_DestroyTexture(copy.texture);
        // A little room to spare, so that a size that grows by a pixel or two reuses the texture.
        const int roomW = w + w / 32 + 1, roomH = h + h / 32 + 1;
        copy = ScaledCopy{};
        copy.lastUse = drawsStretched_;
        copy.texture = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, roomW, roomH);
        if (!copy.texture) return nullptr;
        copy.roomW = roomW;
        copy.roomH = roomH;
    }
    // A plain stretched copy: no blending and no tint, which SDL does with its fast stretch.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(from, &r, &g, &b);
    SDL_GetTextureAlphaMod(from, &a);
    SDL_GetTextureBlendMode(from, &mode);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    const SDL_Rect into{0, 0, w, h};
    // Back to the target being drawn: the window, or the canvas of a capture.
    SDL_Texture* drawingInto = SDL_GetRenderTarget(target_);
    bool ok = SDL_SetRenderTarget(target_, copy.texture) == 0 && SDL_RenderCopy(target_, from, &source, &into) == 0;
    SDL_SetRenderTarget(target_, drawingInto);
    SDL_SetTextureColorMod(from, r, g, b);
    SDL_SetTextureAlphaMod(from, a);
    SDL_SetTextureBlendMode(from, mode);
    applyClip();
    if (!ok) {
        SDL_DestroyTexture(copy.texture);
        copy = ScaledCopy{};  // an empty slot, found again by the next part drawn
        return nullptr;
    }
    copy.source = source;
    copy.w = w;
    copy.h = h;
    return copy.texture;
}

bool SdlRenderer::clipIsEmpty() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }

namespace {

constexpr float kAxisTolerance = 1e-4f;  // relative: below this a transform counts as unturned

// Neither turned nor sheared: x stays x and y stays y (possibly mirrored), so a plain
// rectangle copy draws the quad, several times faster than triangles on the software renderer.
bool isUpright(const Transform& m) {
    return std::fabs(m.b) <= kAxisTolerance * std::fabs(m.a) && std::fabs(m.c) <= kAxisTolerance * std::fabs(m.d);
}

bool isQuarterTurned(const Transform& m) {
    return std::fabs(m.a) <= kAxisTolerance * std::fabs(m.b) && std::fabs(m.d) <= kAxisTolerance * std::fabs(m.c);
}

bool isWholePixels(const Rect& r) {
    return r.minX() == std::floor(r.minX()) && r.minY() == std::floor(r.minY()) &&
           r.size.width == std::floor(r.size.width) && r.size.height == std::floor(r.size.height);
}

}  // namespace

SDL_FPoint SdlRenderer::toFrame(const Transform& m, float x, float y) const {
    const Vec2 p = m.apply({x, y});
    return {offset_.x + p.x * scale_, offset_.y + (designHeight_ - p.y) * scale_};
}

void SdlRenderer::drawTexture(Texture& texture, const Rect& source, const Rect& quad, const DrawState& state) {
    if (!target_ || state.opacity == 0 || clipIsEmpty()) return;
    SDL_Texture* sdlTexture = uploaded(texture);
    if (!sdlTexture) return;
    // A fully opaque picture at full opacity hides what is under it: skipping the blend spares
    // the rasteriser a read of every covered pixel (full-screen backgrounds above all).
    const auto* upload = static_cast<const Upload*>(texture.upload.get());
    SDL_SetTextureBlendMode(sdlTexture,
                            upload->opaque && state.opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const Transform& m = state.world;
    // The quad's top edge (largest y, node space) shows the picture's top row.
    const SDL_FPoint topLeft = toFrame(m, quad.minX(), quad.maxY());
    const SDL_FPoint bottomRight = toFrame(m, quad.maxX(), quad.minY());

    if (isUpright(m) && isWholePixels(source)) {
        const SDL_Rect src{upload->x + static_cast<int>(source.minX()), upload->y + static_cast<int>(source.minY()),
                           static_cast<int>(source.size.width), static_cast<int>(source.size.height)};
        SDL_FRect dst{std::fmin(topLeft.x, bottomRight.x), std::fmin(topLeft.y, bottomRight.y),
                      std::fabs(bottomRight.x - topLeft.x), std::fabs(bottomRight.y - topLeft.y)};
        const int flip = (bottomRight.x < topLeft.x ? SDL_FLIP_HORIZONTAL : 0) |
                         (bottomRight.y < topLeft.y ? SDL_FLIP_VERTICAL : 0);
        // The first picture of a frame that covers the whole play area is the screen's ground.
        if (sidesToFill_ && !backdropDrawn_ && flip == 0 && state.opacity == 255 && !clips_.empty()) {
            const PixelRect& area = clips_.front();
            if (dst.x <= area.x + 1 && dst.y <= area.y + 1 && dst.x + dst.w >= area.x + area.w - 1 &&
                dst.y + dst.h >= area.y + area.h - 1)
                fillSidesWith(texture, sdlTexture, PixelRect{src.x, src.y, src.w, src.h});
        }
        if (stretchOnce_ && flip == 0) {
            // Rounded, not truncated as SDL would: a picture's width in floating point wavers
            // around a whole number (63.99998 for 64), and each change of it would be a new
            // stretch, or SDL's slow scaled blend for a picture that is really drawn 1:1.
            const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
            if (w == src.w && h == src.h) {
                dst.w = static_cast<float>(w);
                dst.h = static_cast<float>(h);
            } else if (w > 0 && h > 0) {
                if (SDL_Texture* stretched = stretchedCopy(texture, sdlTexture, src, w, h)) {
                    SDL_SetTextureBlendMode(stretched, upload->opaque && state.opacity == 255 ? SDL_BLENDMODE_NONE
                                                                                              : SDL_BLENDMODE_BLEND);
                    SDL_SetTextureColorMod(stretched, state.color.r, state.color.g, state.color.b);
                    SDL_SetTextureAlphaMod(stretched, state.opacity);
                    const SDL_Rect part{0, 0, w, h};
                    const SDL_FRect at{dst.x, dst.y, static_cast<float>(w), static_cast<float>(h)};
                    SDL_RenderCopyF(target_, stretched, &part, &at);
                    return;
                }
            }
        }
        SDL_SetTextureColorMod(sdlTexture, state.color.r, state.color.g, state.color.b);
        SDL_SetTextureAlphaMod(sdlTexture, state.opacity);
        if (flip == 0) {
            SDL_RenderCopyF(target_, sdlTexture, &src, &dst);
        } else {
            SDL_RenderCopyExF(target_, sdlTexture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }

    const float invW = 1.0f / static_cast<float>(upload->textureWidth);
    const float invH = 1.0f / static_cast<float>(upload->textureHeight);
    const float sx = static_cast<float>(upload->x), sy = static_cast<float>(upload->y);
    const float u0 = (sx + source.minX()) * invW, u1 = (sx + source.maxX()) * invW;
    const float v0 = (sy + source.minY()) * invH, v1 = (sy + source.maxY()) * invH;  // v0: the picture's top row
    const SDL_Color color{state.color.r, state.color.g, state.color.b, state.opacity};
    SDL_Vertex vertices[4] = {{topLeft, color, {u0, v0}},
                              {toFrame(m, quad.maxX(), quad.maxY()), color, {u1, v0}},
                              {toFrame(m, quad.minX(), quad.minY()), color, {u0, v1}},
                              {bottomRight, color, {u1, v1}}};
    // SDL's software triangles mirror a picture turned exactly a quarter; moving one corner by a
    // fraction of a pixel avoids that.
    if (isQuarterTurned(m)) vertices[0].position.x += 1.0f / 256;
    SDL_RenderGeometry(target_, sdlTexture, vertices, 4, kQuadIndices, 6);
}

void SdlRenderer::fillRect(const Rect& quad, Color4 color, const DrawState& state) {
    if (!target_ || color.a == 0 || clipIsEmpty()) return;
    const Transform& m = state.world;
    const SDL_FPoint topLeft = toFrame(m, quad.minX(), quad.maxY());
    const SDL_FPoint bottomRight = toFrame(m, quad.maxX(), quad.minY());
    if (isUpright(m)) {
        const SDL_FRect rect{std::fmin(topLeft.x, bottomRight.x), std::fmin(topLeft.y, bottomRight.y),
                             std::fabs(bottomRight.x - topLeft.x), std::fabs(bottomRight.y - topLeft.y)};
        SDL_SetRenderDrawColor(target_, color.r, color.g, color.b, color.a);
        if (color.a == 255) SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(target_, &rect);
        if (color.a == 255) SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
        return;
    }
    const SDL_Color c{color.r, color.g, color.b, color.a};
    const SDL_Vertex vertices[4] = {{topLeft, c, {0, 0}},
                                    {toFrame(m, quad.maxX(), quad.maxY()), c, {0, 0}},
                                    {toFrame(m, quad.minX(), quad.minY()), c, {0, 0}},
                                    {bottomRight, c, {0, 0}}};
    SDL_RenderGeometry(target_, nullptr, vertices, 4, kQuadIndices, 6);
}

// ---------------------------------------------------------------- clipping

void SdlRenderer::pushClip(const Rect& designRect) {
    if (!target_) return;
    const int x0 = static_cast<int>(std::lround(offset_.x + designRect.minX() * scale_));
    const int x1 = static_cast<int>(std::lround(offset_.x + designRect.maxX() * scale_));
    const int y0 = static_cast<int>(std::lround(offset_.y + (designHeight_ - designRect.maxY()) * scale_));
    const int y1 = static_cast<int>(std::lround(offset_.y + (designHeight_ - designRect.minY()) * scale_));
    PixelRect r{x0, y0, x1 - x0, y1 - y0};
    if (!clips_.empty()) {
        const PixelRect& top = clips_.back();
        const int ix0 = std::max(r.x, top.x), iy0 = std::max(r.y, top.y);
        const int ix1 = std::min(r.x + r.w, top.x + top.w), iy1 = std::min(r.y + r.h, top.y + top.h);
        r = {ix0, iy0, ix1 - ix0, iy1 - iy0};
    }
    r.w = std::max(0, r.w);
    r.h = std::max(0, r.h);
    clips_.push_back(r);
    applyClip();
}

void SdlRenderer::popClip() {
    // The design-area clip of the frame stays until the frame ends.
    if (!target_ || clips_.size() <= 1) return;
    clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.empty() || clipIsEmpty()) return;  // empty: drawing is skipped instead
    const PixelRect& top = clips_.back();
    const SDL_Rect rect{top.x, top.y, top.w, top.h};
    SDL_RenderSetClipRect(target_, &rect);
}

// ---------------------------------------------------------------- pictures of a scene

bool SdlRenderer::capture(Node& root, Color4 clear, Size pixels, Image& out) {
    const int w = static_cast<int>(std::lround(pixels.width)), h = static_cast<int>(std::lround(pixels.height));
    if (!target_ || w <= 0 || h <= 0 || !SDL_RenderTargetSupported(target_)) return false;
    SDL_Texture* canvas = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!canvas) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(target_);
    if (SDL_SetRenderTarget(target_, canvas) != 0) {
        SDL_DestroyTexture(canvas);
        return false;
    }
    // The frame's own mapping comes back afterwards: a capture may be asked between any two frames.
    const float savedScale = scale_;
    const Vec2 savedOffset = offset_;
    const float savedDesignHeight = designHeight_;
    const std::vector<PixelRect> savedClips = clips_;
    const bool savedSides = sidesToFill_, savedBackdrop = backdropDrawn_;

    const Size design = Director::instance().winSize();
    scale_ = std::min(static_cast<float>(w) / design.width, static_cast<float>(h) / design.height);
    offset_ = Vec2((static_cast<float>(w) - design.width * scale_) / 2, (static_cast<float>(h) - design.height * scale_) / 2);
    designHeight_ = design.height;
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(target_);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    clips_.assign(1, PixelRect{static_cast<int>(std::lround(offset_.x)), static_cast<int>(std::lround(offset_.y)),
                               static_cast<int>(std::lround(design.width * scale_)),
                               static_cast<int>(std::lround(design.height * scale_))});
    sidesToFill_ = false;
    backdropDrawn_ = true;
    applyClip();
    root.visit(*this, DrawState{});
    SDL_RenderSetClipRect(target_, nullptr);

    Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<size_t>(w) * h * 4);
    const bool read = SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) == 0;
    SDL_SetRenderTarget(target_, previous);
    SDL_DestroyTexture(canvas);
    scale_ = savedScale;
    offset_ = savedOffset;
    designHeight_ = savedDesignHeight;
    clips_ = savedClips;
    sidesToFill_ = savedSides;
    backdropDrawn_ = savedBackdrop;
    if (!clips_.empty()) applyClip();
    if (!read) return false;
    out = std::move(image);
    return true;
}

// ---------------------------------------------------------------- read-back

void SdlRenderer::requestScreenshot(std::string path, std::function<void(bool)> done) {
    screenshotPath_ = std::move(path);
    screenshotDone_ = std::move(done);
}

bool SdlRenderer::readPixels(Image& out) const {
    if (!target_) return false;
    const Size size = outputSize();
    Image image;
    image.width = static_cast<int>(size.width);
    image.height = static_cast<int>(size.height);
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    if (image.rgba.empty() ||
        SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0)
        return false;
    out = std::move(image);
    return true;
}

Color4 SdlRenderer::readPixel(int x, int y) const {
    uint8_t rgba[4] = {0, 0, 0, 0};
    const SDL_Rect one{x, y, 1, 1};
    if (target_) SDL_RenderReadPixels(target_, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4);
    return Color4{rgba[0], rgba[1], rgba[2], rgba[3]};
}

std::string SdlRenderer::backendName() const {
    SDL_RendererInfo info;
    if (!target_ || SDL_GetRendererInfo(target_, &info) != 0 || !info.name) return "none";
    return info.name;
}

bool SdlRenderer::savePng(const std::string& path) const {
    Image image;
    if (!readPixels(image)) {
        logErrorf("cannot write screenshot %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    std::string why;
    const bool written = SdlImageDecoder::encodePng(image, path, &why);
    if (!written) logErrorf("cannot write screenshot %s: %s", path.c_str(), why.c_str());
    return written;
}

}  // namespace eng
