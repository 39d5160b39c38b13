// The modal ground of every popup: a layer that draws nothing and claims and swallows every touch
// at its priority, so that the handlers beneath it (and, at equal priority, the ones registered
// before it) hear nothing. Depends on the engine's Layer and the director's TouchDispatcher.
#pragma once

#include "eng/Layer.h"
#include "eng/TouchDispatcher.h"

class MaskLayer : public eng::Layer, public eng::TouchHandler {
public:
    static eng::RefPtr<MaskLayer> createWithPriority(int priority);
    explicit MaskLayer(int priority);
    ~MaskLayer() override;

    int priority() const { return priority_; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch& touch) override;
    bool wouldClaimTouchAt(eng::Vec2) override { return true; }  // modal: nothing beneath is reached

private:
    int priority_;             // fixed at creation
    bool registered_ = false;  // with the director's dispatcher, while in the running scene
};
