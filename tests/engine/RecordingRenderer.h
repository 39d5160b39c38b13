// A renderer for tests: it draws nothing and records every picture and filled rectangle it is
// asked to draw.
#pragma once

#include <vector>

#include "eng/Renderer.h"
#include "eng/Texture.h"

namespace eng {

struct DrawCall {
    Texture* texture;
    Rect source;
    Rect quad;
    DrawState state;
    Color3 color;  // state.color, the tint the picture is drawn with
};

class RecordingRenderer : public Renderer {
public:
    bool wantsFrame() const override { return true; }
    void beginFrame(Color4) override {}
    void endFrame() override {}
    void drawTexture(Texture& texture, const Rect& source, const Rect& quad, const DrawState& state) override {
        calls.push_back({&texture, source, quad, state, state.color});
    }
    void fillRect(const Rect& quad, Color4, const DrawState&) override { fills.push_back(quad); }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    std::vector<DrawCall> calls;
    std::vector<Rect> fills;  // design points
};

}  // namespace eng
