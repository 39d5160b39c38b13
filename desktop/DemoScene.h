// The scene `hearth` shows until the game's own screens exist: a picture, Latin and Chinese
// labels, a button that grows while pressed, and a looping action sequence. Its pictures are
// drawn in memory, so it needs no asset files. Depends on the engine layer only.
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

    int pressCount() const { return presses_; }

    // Tags of the nodes tests and screenshots look for.
    static constexpr int kTagPicture = 1;
    static constexpr int kTagButton = 2;
    static constexpr int kTagCounter = 3;

private:
    void build();
    void onButton();

    eng::RefPtr<eng::TextLabel> counter_;  // "pressed N times"
    int presses_ = 0;
    bool built_ = false;
};

}  // namespace desktop
