// A scroll view: a clipped window onto a larger container node that the finger drags, with
// bounce-back past the ends, deceleration after release and pinch zoom. Builds on Layer, the
// touch dispatcher (registered while running) and per-frame timers for its motion.
#pragma once

#include <vector>

#include "eng/Layer.h"
#include "eng/TouchDispatcher.h"

namespace eng {

class ScrollView;

enum class ScrollDirection { Horizontal, Vertical, Both };

// Told whenever the content offset or the zoom changes, by a finger or by code.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView& view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView& view) { (void)view; }
};

// The view's own contentSize() is its view size; setContentSize() sizes the container.
// The content offset is the container's position in the view's space: (0, 0) puts the
// container's bottom-left corner on the view's bottom-left corner.
class ScrollView : public Layer, public TouchHandler {
public:
    // How far a finger must travel before a touch becomes a drag.
    static constexpr float kDragThresholdInches = 0.04375f;
    static constexpr float kDefaultScreenDotsPerInch = 160;
    static constexpr double kBounceSeconds = 0.15;  // easing back within bounds, animated offsets

    // A null container gets an empty one. Returns null (with a log line) for a bad view size.
    static RefPtr<ScrollView> create(Size viewSize, const RefPtr<Node>& container = nullptr);
    ScrollView();
    ~ScrollView() override;
    // For subclasses built with make<>(): false (and a log line) when the view size is negative
    // or not a number.
    bool init(Size viewSize, const RefPtr<Node>& container);

    // --- geometry ---
    Size viewSize() const { return viewSize_; }
    void setViewSize(Size size);
    void setContentSize(Size size) override;  // the container's size
    Node* container() const { return container_.get(); }
    // Replaces the container (null: an empty one); the offset starts again at (0, 0).
    void setContainer(const RefPtr<Node>& container);
    ScrollDirection direction() const { return direction_; }
    virtual void setDirection(ScrollDirection d) { direction_ = d; }

    // --- offset ---
    Vec2 contentOffset() const;
    // Animated: eased over kBounceSeconds. Without bounce the offset is kept within bounds.
    void setContentOffset(Vec2 offset, bool animated = false);
    // The bounds of the offset. Content taller than the view scrolls from its top edge at the
    // view's top (min y = view height - content height) to its bottom edge at the view's bottom
    // (max y = 0); content wider than the view from x = view width - content width to 0. Content
    // smaller than the view along an axis has one offset there: it sits against the top edge
    // (y) or the left edge (x). Sizes are measured after zoom.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    bool isBounceable() const { return bounceable_; }
    void setBounceable(bool on) { bounceable_ = on; }
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    bool isDecelerating() const;
    bool isAnimatingOffset() const;

    // --- zoom: the container's scale, kept within [min, max]; the view's centre stays put ---
    float zoomScale() const;
    void setZoomScale(float scale);
    float minZoomScale() const { return minZoom_; }
    float maxZoomScale() const { return maxZoom_; }
    void setZoomScaleLimits(float minScale, float maxScale);

    // --- touch ---
    int touchPriority() const { return touchPriority_; }
    void setTouchPriority(int priority);
    bool swallowsTouches() const { return swallows_; }
    void setSwallowsTouches(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool on);
    // Frame pixels per inch of the screen, shared by every scroll view (the host may set it).
    static float screenDotsPerInch();
    static void setScreenDotsPerInch(float dotsPerInch);

    // --- drawing ---
    bool clipsToBounds() const { return clips_; }
    void setClipsToBounds(bool on) { clips_ = on; }
    // The view rectangle in design points (world space of the running scene).
    Rect viewRect() const;

    ScrollViewDelegate* delegate() const { return delegate_; }
    void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }  // not owned

    // --- node and touch hooks ---
    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const DrawState& parentState) override;
    // Claims a touch when the view is visible, running, the touch lies in the view rectangle and
    // fewer than two touches are tracked (none after a drag has moved).
    bool onTouchBegan(Touch& touch) override;
    // One tracked touch drags (after kDragThresholdInches; the first accepted move counts as no
    // distance), two pinch. Subclasses that replace it keep trackedTouches_ up to date.
    void onTouchMoved(Touch& touch) override;
    // The last touch of a moved drag starts the deceleration.
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    bool wouldClaimTouchAt(Vec2 location) override;

protected:
    // Called after every change of the offset or zoom, before the delegate hears of it.
    virtual void onScrolled() {}
    // How far one drag step moves the container, given the finger's move along the scroll
    // direction; the deceleration keeps the finger's move. The move as it is by default; a view
    // may damp it, past the ends for instance.
    virtual Vec2 dragStep(Vec2 move) const { return move; }
    Touch* trackedTouch(int id);
    bool isTouchInside(const Touch& touch) const;
    // The move restricted to the scroll direction (both parts for Both).
    Vec2 alongDirection(Vec2 move) const;
    // Vertical: |y|; horizontal: |x|; both: the Euclidean length.
    float directionalLength(Vec2 move) const;
    // Design points to inches on the screen.
    float pointsToInches(float points) const;
    Vec2 clampOffset(Vec2 offset) const;
    void stopMotion();
    void startDeceleration();
    // Eases the offset back within bounds when it lies outside them.
    void relocateContainer(bool animated);
    bool isVisibleInScene() const;

    Size viewSize_;
    RefPtr<Node> container_;
    ScrollDirection direction_ = ScrollDirection::Both;
    std::vector<Touch> trackedTouches_;  // at most two, in the order they began
    bool dragging_ = false;              // one finger down and not pinching
    bool touchMoved_ = false;            // the drag has passed the threshold
    Vec2 touchPoint_;                    // last accepted touch point, in this view's space
    Vec2 scrollDistance_;                // last drag move; the deceleration's speed per 1/60 s
    float pinchStartLength_ = 0;         // design points between the two fingers at pinch start
    float pinchStartZoom_ = 1;
    bool bounceable_ = true;
    bool clips_ = true;
    float minZoom_ = 0.5f, maxZoom_ = 2.0f;

private:
    void applyOffset(Vec2 offset);
    void decelerateStep(float dt);
    void animateStep(float dt);
    void startOffsetAnimation(Vec2 target, double seconds);
    void registerTouches();
    void forgetTouches();

    ScrollViewDelegate* delegate_ = nullptr;
    int touchPriority_ = 0;
    bool swallows_ = false;
    bool touchEnabled_ = true;
    bool registered_ = false;
    Vec2 animFrom_, animTo_;
    double animElapsed_ = 0, animSeconds_ = 0;
};

}  // namespace eng
