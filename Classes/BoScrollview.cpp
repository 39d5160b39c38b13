// BoScrollview: the drag step with overscroll damping. Touch began, ended and cancelled, the
// bounce-back and the deceleration are the engine scroll view's.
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

void BoScrollview::onTouchMoved(eng::Touch& touch) {
    if (!isVisibleInScene()) return;
    eng::Touch* tracked = trackedTouch(touch.id);
    if (!tracked) return;
    *tracked = touch;

    if (trackedTouches_.size() == 1 && dragging_) {
        // Measured in the container's parent, which stays still while the container itself is
        // scrolled.
        const eng::Node* space = container_->parent() ? container_->parent() : this;
        const eng::Vec2 newPoint = space->convertToNodeSpace(touch.location);
        eng::Vec2 move = newPoint - touchPoint_;
        if (!touchMoved_) {
            // touchPoint_ is left alone here, so small moves add up until they pass the threshold.
            if (pointsToInches(directionalLength(move)) < kDragThresholdInches) return;
            move = {};  // the jump past the threshold is not scrolled
        }
        // Updated even when the finger is outside the view, so coming back in causes no jump.
        touchPoint_ = newPoint;
        touchMoved_ = true;
        if (!isTouchInside(touch)) return;
        move = alongDirection(move);
        const eng::Vec2 at = container_->position();
        // Being exactly at an end counts too: there a 10-unit vertical move shifts the content by
        // 5.
        const bool pastAnEnd = at.y >= maxContainerOffset().y || at.y <= minContainerOffset().y;
        const float f = pastAnEnd ? kOverscrollDamping : 1.0f;
        scrollDistance_ = move;
        setContentOffset({at.x + move.x, at.y + move.y * f}, false);
    } else if (trackedTouches_.size() == 2 && !dragging_ && pinchStartLength_ > 0) {
        const float length = trackedTouches_[0].location.distance(trackedTouches_[1].location);
        setZoomScale(pinchStartZoom_ * length / pinchStartLength_);
    }
}
