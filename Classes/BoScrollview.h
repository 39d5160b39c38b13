// The game's drag scroller: the engine's scroll view at touch priority -130, not swallowing (so
// buttons inside it still get their touches), whose drag moves the content half as far as the
// finger once the content has reached either end. Depends on the engine's ScrollView.
#pragma once

#include "eng/ScrollView.h"

class BoScrollview : public eng::ScrollView {
public:
    static constexpr int kTouchPriority = -130;
    static constexpr float kOverscrollDamping = 0.5f;  // share of the finger's move past an end

    // None (and the scroll view's log line) when the view size is bad.
    static eng::RefPtr<BoScrollview> create(eng::Size viewSize, const eng::RefPtr<eng::Node>& container);
    BoScrollview();

protected:
    eng::Vec2 dragStep(eng::Vec2 move) const override;
};
