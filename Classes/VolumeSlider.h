// One volume row of the settings pop-up: its caption, a "-" step, a bar of ten steps that a tap
// or a drag sets, the percentage over the bar, and a "+" step. Each step is heard as the tap
// effect, played after the new volume is set. It claims only the touches that begin on its bar.
// Depends on GameManager, PopupPanel, the engine's menus, labels, colour layers and touches.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "eng/ColorLayer.h"
#include "eng/Menu.h"
#include "eng/Node.h"
#include "eng/TextLabel.h"
#include "eng/TouchDispatcher.h"

class VolumeSlider : public eng::Node, public eng::TouchHandler {
public:
    static constexpr int kSteps = 10;            // 10 % each
    static constexpr float kWidth = 440;         // points, the whole row
    static constexpr float kHeight = 72;
    static constexpr int kTouchPriority = -128;  // the pop-up's own

    // `onChange` hears the new volume (0..100) after each step the player makes.
    static eng::RefPtr<VolumeSlider> create(const std::string& caption, int percent, std::function<void(int)> onChange);
    VolumeSlider(const std::string& caption, int percent, std::function<void(int)> onChange);
    ~VolumeSlider() override;

    int percent() const { return percent_; }
    // The middle of step `index` (0 the quietest) in world points: where a finger taps for
    // (index + 1) x 10 %.
    eng::Vec2 stepCenterInWorld(int index) const;
    eng::Vec2 barLeftEdgeInWorld() const;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch& touch) override;
    void onTouchMoved(eng::Touch& touch) override;

private:
    // False when the volume was already that.
    bool change(int percent);
    void show();
    // The volume a finger at that world point asks for, or -1 off the bar.
    int percentAt(eng::Vec2 world, bool anywhereAlong) const;

    std::function<void(int)> onChange_;
    int percent_ = 0;
    std::vector<eng::RefPtr<eng::ColorLayer>> cells_;
    eng::RefPtr<eng::TextLabel> value_;  // "70%"
    eng::RefPtr<eng::Menu> menu_;        // the two steps
    bool registered_ = false;
};
