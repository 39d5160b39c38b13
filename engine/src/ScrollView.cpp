// ScrollView: offsets and their bounds, dragging, pinch zoom, deceleration and bounce-back.
// Motion runs on two keyed every-frame timers of the view, so it pauses with the view.
#include "eng/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Renderer.h"

namespace eng {
namespace {
// Scrolls and zooms by moving and scaling one container node inside the view, so the content
// offset is simply the container's position. One finger drags, two fingers pinch, and lifting a
// finger that dragged hands its last move to the deceleration timer, which slows down and then
// lets the bounce timer bring the container back within its bounds. Starting either timer stops
// the other, so they never pull at the same time. Drags, timers and zoom all set the position
// through applyOffset, which also tells the delegate.
const char* const kDecelerateKey = "ScrollView.decelerate";
const char* const kAnimateKey = "ScrollView.animate";
constexpr float kFrictionPerFrame = 0.95f;     // speed kept per 1/60 s inside the bounds
constexpr float kOverscrollFriction = 0.5f;    // speed kept per 1/60 s past an end
constexpr float kStopSpeed = 0.5f;             // design points per 1/60 s
constexpr float kOffsetTolerance = 0.001f;

float screenDpi = ScrollView::kDefaultScreenDotsPerInch;

bool finiteSize(Size s) { return std::isfinite(s.width) && std::isfinite(s.height); }
}  // namespace

RefPtr<ScrollView> ScrollView::create(Size viewSize, const RefPtr<Node>& container) {
    auto view = make<ScrollView>();
    if (!view->init(viewSize, container)) return nullptr;
    return view;
}

ScrollView::ScrollView() {
    container_ = Node::create();
    addChild(container_);
    // Named with its class because this class's own setContentSize sizes the container instead.
    Node::setContentSize(Size());
}

ScrollView::~ScrollView() {
    if (registered_) Director::instance().touchDispatcher().removeHandler(this);
}

bool ScrollView::init(Size viewSize, const RefPtr<Node>& container) {
    if (!finiteSize(viewSize) || viewSize.width < 0 || viewSize.height < 0) {
        logf("ScrollView: bad view size %g x %g", static_cast<double>(viewSize.width),
             static_cast<double>(viewSize.height));
        return false;
    }
    setViewSize(viewSize);
    if (container) setContainer(container);
    return true;
}

// ---------------------------------------------------------------- geometry

void ScrollView::setViewSize(Size size) {
    if (!finiteSize(size) || size.width < 0 || size.height < 0) {
        logf("ScrollView: bad view size %g x %g", static_cast<double>(size.width), static_cast<double>(size.height));
        return;
    }
    viewSize_ = size;
    Node::setContentSize(size);
}

void ScrollView::setContentSize(Size size) {
    if (!finiteSize(size) || size.width < 0 || size.height < 0) {
        logf("ScrollView: bad content size %g x %g", static_cast<double>(size.width),
             static_cast<double>(size.height));
        return;
    }
    container_->setContentSize(size);
}

void ScrollView::setContainer(const RefPtr<Node>& container) {
    RefPtr<Node> next = container ? container : Node::create();
    if (next == container_) return;
    stopMotion();
    if (container_) removeChild(container_, false);  // the caller may still use it
    container_ = next;
    // Offsets, bounds and zoom all measure from the container's origin corner; another anchor
    // would shift each of them.
    container_->setAnchorPoint({0, 0});
    container_->setPosition(0, 0);
    addChild(container_);
}

// ---------------------------------------------------------------- offset

Vec2 ScrollView::contentOffset() const { return container_->position(); }

// Content 300 by 200 in a view of 100 by 100 may move from -200 to 0 in x and from -100 to 0 in y.
// Content smaller than the view has no room to move: in x it stays at 0, while a height of 40
// gives 60 as both the lower and the upper bound.
Vec2 ScrollView::minContainerOffset() const {
    Size content = container_->contentSize();
    float w = content.width * container_->scaleX(), h = content.height * container_->scaleY();
    return {std::min(0.0f, viewSize_.width - w), viewSize_.height - h};
}

Vec2 ScrollView::maxContainerOffset() const {
    Size content = container_->contentSize();
    float h = content.height * container_->scaleY();
    return {0, std::max(0.0f, viewSize_.height - h)};
}

Vec2 ScrollView::clampOffset(Vec2 p) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return {std::min(std::max(p.x, lo.x), hi.x), std::min(std::max(p.y, lo.y), hi.y)};
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        log("ScrollView: content offset is not a number");
        return;
    }
    if (!bounceable_) offset = clampOffset(offset);
    stopMotion();
    if (animated) {
        startOffsetAnimation(offset, kBounceSeconds);
    } else {
        applyOffset(offset);
    }
}

