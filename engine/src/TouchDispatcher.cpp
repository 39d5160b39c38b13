// TouchDispatcher: priority order, swallowing, and changes made during a dispatch.
#include "eng/TouchDispatcher.h"

#include <algorithm>

#include "eng/Node.h"

namespace eng {

// Offers each new touch to the registered handlers in priority order, remembers which of them
// claimed it, and sends its later moves and its end to those claimers only. entries_ holds the
// registrations and active_ the claimed touches by id. While dispatching_ is above zero, entries_
// neither grows nor shrinks: additions wait in pendingAdds_, removals only set a flag, and
// applyPending settles both when the outermost dispatch ends. Handlers can therefore register or
// remove handlers from inside their own callbacks.
void TouchDispatcher::addHandler(TouchHandler* handler, Node* owner, int priority, bool swallows) {
    if (!handler) return;
    Entry e{handler, owner, priority, swallows, ++nextOrder_};
    if (dispatching_ > 0) {
        // One pending entry per handler: a second add during the same dispatch replaces the first.
        for (auto& p : pendingAdds_)
            if (p.handler == handler) { p = e; return; }
        pendingAdds_.push_back(e);
        return;
    }
    // Registering again also renews the order number, so the handler moves ahead of others with
    // the same priority.
    if (Entry* existing = find(handler)) {
        *existing = e;
        return;
    }
    entries_.push_back(e);
}

void TouchDispatcher::removeHandler(TouchHandler* handler) {
    pendingAdds_.erase(std::remove_if(pendingAdds_.begin(), pendingAdds_.end(),
                                      [&](const Entry& e) { return e.handler == handler; }),
                       pendingAdds_.end());
    // Flagged rather than erased here, because a dispatch further up the stack may hold pointers
    // to these entries.
    for (auto& e : entries_)
        if (e.handler == handler) e.removed = true;
    // A removed handler hears nothing more of the touches it had claimed.
    for (auto& kv : active_) {
        auto& c = kv.second.claimers;
        c.erase(std::remove(c.begin(), c.end(), handler), c.end());
    }
    if (dispatching_ == 0) applyPending();
}

bool TouchDispatcher::hasHandler(TouchHandler* handler) const {
    if (const Entry* e = find(handler)) return !e->removed;
    for (const auto& p : pendingAdds_)
        if (p.handler == handler) return true;
    return false;
}

size_t TouchDispatcher::handlerCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; })) +
           pendingAdds_.size();
}

void TouchDispatcher::clear() {
    pendingAdds_.clear();
    // Touches dropped here get no cancel; their later moves and ends find no record and are
    // ignored.
    active_.clear();
    if (dispatching_ > 0) {
        for (auto& e : entries_) e.removed = true;
    } else {
        entries_.clear();
    }
}

TouchDispatcher::Entry* TouchDispatcher::find(TouchHandler* handler) {
    for (auto& e : entries_)
        if (e.handler == handler && !e.removed) return &e;
    return nullptr;
}

const TouchDispatcher::Entry* TouchDispatcher::find(TouchHandler* handler) const {
    for (const auto& e : entries_)
        if (e.handler == handler && !e.removed) return &e;
    return nullptr;
}

// Lower priority values come first. With A added at 0, then B at 0, then C at -1, the order is C,
// B, A. The pointers lead into entries_, so they last only until it next grows or shrinks.
std::vector<TouchDispatcher::Entry*> TouchDispatcher::sortedLive() const {
    std::vector<Entry*> out;
    for (auto& e : const_cast<std::vector<Entry>&>(entries_))
        if (!e.removed) out.push_back(&e);
    std::sort(out.begin(), out.end(), [](const Entry* a, const Entry* b) {
        if (a->priority != b->priority) return a->priority < b->priority;
        return a->order > b->order;  // registered later is offered first
    });
    return out;
}

