// The scene-graph node: geometry, children in z-order, lifecycle hooks, actions and timers.
// Nodes are counted (RefPtr); a parent owns its children. Coordinates are design points, y up.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "eng/Geometry.h"
#include "eng/Ref.h"

namespace eng {

class Action;
class Renderer;

// What a node draws with: its world transform and its displayed colour and opacity.
struct DrawState {
    Transform world;
    uint8_t opacity = 255;
    Color3 color;
};

class Node : public RefCounted {
public:
    static constexpr int kNoTag = -1;

    static RefPtr<Node> create();
    Node();
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- geometry (position of the anchor point in the parent's space) ---
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 anchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scale() const { return scaleX_; }  // the x scale when they differ
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setRotation(float degreesClockwise) { rotation_ = degreesClockwise; }
    float rotation() const { return rotation_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // --- colour and opacity: the node's own; children inherit them only when this node cascades ---
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t opacity() const { return opacity_; }
    virtual void setColor(Color3 c) { color_ = c; }
    Color3 color() const { return color_; }
    void setCascadeOpacity(bool on) { cascadeOpacity_ = on; }
    void setCascadeColor(bool on) { cascadeColor_ = on; }
    bool cascadesOpacity() const { return cascadeOpacity_; }
    bool cascadesColor() const { return cascadeColor_; }
    // Opacity and colour as drawn, after the cascading ancestors are applied.
    uint8_t displayedOpacity() const;
    Color3 displayedColor() const;

    // --- children ---
    void addChild(const RefPtr<Node>& child);
    void addChild(const RefPtr<Node>& child, int zOrder);
    void addChild(const RefPtr<Node>& child, int zOrder, int tag);
    Node* parent() const { return parent_; }
    const std::vector<RefPtr<Node>>& children() const { return children_; }  // in drawing order
    size_t childCount() const { return children_.size(); }
    Node* childByTag(int tag) const;
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void setZOrder(int z);
    int zOrder() const { return zOrder_; }
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& name() const { return name_; }
    // Stops every action and timer of this node and its descendants (breaks cycles held by callbacks).
    virtual void cleanup();

    // --- transforms ---
    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Transform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The content rectangle in the parent's space.
    Rect boundingBox() const;

    // --- lifecycle ---
    // Called when the node joins the running scene (a parent before its children).
    virtual void onEnter();
    // Called when the node leaves the running scene or its scene is covered.
    virtual void onExit();
    // Called on every node of a scene each time it becomes the running scene: first show and every
    // return from a covering scene. Parents before children.
    virtual void onShown() {}
    bool isRunning() const { return running_; }
    void notifyShown();

    // --- actions ---
    Action* runAction(const RefPtr<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    size_t runningActionCount() const;

    // --- scheduling: per-frame update() and keyed timers ---
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    // Calls fn every interval seconds (0: every frame), `times` times in all (0: forever),
    // the first time after `delay` seconds when delay > 0, else after one interval.
    void schedule(const std::string& key, std::function<void(float)> fn, double interval = 0,
                  unsigned times = 0, double delay = 0);
    void scheduleOnce(const std::string& key, std::function<void(float)> fn, double delay);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // Pausing stops this node's actions and timers (not its children's).
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // --- the back key: a node that opts in hears it while it is in the running scene ---
    void setBackKeyEnabled(bool on);
    bool isBackKeyEnabled() const { return backKeyEnabled_; }
    virtual void onBackKey() {}
    // --- the confirm key (Enter or Space on a keyboard while no text is typed): the same opt-in ---
    void setConfirmKeyEnabled(bool on);
    bool isConfirmKeyEnabled() const { return confirmKeyEnabled_; }
    virtual void onConfirmKey() {}

    // --- drawing ---
    virtual void visit(Renderer& renderer, const DrawState& parentState);
    virtual void draw(Renderer& renderer, const DrawState& state) { (void)renderer; (void)state; }

    // The picture or text a node shows, for test drivers that look nodes up by what they show.
    virtual std::string pictureName() const { return {}; }
    virtual std::string text() const { return {}; }

protected:
    void sortChildrenIfNeeded();
    DrawState stateFor(const DrawState& parentState) const;

private:
    void insertChild(const RefPtr<Node>& child, int zOrder);
    void detachChild(size_t index, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;           // degrees, clockwise
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3 color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    int zOrder_ = 0;
    int tag_ = kNoTag;
    std::string name_;
    unsigned long arrival_ = 0;    // insertion order among siblings of equal z
    Node* parent_ = nullptr;       // not owned: the parent owns this node
    std::vector<RefPtr<Node>> children_;
    bool childrenDirty_ = false;
    bool running_ = false;
    bool paused_ = true;           // until the node enters the running scene
    bool backKeyEnabled_ = false;
    bool confirmKeyEnabled_ = false;
};

}  // namespace eng