void ScrollView::applyOffset(Vec2 offset) {
    RefPtr<Node> keep(this);  // the delegate may remove the view
    container_->setPosition(offset);
    onScrolled();
    if (delegate_) delegate_->scrollViewDidScroll(*this);
}

bool ScrollView::isDecelerating() const { return isScheduled(kDecelerateKey); }
bool ScrollView::isAnimatingOffset() const { return isScheduled(kAnimateKey); }

void ScrollView::stopMotion() {
    unschedule(kDecelerateKey);
    unschedule(kAnimateKey);
}

void ScrollView::startOffsetAnimation(Vec2 target, double seconds) {
    animFrom_ = contentOffset();
    animTo_ = target;
    animElapsed_ = 0;
    animSeconds_ = seconds;
    schedule(kAnimateKey, [this](float dt) { animateStep(dt); });
}

void ScrollView::animateStep(float dt) {
    animElapsed_ += dt;
    // The tolerance absorbs rounding in the summed frame times. The timer goes before the offset
    // is applied, since the delegate may start a new animation under the same key and a later
    // unschedule would kill it.
    if (animElapsed_ + 1e-6 >= animSeconds_) {
        unschedule(kAnimateKey);
        applyOffset(animTo_);  // the last frame lands exactly on the target
        return;
    }
    // Ease out: fast start, gentle arrival.
    float t = static_cast<float>(animElapsed_ / animSeconds_);
    // Halfway through the time, t = 0.5 gives 0.875, so most of the distance is already covered.
    float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    applyOffset(animFrom_ + (animTo_ - animFrom_) * eased);
}

void ScrollView::startDeceleration() {
    unschedule(kAnimateKey);
    // A finger that was almost still when it lifted gives no glide, only a return to the bounds if
    // needed.
    if (scrollDistance_.length() < kStopSpeed) {
        relocateContainer(true);
        return;
    }
    schedule(kDecelerateKey, [this](float dt) { decelerateStep(dt); });
}

void ScrollView::decelerateStep(float dt) {
    if (dragging_) {
        unschedule(kDecelerateKey);
        return;
    }
    // Speeds are kept per 1/60 s, so a longer frame counts for more: dt = 1/30 s is 2 frames,
    // which moves a speed of 10 by 20 points and leaves 10 * 0.95 * 0.95 = 9.025 inside the
    // bounds.
    const float frames = dt * 60.0f;
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    Vec2 p = contentOffset() + scrollDistance_ * frames;
    if (!bounceable_) {
        Vec2 clamped = clampOffset(p);
        if (clamped.x != p.x) scrollDistance_.x = 0;
        if (clamped.y != p.y) scrollDistance_.y = 0;
        p = clamped;
    }
    applyOffset(p);
    bool outside = p.x < lo.x - kOffsetTolerance || p.x > hi.x + kOffsetTolerance ||
                   p.y < lo.y - kOffsetTolerance || p.y > hi.y + kOffsetTolerance;
    scrollDistance_ = scrollDistance_ * std::pow(outside ? kOverscrollFriction : kFrictionPerFrame, frames);
    if (scrollDistance_.length() < kStopSpeed) {
        unschedule(kDecelerateKey);
        scrollDistance_ = {};
        relocateContainer(true);
    }
}

void ScrollView::relocateContainer(bool animated) {
    Vec2 here = contentOffset();
    Vec2 target = clampOffset(here);
    if (target.distance(here) <= kOffsetTolerance) return;
    if (animated) {
        stopMotion();
        startOffsetAnimation(target, kBounceSeconds);
    } else {
        setContentOffset(target, false);
    }
}

// ---------------------------------------------------------------- zoom

float ScrollView::zoomScale() const { return container_->scaleX(); }

void ScrollView::setZoomScaleLimits(float minScale, float maxScale) {
    // The negated comparisons also reject NaN, and a lower limit above zero keeps the scale from
    // reaching zero.
    if (!(minScale > 0) || !(maxScale >= minScale) || !std::isfinite(maxScale)) {
        logf("ScrollView: bad zoom limits %g to %g", static_cast<double>(minScale), static_cast<double>(maxScale));
        return;
    }
    minZoom_ = minScale;
    maxZoom_ = maxScale;
    setZoomScale(zoomScale());
}

