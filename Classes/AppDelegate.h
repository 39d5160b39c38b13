// Start-up and the application's trips to the background: applies the start-up settings (frame
// interval, design resolution, first screen) and pauses, records and saves around a pause.
// Depends on GameManager, SceneRegistry and the engine's director, audio, store and notifications.
#pragma once

#include <functional>

#include "eng/Geometry.h"
#include "eng/Ref.h"
#include "eng/Scene.h"

class AppDelegate {
public:
    static constexpr float kDesignWidth = 640;
    static constexpr int kMinDesignHeight = 960;
    static constexpr int kMaxDesignHeight = 1136;

    AppDelegate();
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Applies the start-up settings, starts listening for the background and foreground
    // notifications and runs the first screen. False when no first screen is registered.
    bool applicationDidFinishLaunching();
    // The same start-up, running the scene `buildFirst` makes (once the design size is set) in
    // place of the registered first screen. False when it builds nothing.
    bool applicationDidFinishLaunching(const std::function<eng::RefPtr<eng::Scene>()>& buildFirst);
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // The frame height over (frame width / 640), truncated, clamped to 960..1136.
    static int designHeightForFrame(eng::Size frame);
};
