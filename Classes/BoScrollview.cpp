// BoScrollview: the overscroll damping of a drag step. Touches, the bounce-back and the
// deceleration are the engine scroll view's.
#include "BoScrollview.h"

// Moves the content with one finger and zooms it with two. Each move is measured from touchPoint_,
// which starts to follow the finger once the drag has passed the threshold.
eng::RefPtr<BoScrollview> BoScrollview::create(eng::Size viewSize, const eng::RefPtr<eng::Node>& container) {
    auto view = eng::make<BoScrollview>();
    if (!view->init(viewSize, container)) return nullptr;
    return view;
}

BoScrollview::BoScrollview() {
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
}

eng::Vec2 BoScrollview::dragStep(eng::Vec2 move) const {
    const eng::Vec2 at = contentOffset();
    const bool pastAnEnd = at.y >= maxContainerOffset().y || at.y <= minContainerOffset().y;
    return {move.x, pastAnEnd ? move.y * kOverscrollDamping : move.y};
}
