// The strip at the bottom of many screens that scrolls gameplay tips from right to left, one at a
// time and never the same tip twice in a row, for as long as its screen lives.
// Depends on the engine's Layer, Sprite, TextLabel, actions and Random, and on KivStatic.
#pragma once

#include <string>
#include <vector>

#include "eng/Layer.h"
#include "eng/TextLabel.h"

class TipsLayer : public eng::Layer {
public:
    static constexpr float kSpeed = 50;          // design points per second
    static constexpr float kRunExtra = 620;      // points travelled beyond the tip's own width
    static constexpr double kPauseSeconds = 2;   // after a tip has left the strip
    static constexpr int kTipCount = 9;          // "tips.1" to "tips.9" in the table of texts

    // Builds the strip and starts the first tip; none if building fails.
    static eng::RefPtr<TipsLayer> create();
    ~TipsLayer() override;
    bool init();

    // Shows a tip other than the one shown last and scrolls it across.
    void runTips();
    // The end of one tip's run: the label goes back to the right and the next tip starts.
    void tipsCallF();

    const std::vector<std::string>& tips() const { return tips_; }
    int lastTipIndex() const { return lastTip_; }
    eng::TextLabel* tipLabel() const { return label_.get(); }

private:
    std::vector<std::string> tips_;
    int lastTip_ = 0;                   // index into tips_ of the tip shown last
    eng::RefPtr<eng::TextLabel> label_;
};
