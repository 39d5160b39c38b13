// SpriteFrame: a texture region with its trim and rotation data.
#include "eng/SpriteFrame.h"

namespace eng {

// Holds what is needed to draw one region of a texture; the shorter create describes an untrimmed,
// unrotated region whose original size is the region's own.
SpriteFrame::SpriteFrame(RefPtr<Texture> texture, Rect pixelRect, bool rotated, Vec2 offset, Size originalSize,
                         std::string name)
    : texture_(std::move(texture)), rect_(pixelRect), rotated_(rotated), offset_(offset),
      originalSize_(originalSize), name_(std::move(name)) {}

RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture> texture, Rect pixelRect, std::string name) {
    return make<SpriteFrame>(std::move(texture), pixelRect, false, Vec2(), pixelRect.size, std::move(name));
}

RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture> texture, Rect pixelRect, bool rotated, Vec2 offset,
                                        Size originalSize, std::string name) {
    return make<SpriteFrame>(std::move(texture), pixelRect, rotated, offset, originalSize, std::move(name));
}

// rect_ keeps the upright size, so a rotated frame swaps the sides: 30 by 50 stored at (10, 20)
// covers 50 by 30 texture pixels from the same corner.
Rect SpriteFrame::textureRegion() const {
    if (!rotated_) return rect_;
    return Rect(rect_.origin, Size(rect_.size.height, rect_.size.width));
}

}  // namespace eng
