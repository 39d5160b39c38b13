// A layer filled with one solid colour and opacity (tintable and fadable like any node).
#pragma once

#include "eng/Layer.h"

namespace eng {

class ColorLayer : public Layer {
public:
    // Full-window size unless a size is given.
    static RefPtr<ColorLayer> create(Color4 color);
    static RefPtr<ColorLayer> create(Color4 color, Size size);
    explicit ColorLayer(Color4 color);

    void draw(Renderer& renderer, const DrawState& state) override;
};

}  // namespace eng
