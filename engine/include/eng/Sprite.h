// A node that shows a picture, a region of one, or a sprite frame. Content size is the frame's
// size in design points (1 pixel = 1 point); the anchor is the centre by default.
// Depends on Node, SpriteFrame, SpriteFrameCache, TextureCache and Renderer.
#pragma once

#include <string>

#include "eng/Node.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture.h"

namespace eng {

class Sprite : public Node {
public:
    // An empty sprite: size 0, draws nothing until given a picture.
    static RefPtr<Sprite> create();
    // A missing picture or frame gives an empty sprite and one log line naming it.
    static RefPtr<Sprite> create(const std::string& pictureName);
    // Only the pixel rectangle `pixelRect` (top-left origin) of the picture.
    static RefPtr<Sprite> create(const std::string& pictureName, Rect pixelRect);
    static RefPtr<Sprite> createWithFrameName(const std::string& frameName);
    static RefPtr<Sprite> createWithFrame(RefPtr<SpriteFrame> frame);
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture);
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture, Rect pixelRect);

    Sprite();

    // Each setter replaces what the sprite shows and its content size; false when the picture or
    // frame is missing, which leaves the sprite empty (one log line).
    bool setPicture(const std::string& pictureName);
    bool setPicture(const std::string& pictureName, Rect pixelRect);
    bool setFrameName(const std::string& frameName);
    void setFrame(RefPtr<SpriteFrame> frame);
    void setTexture(RefPtr<Texture> texture, Rect pixelRect);
    // Keeps the texture and shows another rectangle of it. Parts of the rectangle beyond the
    // picture stay transparent but still count in the content size.
    void setPixelRect(Rect pixelRect);
    void clearPicture();

    void setFlipX(bool on) { flipX_ = on; }
    void setFlipY(bool on) { flipY_ = on; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    Texture* texture() const { return frame_ ? frame_->texture() : nullptr; }
    // What the sprite shows; null when empty. Setting it back restores the same picture.
    const RefPtr<SpriteFrame>& frame() const { return frame_; }
    bool isEmpty() const { return !frame_ || !frame_->texture(); }

    // The picture or frame name shown ("" when empty).
    std::string pictureName() const override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    RefPtr<SpriteFrame> frame_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace eng
