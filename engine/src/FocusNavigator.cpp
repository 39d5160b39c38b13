// FocusNavigator: which buttons a tap reaches, spatial moves between them, scrolling lists along,
// and the ring. Sections: targets, moving, pressing and following, drawing.
#include "eng/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "eng/Director.h"
#include "eng/Menu.h"
#include "eng/MenuItem.h"
#include "eng/MenuItemToggle.h"
#include "eng/Node.h"
#include "eng/Renderer.h"
#include "eng/Scene.h"
#include "eng/ScrollView.h"
#include "eng/TableView.h"

namespace eng {
namespace {

Vec2 centre(const Rect& r) { return {r.midX(), r.midY()}; }

bool isEmpty(const Rect& r) { return r.size.width <= 0 || r.size.height <= 0; }

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), x1 = std::min(a.maxX(), b.maxX());
    const float y0 = std::max(a.minY(), b.minY()), y1 = std::min(a.maxY(), b.maxY());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

ScrollView* scrollerAround(const Node& node) {
    for (Node* n = node.parent(); n; n = n->parent())
        if (auto* view = dynamic_cast<ScrollView*>(n)) return view;
    return nullptr;
}

TableView* tableOf(const TableViewCell& cell) {
    Node* container = cell.parent();
    return container ? dynamic_cast<TableView*>(container->parent()) : nullptr;
}

// The whole of the node's area in design points, before any scroll view cuts it.
std::optional<Rect> worldRectOf(Node& node) {
    if (auto* cell = dynamic_cast<TableViewCell*>(&node)) {
        TableView* table = tableOf(*cell);
        if (!table || cell->index() == TableViewCell::kNoIndex) return std::nullopt;
        return table->container()->nodeToWorldTransform().applyToRect(table->cellRect(cell->index()));
    }
    const Size size = node.contentSize();
    return node.nodeToWorldTransform().applyToRect(Rect({0, 0}, size));
}

bool horizontal(FocusDirection d) { return d == FocusDirection::Left || d == FocusDirection::Right; }

// How far `to` lies beyond `from` in the direction: centre to centre, and edge to edge (0 when
// they overlap along it); across the direction, the gap between the two (0 when side by side).
struct Offsets {
    float centreAlong, edgeAlong, centreAcross, edgeAcross;
};
Offsets offsets(const Rect& from, const Rect& to, FocusDirection d) {
    // Measured as a move right: a vertical move swaps the axes, and a move left or down is one
    // right or up seen from `to`, since the offsets across are the same from either end.
    auto turned = [d](const Rect& r) {
        return horizontal(d) ? r : Rect(r.origin.y, r.origin.x, r.size.height, r.size.width);
    };
    const bool backwards = d == FocusDirection::Left || d == FocusDirection::Down;
    const Rect a = turned(backwards ? to : from), b = turned(backwards ? from : to);
    Offsets o{};
    o.centreAlong = b.midX() - a.midX();
    o.edgeAlong = std::max(0.0f, b.minX() - a.maxX());
    o.centreAcross = std::fabs(b.midY() - a.midY());
    o.edgeAcross = std::max({0.0f, b.minY() - a.maxY(), a.minY() - b.maxY()});
    return o;
}

constexpr float kAcrossWeight = 2;    // a step sideways costs more than a step straight on
constexpr float kCentreWeight = 0.1f; // among equals, the one whose centre is nearer
constexpr float kMinimumAlong = 1;    // design points a target's centre must lie ahead

// How far a move from `from` to `to` goes (smaller is nearer); none when `to` is not ahead.
std::optional<float> moveCost(const Rect& from, const Rect& to, FocusDirection d) {
    const Offsets o = offsets(from, to, d);
    if (o.centreAlong < kMinimumAlong) return std::nullopt;
    return o.edgeAlong + kAcrossWeight * o.edgeAcross + kCentreWeight * (o.centreAlong + o.centreAcross);
}

}  // namespace

FocusNavigator::FocusNavigator(Director& director) : director_(director) {}

// ---------------------------------------------------------------- targets

