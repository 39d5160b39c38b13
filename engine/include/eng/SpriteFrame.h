// A picture region a sprite can show: a texture, a pixel rectangle in it (top-left origin),
// and for trimmed atlas entries the untrimmed size and the offset of the region's centre.
// Depends on Texture.
#pragma once

#include <string>

#include "eng/Geometry.h"
#include "eng/Ref.h"
#include "eng/Texture.h"

namespace eng {

class SpriteFrame : public RefCounted {
public:
    // The whole rectangle is the picture; original size = rectangle size.
    static RefPtr<SpriteFrame> create(RefPtr<Texture> texture, Rect pixelRect, std::string name = {});
    // `rotated`: the region is stored turned a quarter clockwise in the texture, so pixelRect holds
    // the upright size and the texture region is pixelRect's height wide and its width high.
    // `offset`: where the region's centre sits from the centre of the original, in pixels, y up.
    static RefPtr<SpriteFrame> create(RefPtr<Texture> texture, Rect pixelRect, bool rotated, Vec2 offset,
                                      Size originalSize, std::string name = {});

    SpriteFrame(RefPtr<Texture> texture, Rect pixelRect, bool rotated, Vec2 offset, Size originalSize,
                std::string name);

    Texture* texture() const { return texture_.get(); }
    const RefPtr<Texture>& textureRef() const { return texture_; }
    // Upright size and position of the region (for rotated frames the texture area is turned).
    const Rect& pixelRect() const { return rect_; }
    // The region as it lies in the texture.
    Rect textureRegion() const;
    bool isRotated() const { return rotated_; }
    Vec2 offset() const { return offset_; }
    Size originalSize() const { return originalSize_; }
    // The frame or picture name it was made under (for look-ups by what a sprite shows).
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

private:
    RefPtr<Texture> texture_;
    Rect rect_;           // pixels, top-left origin, upright size
    bool rotated_ = false;
    Vec2 offset_;         // pixels, y up
    Size originalSize_;   // pixels
    std::string name_;
};

}  // namespace eng