void ScrollView::setZoomScale(float scale) {
    if (!std::isfinite(scale)) {
        log("ScrollView: zoom scale is not a number");
        return;
    }
    scale = std::min(std::max(scale, minZoom_), maxZoom_);
    float old = zoomScale();
    // The y scale is checked too, because a container scaled unevenly elsewhere has to be evened
    // out even if its x scale already fits.
    if (scale == old && container_->scaleY() == old) return;
    // Keep the content point under the view's centre where it is.
    Vec2 centre(viewSize_.width / 2, viewSize_.height / 2);
    Vec2 offset = contentOffset();
    // Example in x: a view 100 wide has its centre at 50, and an offset of -50 at scale 1 puts
    // content point 100 there. At scale 2 the new offset is 50 - 200 = -150, and 100 * 2 - 150 is
    // 50 again. An old scale that is not positive falls back to the content origin instead of
    // dividing.
    Vec2 content = old > 0 ? (centre - offset) * (1 / old) : Vec2();
    container_->setScale(scale);
    Vec2 next = centre - content * scale;
    if (!bounceable_) next = clampOffset(next);
    // applyOffset holds its own reference only until it returns, and delegate_ is read once more
    // after that.
    RefPtr<Node> keep(this);
    applyOffset(next);
    if (delegate_) delegate_->scrollViewDidZoom(*this);
}

// ---------------------------------------------------------------- touch settings

float ScrollView::screenDotsPerInch() { return screenDpi; }

void ScrollView::setScreenDotsPerInch(float dotsPerInch) {
    if (!(dotsPerInch > 0) || !std::isfinite(dotsPerInch)) {
        logf("ScrollView: bad screen dots per inch %g", static_cast<double>(dotsPerInch));
        return;
    }
    screenDpi = dotsPerInch;
}

void ScrollView::setTouchPriority(int priority) {
    touchPriority_ = priority;
    if (registered_) registerTouches();
}

void ScrollView::setSwallowsTouches(bool on) {
    swallows_ = on;
    if (registered_) registerTouches();
}

void ScrollView::setTouchEnabled(bool on) {
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    if (!isRunning()) return;
    if (on) {
        registerTouches();
    } else {
        Director::instance().touchDispatcher().removeHandler(this);
        registered_ = false;
        forgetTouches();
    }
}

void ScrollView::registerTouches() {
    Director::instance().touchDispatcher().addHandler(this, this, touchPriority_, swallows_);
    registered_ = true;
}

// Drops the touches without starting a glide or a bounce, so a view that is enabled or entered
// again begins with no finger counted.
void ScrollView::forgetTouches() {
    trackedTouches_.clear();
    dragging_ = false;
    touchMoved_ = false;
    pinchStartLength_ = 0;
}

void ScrollView::onEnter() {
    // Before the children enter, like every touch-handling node, so that handlers inside the
    // view at the same priority register after it.
    if (touchEnabled_) registerTouches();
    Layer::onEnter();
}

void ScrollView::onExit() {
    if (registered_) Director::instance().touchDispatcher().removeHandler(this);
    registered_ = false;
    forgetTouches();
    Layer::onExit();
}

// ---------------------------------------------------------------- touch handling

Rect ScrollView::viewRect() const { return nodeToWorldTransform().applyToRect(Rect({0, 0}, viewSize_)); }

bool ScrollView::isVisibleInScene() const {
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    return isRunning();
}

bool ScrollView::isTouchInside(const Touch& touch) const { return viewRect().contains(touch.location); }

Touch* ScrollView::trackedTouch(int id) {
    for (auto& t : trackedTouches_)
        if (t.id == id) return &t;
    return nullptr;
}

Vec2 ScrollView::alongDirection(Vec2 move) const {
    switch (direction_) {
        case ScrollDirection::Vertical: return {0, move.y};
        case ScrollDirection::Horizontal: return {move.x, 0};
        case ScrollDirection::Both: break;
    }
    return move;
}

// Decides when a drag starts: in a vertical view a move of (30, 2) counts as 2, so a mostly
// sideways swipe is slow to set it off.
float ScrollView::directionalLength(Vec2 move) const {
    switch (direction_) {
        case ScrollDirection::Vertical: return std::fabs(move.y);
        case ScrollDirection::Horizontal: return std::fabs(move.x);
        case ScrollDirection::Both: break;
    }
    return move.length();
}

// Design points become pixels, then inches, so the drag threshold is a physical distance: 10
// points at a view scale of 2 and 160 dots per inch are 0.125 inch.
float ScrollView::pointsToInches(float points) const {
    return points * Director::instance().viewScale() / screenDpi;
}

