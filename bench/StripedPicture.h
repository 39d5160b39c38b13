// A made-up picture for the renderer's benchmarks: a checker of two colours in square cells, with
// the alpha each pixel is given (a soft edge, a translucent figure).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "eng/Geometry.h"
#include "eng/Ref.h"
#include "eng/Texture.h"

template <class AlphaOf>
eng::RefPtr<eng::Texture> stripedPicture(const std::string& name, int w, int h, int cell, eng::Color4 a,
                                         eng::Color4 b, AlphaOf alphaOf) {
    eng::Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * w + x) * 4];
            const eng::Color4 c = ((x / cell) + (y / cell)) % 2 == 0 ? a : b;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = alphaOf(x, y, c.a);
        }
    }
    return eng::make<eng::Texture>(name, std::move(image));
}
