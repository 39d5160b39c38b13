// MaskLayer: registration while in the running scene, made before the children enter so that a
// popup's own menus at the same priority register after the mask and stay usable.
#include "MaskLayer.h"

#include "eng/Director.h"

eng::RefPtr<MaskLayer> MaskLayer::createWithPriority(int priority) { return eng::make<MaskLayer>(priority); }

MaskLayer::MaskLayer(int priority) : priority_(priority) {}

MaskLayer::~MaskLayer() {
    if (registered_) eng::Director::instance().touchDispatcher().removeHandler(this);
}

void MaskLayer::onEnter() {
    eng::Director::instance().touchDispatcher().addHandler(this, this, priority_, true);
    registered_ = true;
    eng::Layer::onEnter();
}

void MaskLayer::onExit() {
    if (registered_) eng::Director::instance().touchDispatcher().removeHandler(this);
    registered_ = false;
    eng::Layer::onExit();
}

bool MaskLayer::onTouchBegan(eng::Touch& touch) {
    (void)touch;
    return true;
}
