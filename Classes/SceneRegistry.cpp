// The table of screen factories by target number.
// Depends on SceneRegistry.h and eng/Log.h.
#include "SceneRegistry.h"

#include "eng/Log.h"

SceneRegistry& SceneRegistry::instance() {
    static SceneRegistry registry = [] {
        SceneRegistry screens;
        registerScreens(screens);
        return screens;
    }();
    return registry;
}

void SceneRegistry::add(int target, Factory factory) {
    if (!factory) {
        remove(target);
        return;
    }
    factories_[target] = std::move(factory);
}

void SceneRegistry::remove(int target) { factories_.erase(target); }

eng::RefPtr<eng::Scene> SceneRegistry::build(int target) const {
    auto it = factories_.find(target);
    if (it == factories_.end()) {
        eng::logWarningf("no screen registered for target %d", target);
        return nullptr;
    }
    // Copied so that a factory that registers or removes screens cannot pull itself away mid-call.
    Factory factory = it->second;
    eng::RefPtr<eng::Scene> scene = factory();
    if (!scene) eng::logWarningf("the screen of target %d built no scene", target);
    return scene;
}