std::optional<FocusNavigator::Target> FocusNavigator::candidateFor(Node* node) const {
    if (!node || !node->isRunning()) return std::nullopt;
    const Node* root = node;
    for (; root->parent(); root = root->parent())
        if (!root->isVisible()) return std::nullopt;
    if (root != director_.runningScene() || !root->isVisible()) return std::nullopt;

    Target t;
    t.node = node;
    t.scroller = scrollerAround(*node);
    if (auto* item = dynamic_cast<MenuItem*>(node)) {
        auto* menu = dynamic_cast<Menu*>(item->parent());
        if (!menu || !menu->isEnabled() || !item->isEnabled()) return std::nullopt;
        // A bare item that would do nothing when pressed is no button.
        if (!item->hasCallback() && !dynamic_cast<MenuItemToggle*>(item)) return std::nullopt;
        t.handler = menu;
    } else if (auto* cell = dynamic_cast<TableViewCell*>(node)) {
        TableView* table = tableOf(*cell);
        if (!table || !table->delegate() || !table->isTouchEnabled()) return std::nullopt;
        t.handler = table;
        t.scroller = table;
    } else {
        return std::nullopt;
    }
    std::optional<Rect> rect = worldRectOf(*node);
    if (!rect || isEmpty(*rect)) return std::nullopt;
    t.rect = *rect;
    return t;
}

std::optional<FocusNavigator::Target> FocusNavigator::targetFor(Node* node) const {
    std::optional<Target> t = candidateFor(node);
    if (!t) return std::nullopt;
    if (t->scroller) t->rect = intersection(t->rect, t->scroller->viewRect());
    if (isEmpty(t->rect)) return std::nullopt;
    const Vec2 tapPoint = centre(t->rect);
    if (!director_.touchDispatcher().wouldReach(t->handler, tapPoint)) return std::nullopt;
    if (auto* menu = dynamic_cast<Menu*>(t->handler))
        if (menu->itemAt(tapPoint) != node) return std::nullopt;  // another item of it lies on top
    return t;
}

std::vector<FocusNavigator::Target> FocusNavigator::targets() const {
    std::vector<Target> out;
    Scene* scene = director_.runningScene();
    if (!scene) return out;
    std::vector<Node*> pending{scene};
    while (!pending.empty()) {
        Node* n = pending.back();
        pending.pop_back();
        if (!n->isVisible()) continue;
        if (std::optional<Target> t = targetFor(n)) out.push_back(*t);
        const auto& children = n->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(it->get());
    }
    return out;
}

std::optional<FocusNavigator::Target> FocusNavigator::focusedTarget() const {
    if (!shown_ || !focused_) return std::nullopt;
    return targetFor(focused_.get());
}

Node* FocusNavigator::focused() const {
    std::optional<Target> t = focusedTarget();
    return t ? t->node : nullptr;
}

// ---------------------------------------------------------------- moving

std::optional<FocusNavigator::Target> FocusNavigator::nextFrom(const Target& from, FocusDirection direction) const {
    std::optional<Target> best;
    float bestScore = std::numeric_limits<float>::max();
    for (const Target& t : targets()) {
        if (t.node == from.node) continue;
        const std::optional<float> cost = moveCost(from.rect, t.rect, direction);
        if (cost && *cost < bestScore) {
            bestScore = *cost;
            best = t;
        }
    }
    return best;
}

void FocusNavigator::move(FocusDirection direction) {
    std::optional<Target> current = focusedTarget();
    if (!current && shown_ && isResting(focused_.get())) {
        // A focused button switched off (a spent "next") still is where the arrows start from.
        Target resting;
        resting.node = focused_.get();
        resting.rect = *worldRectOf(*focused_);
        resting.scroller = scrollerAround(*focused_);
        current = resting;
    }
    if (!current) {
        show();
        return;
    }
    std::optional<Target> next = nextFrom(*current, direction);
    // At the edge of a list that goes on: the list scrolls on before the focus leaves it, to the
    // next of its buttons (one scrolled out of view or under what lies over the list's edge), or
    // for a table whose rows out of view do not exist yet, by a row.
    ScrollView* list = current->scroller;
    if (list && (!next || next->scroller != list)) {
        if (std::optional<Target> hidden = nextInList(*list, *current, direction)) {
            if (std::optional<Target> shown = scrollUntilReached(*list, hidden->node, direction)) next = shown;
        } else if (scrollOn(*list, *current, direction)) {
            Target moved = *current;
            if (std::optional<Rect> rect = worldRectOf(*current->node)) moved.rect = *rect;
            std::optional<Target> inList = nextFrom(moved, direction);
            if (inList && inList->scroller == list) next = inList;
        }
    }
    if (next) focusOn(*next);
}