// Answers for a touch that has not begun, so its tests must stay in step with those at the top of
// onTouchBegan.
bool ScrollView::wouldClaimTouchAt(Vec2 location) {
    return isVisibleInScene() && trackedTouches_.size() < 2 && !touchMoved_ && viewRect().contains(location);
}

bool ScrollView::onTouchBegan(Touch& touch) {
    // Two fingers are the limit, and touchMoved_ shuts out a second one once a drag is under way,
    // so a pinch can only begin before the drag threshold is crossed.
    if (!isVisibleInScene() || trackedTouches_.size() >= 2 || touchMoved_ || !isTouchInside(touch)) return false;
    if (trackedTouch(touch.id)) return false;
    trackedTouches_.push_back(touch);
    if (trackedTouches_.size() == 1) {
        stopMotion();
        touchPoint_ = convertToNodeSpace(touch.location);
        touchMoved_ = false;
        dragging_ = true;
        scrollDistance_ = {};
        pinchStartLength_ = 0;
    } else {
        const Vec2 a = trackedTouches_[0].location, b = trackedTouches_[1].location;
        touchPoint_ = convertToNodeSpace((a + b) * 0.5f);
        pinchStartLength_ = a.distance(b);
        pinchStartZoom_ = zoomScale();
        // From here moves go to the pinch branch, and the finger that remains afterwards finds
        // dragging_ still false.
        dragging_ = false;
    }
    return true;
}

void ScrollView::onTouchMoved(Touch& touch) {
    if (!isVisibleInScene()) return;
    Touch* tracked = trackedTouch(touch.id);
    if (!tracked) return;
    *tracked = touch;
    if (trackedTouches_.size() == 1 && dragging_) {
        Vec2 newPoint = convertToNodeSpace(touch.location);
        Vec2 move = newPoint - touchPoint_;
        if (!touchMoved_) {
            // touchPoint_ stays put on this return, so small moves add up until together they
            // cross the threshold.
            if (pointsToInches(directionalLength(move)) < kDragThresholdInches) return;
            move = {};  // the jump past the threshold is not scrolled
        }
        // Updated before the inside test, so a finger coming back into the view is measured from
        // its last point outside, not from where it left.
        touchPoint_ = newPoint;
        touchMoved_ = true;
        if (!isTouchInside(touch)) return;
        move = alongDirection(move);
        // The last move inside the view is kept as the speed for a glide after the finger lifts.
        scrollDistance_ = move;
        setContentOffset(contentOffset() + dragStep(move), false);
    } else if (trackedTouches_.size() == 2 && !dragging_ && pinchStartLength_ > 0) {
        float length = trackedTouches_[0].location.distance(trackedTouches_[1].location);
        // Measured against the start of the pinch, not the previous move, so rounding does not
        // build up: fingers going from 100 to 150 apart take a zoom of 1 to 1.5, within the
        // limits.
        setZoomScale(pinchStartZoom_ * length / pinchStartLength_);
    }
}

void ScrollView::onTouchEnded(Touch& touch) {
    auto it = std::find_if(trackedTouches_.begin(), trackedTouches_.end(),
                           [&](const Touch& t) { return t.id == touch.id; });
    if (it == trackedTouches_.end()) return;
    trackedTouches_.erase(it);
    if (trackedTouches_.empty()) {
        bool moved = dragging_ && touchMoved_;
        dragging_ = false;
        touchMoved_ = false;
        if (moved) startDeceleration();
    } else {
        // The pinch is over; the finger left down does not drag until it lifts.
        pinchStartLength_ = 0;
        relocateContainer(true);
    }
}

// A cancelled touch starts no glide; the container goes back into its bounds, even after a real
// drag.
void ScrollView::onTouchCancelled(Touch& touch) {
    auto it = std::find_if(trackedTouches_.begin(), trackedTouches_.end(),
                           [&](const Touch& t) { return t.id == touch.id; });
    if (it == trackedTouches_.end()) return;
    trackedTouches_.erase(it);
    if (trackedTouches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
    }
    pinchStartLength_ = 0;
    relocateContainer(true);
}

// ---------------------------------------------------------------- drawing

void ScrollView::visit(Renderer& renderer, const DrawState& parentState) {
    if (!isVisible()) return;
    if (!clips_) {
        Layer::visit(renderer, parentState);
        return;
    }
    DrawState state = stateFor(parentState);
    renderer.pushClip(state.world.applyToRect(Rect({0, 0}, viewSize_)));
    Layer::visit(renderer, parentState);
    // Without this, whatever is drawn after the view would be clipped to it as well.
    renderer.popClip();
}

}  // namespace eng
