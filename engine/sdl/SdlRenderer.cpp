// SdlRenderer: quads as two SDL_RenderGeometry triangles with per-vertex tint and opacity,
// pictures uploaded once per renderer, clip rectangles as intersecting SDL clip rects.
#include "SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "eng/Director.h"
#include "eng/Log.h"

namespace eng {
namespace {

// What Texture::upload holds for this backend: the SDL texture and the renderer it belongs to.
struct Upload {
    SDL_Texture* texture = nullptr;  // null when the upload failed (not retried)
    const void* owner = nullptr;     // the owning renderer's life token
    std::weak_ptr<int> ownerLife;    // keeps the token's address from being reused
    int width = 0, height = 0;
};

void destroyUpload(void* p) {
    auto* upload = static_cast<Upload*>(p);
    // A renderer that is gone took its textures with it.
    if (upload->texture && !upload->ownerLife.expired()) SDL_DestroyTexture(upload->texture);
    delete upload;
}

constexpr int kQuadIndices[6] = {0, 1, 2, 1, 3, 2};

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* target) : target_(target), life_(std::make_shared<int>(0)) {}

SdlRenderer::~SdlRenderer() { destroyTarget(); }

void SdlRenderer::destroyTarget() {
    life_.reset();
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
    applyClip();
}

void SdlRenderer::finishFrame() {
    if (!target_) return;
    clips_.clear();
    SDL_RenderSetClipRect(target_, nullptr);
    if (!screenshotPath_.empty()) {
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
    if (target_) SDL_RenderPresent(target_);
}

// ---------------------------------------------------------------- drawing

SDL_Texture* SdlRenderer::uploaded(Texture& texture) {
    if (texture.upload) {
        auto* upload = static_cast<Upload*>(texture.upload.get());
        if (upload->owner == life_.get()) return upload->texture;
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

    SDL_Texture* sdlTexture =
        SDL_CreateTexture(target_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!sdlTexture || SDL_UpdateTexture(sdlTexture, nullptr, image.rgba.data(), image.width * 4) != 0) {
        logf("cannot upload picture %s: %s", texture.name().c_str(), SDL_GetError());
        if (sdlTexture) SDL_DestroyTexture(sdlTexture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    upload->texture = sdlTexture;
    if (dropPixelsAfterUpload_) texture.dropPixels();
    return sdlTexture;
}

bool SdlRenderer::clipIsEmpty() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }

void SdlRenderer::drawTexture(Texture& texture, const Rect& source, const Rect& quad, const DrawState& state) {
    if (!target_ || state.opacity == 0 || clipIsEmpty()) return;
    SDL_Texture* sdlTexture = uploaded(texture);
    if (!sdlTexture) return;
    const auto* upload = static_cast<const Upload*>(texture.upload.get());
    const float invW = 1.0f / static_cast<float>(upload->width);
    const float invH = 1.0f / static_cast<float>(upload->height);
    const float u0 = source.minX() * invW, u1 = source.maxX() * invW;
    const float v0 = source.minY() * invH, v1 = source.maxY() * invH;  // v0 is the picture's top row

    const SDL_Color color{state.color.r, state.color.g, state.color.b, state.opacity};
    const Transform& m = state.world;
    auto vertex = [&](float x, float y, float u, float v) {
        const Vec2 p = m.apply({x, y});
        return SDL_Vertex{{offset_.x + p.x * scale_, offset_.y + (designHeight_ - p.y) * scale_}, color, {u, v}};
    };
    // The quad's top edge (largest y, node space) shows the picture's top row.
    const SDL_Vertex vertices[4] = {
        vertex(quad.minX(), quad.maxY(), u0, v0), vertex(quad.maxX(), quad.maxY(), u1, v0),
        vertex(quad.minX(), quad.minY(), u0, v1), vertex(quad.maxX(), quad.minY(), u1, v1)};
    SDL_RenderGeometry(target_, sdlTexture, vertices, 4, kQuadIndices, 6);
}

void SdlRenderer::fillRect(const Rect& quad, Color4 color, const DrawState& state) {
    if (!target_ || color.a == 0 || clipIsEmpty()) return;
    const SDL_Color c{color.r, color.g, color.b, color.a};
    const Transform& m = state.world;
    auto vertex = [&](float x, float y) {
        const Vec2 p = m.apply({x, y});
        return SDL_Vertex{{offset_.x + p.x * scale_, offset_.y + (designHeight_ - p.y) * scale_}, c, {0, 0}};
    };
    const SDL_Vertex vertices[4] = {vertex(quad.minX(), quad.maxY()), vertex(quad.maxX(), quad.maxY()),
                                    vertex(quad.minX(), quad.minY()), vertex(quad.maxX(), quad.minY())};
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

bool SdlRenderer::savePng(const std::string& path) const {
    Image image;
    if (!readPixels(image)) {
        logf("cannot write screenshot %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool written = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!written) logf("cannot write screenshot %s: %s", path.c_str(), SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return written;
}

}  // namespace eng
