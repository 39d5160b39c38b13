// Scene, Layer and ColorLayer: full-window nodes.
#include "eng/Scene.h"

#include "eng/ColorLayer.h"
#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/Renderer.h"

namespace eng {

// Creates scenes and layers that take the director's window size once, at construction, and colour
// layers that fill their own rectangle.
RefPtr<Scene> Scene::create() { return make<Scene>(); }
Scene::Scene() { setContentSize(Director::instance().winSize()); }

RefPtr<Layer> Layer::create() { return make<Layer>(); }
Layer::Layer() { setContentSize(Director::instance().winSize()); }

RefPtr<ColorLayer> ColorLayer::create(Color4 color) { return make<ColorLayer>(color); }
RefPtr<ColorLayer> ColorLayer::create(Color4 color, Size size) {
    auto layer = make<ColorLayer>(color);
    layer->setContentSize(size);
    return layer;
}

// The colour is split into node colour and opacity, so that both can be cascaded from parents like
// those of other nodes.
ColorLayer::ColorLayer(Color4 color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void ColorLayer::draw(Renderer& renderer, const DrawState& state) {
    // The rectangle is in local coordinates; state carries the world transform and the inherited
    // colour and opacity.
    renderer.fillRect(Rect({0, 0}, contentSize()), Color4(state.color, state.opacity), state);
}

}  // namespace eng
