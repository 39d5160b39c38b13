// Scheduler: per-frame updates and timers, walked safely while callbacks change them.
#include "eng/Scheduler.h"

#include <algorithm>
#include <iterator>

#include "eng/Action.h"
#include "eng/Node.h"

namespace eng {

void Scheduler::scheduleUpdate(Node* target) {
    if (hasUpdate(target)) return;
    (updating_ ? pendingUpdates_ : updates_).push_back({target});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list)
            if (e.target == target) e.dead = true;
    if (!updating_) compact();
}

bool Scheduler::hasUpdate(Node* target) const {
    for (const auto* list : {&updates_, &pendingUpdates_})
        for (const auto& e : *list)
            if (e.target == target && !e.dead) return true;
    return false;
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn, double interval,
                         unsigned times, double delay) {
    unschedule(target, key);  // one timer per key: scheduling again restarts it
    Timer t{target, key, std::move(fn), interval < 0 ? 0 : interval, times, 0, 0, 0, false};
    t.nextDue = delay > 0 ? delay : t.interval;
    (updating_ ? pendingTimers_ : timers_).push_back(std::move(t));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& t : *list)
            if (t.target == target && t.key == key) t.dead = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& t : *list)
            if (t.target == target) t.dead = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(Node* target, const std::string& key) const {
    for (const auto* list : {&timers_, &pendingTimers_})
        for (const auto& t : *list)
            if (t.target == target && t.key == key && !t.dead) return true;
    return false;
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (const auto* list : {&timers_, &pendingTimers_})
        for (const auto& t : *list)
            if (!t.dead) ++n;
    return n;
}

void Scheduler::clear() {
    if (updating_) {
        for (auto& e : updates_) e.dead = true;
        for (auto& t : timers_) t.dead = true;
        pendingUpdates_.clear();
        pendingTimers_.clear();
    } else {
        updates_.clear();
        timers_.clear();
        pendingUpdates_.clear();
        pendingTimers_.clear();
    }
}

void Scheduler::compact() {
    auto dead = [](const auto& entry) { return entry.dead; };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), dead), updates_.end());
    pendingUpdates_.erase(std::remove_if(pendingUpdates_.begin(), pendingUpdates_.end(), dead), pendingUpdates_.end());
    // A timer's function may hold the last reference to a node, whose destructor unschedules and
    // so comes back here: the dead timers are released only once both lists are whole again.
    std::vector<Timer> released;
    for (auto* list : {&timers_, &pendingTimers_}) {
        auto firstDead = std::stable_partition(list->begin(), list->end(), [](const Timer& t) { return !t.dead; });
        std::move(firstDead, list->end(), std::back_inserter(released));
        list->erase(firstDead, list->end());
    }
}

void Scheduler::update(double dt) {
    updating_ = true;
    // Indices, not iterators: callbacks may only mark entries dead, never move them.
    for (size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].dead) continue;
        Node* node = updates_[i].target;
        if (node->isPaused()) continue;
        RefPtr<Node> keep(node);  // the callback may remove the node from its parent
        node->update(static_cast<float>(dt));
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].dead || timers_[i].target->isPaused()) continue;
        Timer& t = timers_[i];
        t.elapsed += dt;
        RefPtr<Node> keep(t.target);
        // Catch up on every call that fell due within this step.
        while (!timers_[i].dead && timers_[i].elapsed + Action::kTimeEpsilon >= timers_[i].nextDue) {
            Timer& due = timers_[i];
            float sinceLast = static_cast<float>(due.nextDue - due.lastCall);
            due.lastCall = due.nextDue;
            due.nextDue += due.interval;
            bool last = due.remaining == 1;
            if (due.remaining > 1) --due.remaining;
            if (last) due.dead = true;
            auto fn = due.fn;  // the callback may unschedule (and so release) its own function
            fn(due.interval > 0 ? sinceLast : static_cast<float>(dt));
            if (timers_[i].interval == 0) break;  // every-frame timers run once per step
        }
    }
    updating_ = false;
    for (auto& e : pendingUpdates_) updates_.push_back(e);
    pendingUpdates_.clear();
    for (auto& t : pendingTimers_) timers_.push_back(std::move(t));
    pendingTimers_.clear();
    compact();
}

}  // namespace eng
