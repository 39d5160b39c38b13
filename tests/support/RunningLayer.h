// The running scene's first child of a type: how the screen tests find the layer a tap opened.
#pragma once

#include "eng/Director.h"
#include "eng/Node.h"
#include "eng/Scene.h"

// The running scene's first child of type T, or null.
template <class T>
T* runningLayer() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
        if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
    return nullptr;
}
