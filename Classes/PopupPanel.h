// The pieces the front-end screens share for their pop-ups: the pop-in of a panel, a cancel /
// confirm question on "bg_popup1.png" and a cache purge for a screen that appears.
// Depends on MaskLayer, MenuX, MenuItemSpriteScale, KivStatic and the engine's sprites and actions.
#pragma once

#include <functional>
#include <string>

#include "MaskLayer.h"
#include "MenuItemSpriteScale.h"
#include "eng/Geometry.h"
#include "eng/Sprite.h"
#include "eng/TextLabel.h"

class PopupPanel {
public:
    static constexpr int kCancelTag = 1;
    static constexpr int kConfirmTag = 2;
    static constexpr eng::Color3 kTextColor{130, 70, 50};

    // Scale 1.1 in 0.2 s, 0.9 in 0.1 s, 1.0 in 0.1 s.
    static void popIn(eng::Node* panel);

    // A mask at `priority` covering the window, holding "bg_popup1.png" at `panelPoint` with
    // `text` (Helvetica-Bold 18 x r, in a box 210 x `boxHeight` grid units) at panel point
    // `textPoint`, "button_cancel.png" (tag 1) at (70, 40) and "button_confirm.png" (tag 2) at
    // (170, 40). The panel pops in. The handlers are called after the tap effect.
    static eng::RefPtr<MaskLayer> question(int priority, eng::Vec2 panelPoint, const std::string& text,
                                           int boxHeight, eng::Vec2 textPoint, std::function<void()> onCancel,
                                           std::function<void()> onConfirm);

    // A button of one picture that grows while pressed and plays the tap effect before `handler`.
    static eng::RefPtr<MenuItemSpriteScale> button(const std::string& picture, std::function<void()> handler);

    // Drops the sprite frames and textures no screen uses any more.
    static void purgeCaches();
};
