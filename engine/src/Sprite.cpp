// Sprite: what it shows is always one SpriteFrame (a whole picture becomes a frame of itself),
// so saving and restoring what a sprite shows is one pointer.
#include "eng/Sprite.h"

#include <algorithm>

#include "eng/Renderer.h"
#include "eng/SpriteFrameCache.h"
#include "eng/TextureCache.h"

namespace eng {
namespace {

Rect wholeTexture(const Texture& t) {
    return Rect(0, 0, static_cast<float>(t.pixelWidth()), static_cast<float>(t.pixelHeight()));
}

}  // namespace

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

RefPtr<Sprite> Sprite::create() { return make<Sprite>(); }

RefPtr<Sprite> Sprite::create(const std::string& pictureName) {
    auto s = make<Sprite>();
    s->setPicture(pictureName);
    return s;
}

RefPtr<Sprite> Sprite::create(const std::string& pictureName, Rect pixelRect) {
    auto s = make<Sprite>();
    s->setPicture(pictureName, pixelRect);
    return s;
}

RefPtr<Sprite> Sprite::createWithFrameName(const std::string& frameName) {
    auto s = make<Sprite>();
    s->setFrameName(frameName);
    return s;
}

RefPtr<Sprite> Sprite::createWithFrame(RefPtr<SpriteFrame> frame) {
    auto s = make<Sprite>();
    s->setFrame(std::move(frame));
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture) {
    auto s = make<Sprite>();
    if (texture) {
        Rect r = wholeTexture(*texture);
        s->setTexture(std::move(texture), r);
    }
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture, Rect pixelRect) {
    auto s = make<Sprite>();
    s->setTexture(std::move(texture), pixelRect);
    return s;
}

bool Sprite::setPicture(const std::string& pictureName) {
    RefPtr<Texture> texture = TextureCache::instance().get(pictureName);  // logs when missing
    if (!texture) {
        clearPicture();
        return false;
    }
    setFrame(SpriteFrame::create(texture, wholeTexture(*texture), pictureName));
    return true;
}

bool Sprite::setPicture(const std::string& pictureName, Rect pixelRect) {
    RefPtr<Texture> texture = TextureCache::instance().get(pictureName);
    if (!texture) {
        clearPicture();
        return false;
    }
    setFrame(SpriteFrame::create(texture, pixelRect, pictureName));
    return true;
}

bool Sprite::setFrameName(const std::string& frameName) {
    RefPtr<SpriteFrame> f = SpriteFrameCache::instance().frame(frameName);  // logs when missing
    if (!f) {
        clearPicture();
        return false;
    }
    setFrame(std::move(f));
    return true;
}

void Sprite::setFrame(RefPtr<SpriteFrame> frame) {
    frame_ = std::move(frame);
    setContentSize(frame_ ? frame_->originalSize() : Size());
}

void Sprite::setTexture(RefPtr<Texture> texture, Rect pixelRect) {
    if (!texture) {
        clearPicture();
        return;
    }
    std::string name = texture->name();
    setFrame(SpriteFrame::create(std::move(texture), pixelRect, std::move(name)));
}

void Sprite::setPixelRect(Rect pixelRect) {
    if (isEmpty()) return;
    setFrame(SpriteFrame::create(frame_->textureRef(), pixelRect, frame_->name()));
}

void Sprite::clearPicture() { setFrame(nullptr); }

std::string Sprite::pictureName() const {
    if (!frame_) return {};
    if (!frame_->name().empty()) return frame_->name();
    return frame_->texture() ? frame_->texture()->name() : std::string();
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
    if (isEmpty()) return;
    Texture& texture = *frame_->texture();
    const Size content = contentSize();
    const Rect& rect = frame_->pixelRect();
    const float w = rect.size.width, h = rect.size.height;
    if (w <= 0 || h <= 0) return;
    // Where the (possibly trimmed) region sits inside the content box, y up.
    const float ox = (content.width - w) / 2 + frame_->offset().x;
    const float oy = (content.height - h) / 2 + frame_->offset().y;

    DrawState local = state;
    if (flipX_ || flipY_) {
        Transform flip;
        if (flipX_) { flip.a = -1; flip.tx = content.width; }
        if (flipY_) { flip.d = -1; flip.ty = content.height; }
        local.world = state.world * flip;
    }

    if (frame_->isRotated()) {
        // The texture holds the region turned a quarter clockwise: draw it as stored into an
        // h-by-w quad, then turn that quad a quarter anticlockwise into place.
        Transform turn;
        turn.a = 0; turn.b = 1; turn.c = -1; turn.d = 0;
        turn.tx = ox + w; turn.ty = oy;
        local.world = local.world * turn;
        renderer.drawTexture(texture, frame_->textureRegion(), Rect(0, 0, h, w), local);
        return;
    }

    // Only the part of the rectangle that lies on the picture is drawn; the rest stays clear.
    const float x0 = std::max(rect.minX(), 0.0f), y0 = std::max(rect.minY(), 0.0f);
    const float x1 = std::min(rect.maxX(), static_cast<float>(texture.pixelWidth()));
    const float y1 = std::min(rect.maxY(), static_cast<float>(texture.pixelHeight()));
    if (x1 <= x0 || y1 <= y0) return;
    const Rect source(x0, y0, x1 - x0, y1 - y0);
    // Source rows run downwards, node space upwards: the rectangle's top edge is at oy + h.
    const Rect quad(ox + (x0 - rect.minX()), oy + h - (y1 - rect.minY()), x1 - x0, y1 - y0);
    renderer.drawTexture(texture, source, quad, local);
}

}  // namespace eng
