// Node: children in z-order, transforms, lifecycle, and the node's side of actions and timers.
#include "eng/Node.h"

#include <algorithm>
#include <cmath>

#include "eng/Action.h"
#include "eng/Director.h"
#include "eng/Renderer.h"

namespace eng {
namespace {
// Maintains the node tree: a parent owns its children through RefPtr in children_, and each child
// points back with a raw parent_. Adding a child or changing its z-order only marks the list
// dirty; sorting waits until the node enters, is shown or is visited. Lifecycle calls run down the
// tree over copies of the child list, because the hooks may change it. Actions, timers and key
// handlers live with the Director and are keyed by node, so they have to be withdrawn there.
// Drawing hands each child a DrawState that already combines its ancestors.
unsigned long nextArrival() {
    static unsigned long counter = 0;
    return ++counter;
}
}  // namespace

RefPtr<Node> Node::create() { return make<Node>(); }

Node::Node() = default;

Node::~Node() {
    // Timers hold only raw pointers; actions hold the node, so none can be left here.
    Director::instance().scheduler().unscheduleAll(this);
    // The update list and the key handlers refer to this node as well, so they must forget it
    // before its memory goes.
    Director::instance().scheduler().unscheduleUpdate(this);
    Director::instance().removeBackKeyHandler(this);
    Director::instance().removeConfirmKeyHandler(this);
    // A child may outlive this node if someone else holds a reference; clearing parent_ keeps it
    // from following a dangling pointer.
    for (auto& child : children_) child->parent_ = nullptr;
}

// Multiplies upwards and stops at the first ancestor that does not cascade, whose own opacity is
// left out too. An opacity of 128 under a cascading parent of 128 gives 128 * 128 / 255 = 64. The
// product is kept in an int because it would not fit in a uint8_t.
uint8_t Node::displayedOpacity() const {
    int o = opacity_;
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) o = o * p->opacity_ / 255;
    return static_cast<uint8_t>(o);
}