void FocusNavigator::show() {
    shown_ = true;
    if (!focusedTarget() && !isResting(focused_.get())) {
        pickNearest();
    }
}

void FocusNavigator::hide() {
    shown_ = false;
    focused_ = nullptr;
    offered_ = nullptr;
}

void FocusNavigator::reset() {
    hide();
    anchor_.reset();
}

void FocusNavigator::focusOn(const Target& target) {
    focused_ = target.node;
    if (target.scroller) scrollIntoView(*target.scroller, *target.node);
    std::optional<Target> now = targetFor(target.node);
    anchor_ = centre(now ? now->rect : target.rect);
}

void FocusNavigator::pickNearest() {
    const Size win = director_.winSize();
    const Vec2 point = anchor_ ? *anchor_ : Vec2(win.width / 2, win.height / 2);
    std::optional<Target> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Target& t : targets()) {
        const float d = centre(t.rect).distance(point);
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    if (best) {
        focusOn(*best);
    } else {
        focused_ = nullptr;  // nothing to focus yet; the next frames look again
    }
}

std::optional<FocusNavigator::Target> FocusNavigator::nextInList(ScrollView& list, const Target& from,
                                                                 FocusDirection direction) const {
    std::optional<Target> best;
    float bestScore = std::numeric_limits<float>::max();
    std::vector<Node*> pending{list.container()};
    while (!pending.empty()) {
        Node* n = pending.back();
        pending.pop_back();
        if (!n || !n->isVisible()) continue;
        for (const auto& child : n->children()) pending.push_back(child.get());
        if (n == from.node) continue;
        std::optional<Target> t = candidateFor(n);
        if (!t || t->scroller != &list || targetFor(n)) continue;  // only those a tap cannot reach now
        const std::optional<float> cost = moveCost(from.rect, t->rect, direction);
        if (cost && *cost < bestScore) {
            bestScore = *cost;
            best = t;
        }
    }
    return best;
}

std::optional<FocusNavigator::Target> FocusNavigator::scrollUntilReached(ScrollView& list, Node* node,
                                                                         FocusDirection direction) {
    RefPtr<Node> keep(node);
    scrollIntoView(list, *node);
    // Still under something over the list's edge (tabs, a frame): on a little further.
    for (int step = 0; step < kScrollSteps; ++step) {
        if (std::optional<Target> t = targetFor(node)) return t;
        std::optional<Rect> rect = worldRectOf(*node);
        if (!rect) return std::nullopt;
        Target from;
        from.node = node;
        from.rect = Rect(rect->origin, Size(rect->size.width / kScrollSteps, rect->size.height / kScrollSteps));
        if (!scrollOn(list, from, direction)) break;
    }
    return targetFor(node);
}