void TouchDispatcher::applyPending() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                   entries_.end());
    for (auto& p : pendingAdds_) {
        // A handler that is still live takes the new settings in place, so it is not listed twice.
        if (Entry* existing = find(p.handler)) *existing = p; else entries_.push_back(p);
    }
    pendingAdds_.clear();
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    if (active_.count(id)) finish(id, location, true);  // a lost end: the old touch is over
    ActiveTouch active;
    active.touch.id = id;
    active.touch.location = active.touch.previousLocation = active.touch.startLocation = location;
    // A counter, not a flag: a callback may start another dispatch, and only the outermost one may
    // apply pending changes.
    ++dispatching_;
    // Pointers into entries_ stay valid: nothing is added or erased while dispatching.
    std::vector<Entry*> order = sortedLive();
    for (Entry* e : order) {
        if (e->removed) continue;
        // Holds the owner through the callback, which may drop the last other reference to it.
        RefPtr<Node> keep(e->owner);
        Touch touch = active.touch;
        if (e->handler && e->handler->onTouchBegan(touch)) {
            // A handler that removed itself while claiming is not recorded, yet its swallowing
            // still ends the walk.
            if (!e->removed) active.claimers.push_back(e->handler);
            if (e->swallows) break;
        }
    }
    --dispatching_;
    if (!active.claimers.empty()) active_[id] = std::move(active);
    if (dispatching_ == 0) applyPending();
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    it->second.touch.previousLocation = it->second.touch.location;
    it->second.touch.location = location;
    Touch touch = it->second.touch;
    // Walks a copy, because a callback may remove a claimer from the stored list or end the touch
    // altogether.
    auto claimers = it->second.claimers;
    ++dispatching_;
    for (TouchHandler* h : claimers) {
        Entry* e = find(h);
        if (!e) continue;
        // Skip a claimer that gave up the touch (was removed) during this walk.
        auto cur = active_.find(id);
        if (cur == active_.end() ||
            std::find(cur->second.claimers.begin(), cur->second.claimers.end(), h) == cur->second.claimers.end())
            continue;
        RefPtr<Node> keep(e->owner);
        Touch copy = touch;
        h->onTouchMoved(copy);
    }
    --dispatching_;
    if (dispatching_ == 0) applyPending();
}

void TouchDispatcher::touchEnded(int id, Vec2 location) { finish(id, location, false); }
void TouchDispatcher::touchCancelled(int id, Vec2 location) { finish(id, location, true); }

void TouchDispatcher::finish(int id, Vec2 location, bool cancelled) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    // The touch leaves active_ before the first callback, so a nested end or cancel for the same
    // id finds nothing and no claimer is told twice.
    ActiveTouch active = std::move(it->second);
    active_.erase(it);
    active.touch.previousLocation = active.touch.location;
    active.touch.location = location;
    ++dispatching_;
    for (TouchHandler* h : active.claimers) {
        Entry* e = find(h);
        if (!e) continue;
        RefPtr<Node> keep(e->owner);
        Touch copy = active.touch;
        if (cancelled) h->onTouchCancelled(copy); else h->onTouchEnded(copy);
    }
    --dispatching_;
    if (dispatching_ == 0) applyPending();
}

void TouchDispatcher::cancelAll() {
    // The ids are collected first because finish erases from active_; each is looked up again
    // because a callback may have ended it already.
    std::vector<int> ids;
    for (auto& kv : active_) ids.push_back(kv.first);
    for (int id : ids) {
        auto it = active_.find(id);
        if (it != active_.end()) finish(id, it->second.touch.location, true);
    }
}

// Asks only the swallowing handlers ahead of the target whether they would claim the location;
// whether the target itself would claim it is not checked.
bool TouchDispatcher::wouldReach(const TouchHandler* target, Vec2 location) const {
    if (!target) return false;
    for (Entry* e : sortedLive()) {
        if (e->handler == target) return true;
        if (e->swallows && e->handler && e->handler->wouldClaimTouchAt(location)) return false;
    }
    return false;  // not registered: no touch reaches it
}

}  // namespace eng
