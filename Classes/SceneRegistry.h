// The one table of screen factories: a target number -> a function that builds that screen's
// scene, filled by registerScreens() (RegisterScreens.cpp); the loading screen, goScene and
// start-up build through it.
// Depends on the engine's Scene and Log.
#pragma once

#include <functional>
#include <map>
#include <utility>

#include "eng/Ref.h"
#include "eng/Scene.h"

// Screens the registry builds that are not loading-screen targets (those are TargetScenes 1..11).
enum RegistryScreens : int {
    kScreenLogo = 100,  // the first screen after start-up
    kScreenEnding = 101,  // the ending screen: the home after 2051, the last month's rollover, a finished save
    kScreenFestival = 102,  // the festival of the player's holidayKind (the home's holiday pop-ups)
    kScreenSaveGame = 103,  // the save screen in saving mode (the home's save button)
};

class SceneRegistry {
public:
    using Factory = std::function<eng::RefPtr<eng::Scene>()>;

    static SceneRegistry& instance();

    // Registers (or replaces) the factory of a target; an empty factory removes it.
    void add(int target, Factory factory);
    void remove(int target);
    bool contains(int target) const { return factories_.count(target) != 0; }
    // The factory of a target, empty when none is registered (so a test can put it back).
    Factory factory(int target) const {
        auto it = factories_.find(target);
        return it == factories_.end() ? Factory() : it->second;
    }
    // A new scene of the target's screen; null with one log line when no screen is registered or
    // its factory built nothing.
    eng::RefPtr<eng::Scene> build(int target) const;
    void clear() { factories_.clear(); }

private:
    std::map<int, Factory> factories_;
};

// Puts every screen of the game into the registry; instance() calls it once, when first asked.
void registerScreens(SceneRegistry& registry);
