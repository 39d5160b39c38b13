// The scene `hearth` shows until the game's own screens exist: a picture, Latin and Chinese
// labels, a button that grows while pressed, and a looping action sequence. Its pictures are
// drawn in memory, so it needs no asset files. Sounds and scene changes go through the game
// manager and the loading screen, as the game's screens do.
#pragma once

#include "eng/Scene.h"

namespace eng {
class TextLabel;
}

namespace desktop {

class DemoScene : public eng::Scene {
public:
    static eng::RefPtr<DemoScene> create();
    DemoScene();
    // Registers the demonstration as the game's first screen and its title, so that start-up and
    // the loading screen reach it.
    static void registerAsFirstScreens();

    void onShown() override;
    int pressCount() const { return presses_; }

    // Tags of the nodes tests and screenshots look for.
    static constexpr int kTagPicture = 1;
    static constexpr int kTagButton = 2;
    static constexpr int kTagCounter = 3;
    static constexpr int kTagReloadButton = 4;

private:
    void build();
    void onButton();

    eng::RefPtr<eng::TextLabel> counter_;  // "pressed N times"
    int presses_ = 0;
    bool built_ = false;
};

}  // namespace desktop
