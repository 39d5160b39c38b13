// The one-frame loading screen between two screens: it frees the engine caches' unused pictures,
// then on its first frame replaces itself by the target's screen, built through SceneRegistry.
// Depends on BOLayer, GameManager (TargetScenes), KivStatic and the engine's caches and director.
#pragma once

#include "BOLayer.h"
#include "GameManager.h"
#include "eng/Scene.h"

class LoadingLayer : public BOLayer {
public:
    // A scene holding a new loading screen for the target.
    static eng::RefPtr<eng::Scene> sceneWithTargetScene(TargetScenes target);

    explicit LoadingLayer(int target);

    void onEnter() override;
    int target() const { return target_; }

private:
    void goToTarget();

    int target_;  // TargetScenes; outside 1..11 the loading screen stays up
};
