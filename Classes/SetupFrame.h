// The frame the three new-game screens share: "bg_0.png", the tips strip, the panel
// "bg_create.png" and its close button back to the title screen (nothing is saved).
// Depends on KivStatic, TipsLayer, PopupPanel, TitleLayer and the engine's menus and sprites.
#pragma once

#include "eng/Menu.h"
#include "eng/Sprite.h"

class SetupFrame {
public:
    // Adds the frame to `screen` and returns the panel the screen's contents go into. The close
    // button sits in `menu`, which the screen disables before it leaves.
    static eng::RefPtr<eng::Sprite> build(eng::Node* screen, eng::RefPtr<eng::Menu>& menu);
    // Disables `menu` and replaces the running scene by the title screen.
    static void backToTitle(eng::Menu* menu);
};
