// What the scene graph draws through. The SDL backends implement it (a window and an offscreen
// software surface); headless runs without a renderer draw nothing.
#pragma once

#include "eng/Geometry.h"
#include "eng/Node.h"

namespace eng {

class Texture;
struct Image;

class Renderer {
public:
    virtual ~Renderer() = default;

    // Whether this step should draw: a window draws every frame, an offscreen surface only when
    // a frame was asked for.
    virtual bool wantsFrame() const = 0;
    virtual void beginFrame(Color4 clear) = 0;
    virtual void endFrame() = 0;

    // Draws the pixel rectangle `source` of `texture` (top-left origin) stretched over `quad`,
    // a rectangle in the node's space, which state.world maps to design points.
    virtual void drawTexture(Texture& texture, const Rect& source, const Rect& quad, const DrawState& state) = 0;
    // Fills `quad` (node space) with a solid colour.
    virtual void fillRect(const Rect& quad, Color4 color, const DrawState& state) = 0;
    // Limits drawing to a rectangle in design points until the matching popClip.
    virtual void pushClip(const Rect& designRect) = 0;
    virtual void popClip() = 0;

    // Draws `root` alone into a picture of `pixels` (the design area fitted inside it, `clear`
    // around it) and reads it back, between frames; what the screen shows is left as it was.
    // False when this renderer cannot (the default).
    virtual bool capture(Node& root, Color4 clear, Size pixels, Image& out) {
        (void)root, (void)clear, (void)pixels, (void)out;
        return false;
    }
};

}  // namespace eng