bool FocusNavigator::scrollOn(ScrollView& view, const Target& from, FocusDirection direction) {
    const bool canAlong = horizontal(direction) ? view.direction() != ScrollDirection::Vertical
                                                : view.direction() != ScrollDirection::Horizontal;
    if (!canAlong) return false;
    const Rect local = view.worldToNodeTransform().applyToRect(from.rect);
    Vec2 offset = view.contentOffset();
    switch (direction) {
        case FocusDirection::Down: offset.y += local.size.height; break;   // the content rises
        case FocusDirection::Up: offset.y -= local.size.height; break;
        case FocusDirection::Right: offset.x -= local.size.width; break;
        case FocusDirection::Left: offset.x += local.size.width; break;
    }
    const Vec2 lo = view.minContainerOffset(), hi = view.maxContainerOffset();
    offset = {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
    if (offset == view.contentOffset()) return false;
    view.setContentOffset(offset, false);
    return true;
}

void FocusNavigator::scrollIntoView(ScrollView& view, Node& node) {
    std::optional<Rect> world = worldRectOf(node);
    if (!world) return;
    const Rect r = view.worldToNodeTransform().applyToRect(*world);
    const Size size = view.viewSize();
    Vec2 offset = view.contentOffset();
    if (view.direction() != ScrollDirection::Vertical) {
        if (r.minX() < 0) offset.x -= r.minX();
        else if (r.maxX() > size.width) offset.x -= std::min(r.maxX() - size.width, r.minX());
    }
    if (view.direction() != ScrollDirection::Horizontal) {
        // A target taller than the view shows its top.
        if (r.maxY() > size.height) offset.y -= r.maxY() - size.height;
        else if (r.minY() < 0) offset.y -= std::max(r.minY(), r.maxY() - size.height);
    }
    const Vec2 lo = view.minContainerOffset(), hi = view.maxContainerOffset();
    offset = {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
    if (offset != view.contentOffset()) view.setContentOffset(offset, false);
}

// ---------------------------------------------------------------- pressing and following

bool FocusNavigator::press() {
    std::optional<Target> t = focusedTarget();
    if (!t) return false;
    // The same way in as a finger's tap, so that every rule a tap meets holds for a key too.
    RefPtr<Node> keep(t->node);
    const Vec2 point = centre(t->rect);
    TouchDispatcher& touches = director_.touchDispatcher();
    touches.touchBegan(kTouchId, point);
    touches.touchEnded(kTouchId, point);
    return true;
}

bool FocusNavigator::isResting(Node* node) const {
    if (!node || !node->isRunning()) return false;
    const Node* root = node;
    while (root->parent()) root = root->parent();
    if (root != director_.runningScene()) return false;
    TouchHandler* handler = nullptr;
    if (auto* item = dynamic_cast<MenuItem*>(node)) {
        handler = dynamic_cast<Menu*>(item->parent());
    } else if (auto* cell = dynamic_cast<TableViewCell*>(node)) {
        handler = tableOf(*cell);
    }
    std::optional<Rect> rect = worldRectOf(*node);
    return handler && rect && director_.touchDispatcher().wouldReach(handler, centre(*rect));
}

void FocusNavigator::offer(Node* node) { offered_ = shown_ ? RefPtr<Node>(node) : nullptr; }

void FocusNavigator::update() {
    if (!shown_) return;
    if (offered_) {
        if (std::optional<Target> t = targetFor(offered_.get())) {
            focusOn(*t);
            offered_ = nullptr;
        } else if (!offered_->isRunning()) {
            offered_ = nullptr;  // gone before it could be reached
        }
    }
    if (std::optional<Target> t = focusedTarget()) {
        anchor_ = centre(t->rect);
        return;
    }
    // Hidden or switched off for a moment (an event's bubble between two rows) it keeps the
    // focus; gone from the screen or covered by a pop-up, it hands it on.
    if (isResting(focused_.get())) return;
    pickNearest();
}

// ---------------------------------------------------------------- drawing

void FocusNavigator::draw(Renderer& renderer) {
    std::optional<Target> t = focusedTarget();
    if (!t) return;
    const DrawState state{};
    auto frame = [&](const Rect& outer, float width, Color4 color) {
        renderer.fillRect({outer.minX(), outer.maxY() - width, outer.size.width, width}, color, state);
        renderer.fillRect({outer.minX(), outer.minY(), outer.size.width, width}, color, state);
        renderer.fillRect({outer.minX(), outer.minY() + width, width, outer.size.height - 2 * width}, color, state);
        renderer.fillRect({outer.maxX() - width, outer.minY() + width, width, outer.size.height - 2 * width}, color,
                          state);
    };
    const float out = kRingGap + kRingWidth + 2 * kRingOutline;
    const Size win = director_.winSize();
    // Kept on the screen, so that a button in a corner shows its whole ring.
    const Rect outer = intersection({t->rect.minX() - out, t->rect.minY() - out, t->rect.size.width + 2 * out,
                                     t->rect.size.height + 2 * out},
                                    {0, 0, win.width, win.height});
    if (outer.size.width < 2 * out || outer.size.height < 2 * out) return;
    frame(outer, kRingWidth + 2 * kRingOutline, Color4(74, 42, 20, 230));
    const Rect band{outer.minX() + kRingOutline, outer.minY() + kRingOutline, outer.size.width - 2 * kRingOutline,
                    outer.size.height - 2 * kRingOutline};
    frame(band, kRingWidth, Color4(255, 214, 72, 255));
}

}  // namespace eng