Color3 Node::displayedColor() const {
    int r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return Color3(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

// ---------------------------------------------------------------- children

void Node::addChild(const RefPtr<Node>& child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(const RefPtr<Node>& child, int zOrder, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, zOrder);
}

// Ignores null and the node itself. A child that already has a parent is moved without cleanup, so
// its actions and timers survive the move. If this node is running, the child enters at once;
// otherwise it enters later, together with this node.
void Node::addChild(const RefPtr<Node>& child, int zOrder) {
    if (!child || child.get() == this) return;
    if (child->parent_) child->removeFromParent(false);
    insertChild(child, zOrder);
    if (running_) {
        child->onEnter();
    }
}

void Node::insertChild(const RefPtr<Node>& child, int zOrder) {
    child->zOrder_ = zOrder;
    // A fresh number on every insertion puts a re-added child behind its siblings of equal
    // z-order.
    child->arrival_ = nextArrival();
    child->parent_ = this;
    children_.push_back(child);
    childrenDirty_ = true;
}

// Looks at direct children only and returns the first match in the current list order, or null.
Node* Node::childByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

// The order matters: the child leaves the running state, then drops its actions and timers, and
// only then loses its parent, so both hooks can still reach the parent.
void Node::detachChild(size_t index, bool cleanupChild) {
    RefPtr<Node> child = children_[index];  // keeps it alive until the hooks have run
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    child->parent_ = nullptr;
    // The hooks may have changed the list; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

void Node::removeChild(Node* child, bool cleanupChild) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanupChild);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* c = childByTag(tag)) removeChild(c, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChild) {
    std::vector<RefPtr<Node>> old;
    // The list is emptied before any hook runs, so hooks see a node without these children, while
    // the local vector keeps them alive until the end.
    old.swap(children_);
    for (auto& child : old) {
        if (child->running_) child->onExit();
        if (cleanupChild) child->cleanup();
        child->parent_ = nullptr;
    }
}

void Node::removeFromParent(bool cleanupSelf) {
    if (parent_) {
        // This call may drop the last reference to this node, so no member may be touched after
        // it.
        parent_->removeChild(this, cleanupSelf);
    } else if (cleanupSelf) {
        cleanup();
    }
}

// The arrival number stays as it was. If A arrived before B and is later given the same z-order as
// B, A sorts in front of B in the list and is drawn first.
void Node::setZOrder(int z) {
    zOrder_ = z;
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::sortChildrenIfNeeded() {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// Covers the whole subtree, whether or not the nodes are running, but detaches nothing.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    unscheduleUpdate();
    auto snapshot = children_;
    for (auto& child : snapshot) child->cleanup();
}

// ---------------------------------------------------------------- transforms

Transform Node::nodeToParentTransform() const {
    const float radians = -rotation_ * 3.14159265358979323846f / 180.0f;  // clockwise on screen
    const float cs = std::cos(radians), sn = std::sin(radians);
    const float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    Transform t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    // The translation is chosen so that the anchor point lands on position_. With position (100,
    // 50), size 40 x 20, anchor (0.5, 0.5), scale 2 and no rotation, the anchor offset is (20,
    // 10), so tx = 100 - 40 = 60 and ty = 50 - 20 = 30.
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    // Parents multiply from the left, so a point passes through this node's transform first and
    // the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Transform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::boundingBox() const { return nodeToParentTransform().applyToRect(Rect({0, 0}, contentSize_)); }

// ---------------------------------------------------------------- lifecycle

void Node::onEnter() {
    // Set before the children are visited, so a child added by a hook during the walk enters
    // through addChild; the check on running_ below then stops it from entering twice.
    running_ = true;
    paused_ = false;
    // The enabled flags outlive onExit, which removes the handlers, so each new entry registers
    // them again.
    if (backKeyEnabled_) Director::instance().addBackKeyHandler(this);
    if (confirmKeyEnabled_) Director::instance().addConfirmKeyHandler(this);
    sortChildrenIfNeeded();
    auto snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    running_ = false;
    paused_ = true;
    Director::instance().removeBackKeyHandler(this);
    Director::instance().removeConfirmKeyHandler(this);
    auto snapshot = children_;
    for (auto& child : snapshot)
        if (child->running_) child->onExit();
}

// Parents are told before their children, and a child that was moved away by an earlier hook is
// skipped.
void Node::notifyShown() {
    onShown();
    sortChildrenIfNeeded();
    auto snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this) child->notifyShown();
}

// Off stage only the flag changes; onEnter does the registering later.
void Node::setBackKeyEnabled(bool on) {
    if (on == backKeyEnabled_) return;
    backKeyEnabled_ = on;
    if (!running_) return;
    if (on) {
        Director::instance().addBackKeyHandler(this);
    } else {
        Director::instance().removeBackKeyHandler(this);
    }
}

void Node::setConfirmKeyEnabled(bool on) {
    if (on == confirmKeyEnabled_) return;
    confirmKeyEnabled_ = on;
    if (!running_) return;
    if (on) {
        Director::instance().addConfirmKeyHandler(this);
    } else {
        Director::instance().removeConfirmKeyHandler(this);
    }
}

// ---------------------------------------------------------------- actions and timers

Action* Node::runAction(const RefPtr<Action>& action) {
    if (!action) return nullptr;
    // The manager is given the reference; the caller gets only a raw pointer.
    Director::instance().actionManager().add(action, this);
    return action.get();
}

void Node::stopAllActions() { Director::instance().actionManager().removeAll(this); }
void Node::stopAction(Action* action) { Director::instance().actionManager().remove(action); }
void Node::stopActionByTag(int tag) { Director::instance().actionManager().removeByTag(tag, this); }
Action* Node::actionByTag(int tag) const { return Director::instance().actionManager().byTag(tag, const_cast<Node*>(this)); }
size_t Node::runningActionCount() const { return Director::instance().actionManager().count(const_cast<Node*>(this)); }

void Node::scheduleUpdate() { Director::instance().scheduler().scheduleUpdate(this); }
void Node::unscheduleUpdate() { Director::instance().scheduler().unscheduleUpdate(this); }

// The first call comes after delay, or after one interval when delay is not positive; times 0
// means no limit. An interval of 0.5, 3 times, with delay 2 fires at 2.0, 2.5 and 3.0 seconds.
// Reusing a key replaces the earlier timer.
void Node::schedule(const std::string& key, std::function<void(float)> fn, double interval, unsigned times,
                    double delay) {
    Director::instance().scheduler().schedule(this, key, std::move(fn), interval, times, delay);
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> fn, double delay) {
    // With interval 0 and one call, the timer fires on the first scheduler update that reaches
    // delay and then ends.
    Director::instance().scheduler().schedule(this, key, std::move(fn), 0, 1, delay);
}

void Node::unschedule(const std::string& key) { Director::instance().scheduler().unschedule(this, key); }
void Node::unscheduleAll() { Director::instance().scheduler().unscheduleAll(this); }
bool Node::isScheduled(const std::string& key) const {
    return Director::instance().scheduler().isScheduled(const_cast<Node*>(this), key);
}

// ---------------------------------------------------------------- drawing

DrawState Node::stateFor(const DrawState& parentState) const {
    DrawState s;
    s.world = parentState.world * nodeToParentTransform();
    s.opacity = opacity_;
    s.color = color_;
    // One multiplication is enough, since the parent's state already includes whatever it
    // inherited.
    if (parent_ && parent_->cascadeOpacity_) s.opacity = static_cast<uint8_t>(opacity_ * parentState.opacity / 255);
    if (parent_ && parent_->cascadeColor_)
        s.color = Color3(static_cast<uint8_t>(color_.r * parentState.color.r / 255),
                         static_cast<uint8_t>(color_.g * parentState.color.g / 255),
                         static_cast<uint8_t>(color_.b * parentState.color.b / 255));
    return s;
}

void Node::visit(Renderer& renderer, const DrawState& parentState) {
    if (!visible_) return;
    DrawState state = stateFor(parentState);
    sortChildrenIfNeeded();
    size_t i = 0;
    // Children with negative z-order are drawn behind the node itself, the rest in front: z-orders
    // -1, 0 and 2 give -1, the node, 0, 2. This relies on the sort just above.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, state);
    draw(renderer, state);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, state);
}

}  // namespace eng
