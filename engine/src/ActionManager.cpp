// ActionManager: the running actions of every node, stepped in the order targets arrived.
#include "eng/ActionManager.h"

#include <algorithm>

namespace eng {

void ActionManager::add(const RefPtr<Action>& action, Node* target) {
    if (!action || !target) return;
    auto it = entries_.find(target);
    if (it == entries_.end()) {
        // The entry's reference keeps the node alive while it has actions. A target whose entry
        // was emptied but not yet compacted is found above and keeps its place in the order.
        it = entries_.emplace(target, Entry{RefPtr<Node>(target), {}}).first;
        order_.push_back(target);
    }
    action->start(target);
    it->second.actions.push_back(action);
}

void ActionManager::removeAll(Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    // The list is emptied before any stop runs, so code reached from stop sees no actions here.
    // The entry itself stays until compact, which keeps the indexes of a running update valid.
    auto actions = std::move(it->second.actions);
    it->second.actions.clear();
    for (auto& a : actions) a->stop();
    dirty_ = true;
}

void ActionManager::remove(Action* action) {
    if (!action) return;
    auto it = entries_.find(action->target());
    if (it == entries_.end()) return;
    auto& list = it->second.actions;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == action) {
            // The list may hold the last reference, and stop still has to run on the action.
            RefPtr<Action> keep = list[i];
            list.erase(list.begin() + static_cast<long>(i));
            keep->stop();
            dirty_ = true;
            return;
        }
    }
}

void ActionManager::removeByTag(int tag, Node* target) {
    if (Action* a = byTag(tag, target)) remove(a);
}

Action* ActionManager::byTag(int tag, Node* target) const {
    auto it = entries_.find(target);
    if (it == entries_.end()) return nullptr;
    for (const auto& a : it->second.actions)
        if (a->tag() == tag && !a->isStopped()) return a.get();
    return nullptr;
}

size_t ActionManager::count(Node* target) const {
    auto it = entries_.find(target);
    return it == entries_.end() ? 0 : it->second.actions.size();
}

void ActionManager::clear() {
    // The old entries live until the function returns, so nodes are released only after this
    // manager is empty and their actions are stopped.
    auto old = std::move(entries_);
    entries_.clear();
    order_.clear();
    for (auto& kv : old)
        for (auto& a : kv.second.actions) a->stop();
}

void ActionManager::update(double dt) {
    const size_t targets = order_.size();
    std::vector<RefPtr<Action>> running;
    // Targets added during the step lie past the saved count and wait; the second bound ends the
    // loop when an action calls clear.
    for (size_t i = 0; i < targets && i < order_.size(); ++i) {
        auto it = entries_.find(order_[i]);
        if (it == entries_.end() || it->second.actions.empty()) continue;
        if (it->second.target->isPaused()) continue;
        // An action may call clear, which drops the entry's reference in mid-loop.
        RefPtr<Node> keep = it->second.target;
        running = it->second.actions;  // actions added meanwhile wait for the next step
        for (auto& action : running) {
            // The copy still lists actions that an earlier one removed in this step; their stopped
            // flag skips them.
            if (action->isStopped()) continue;
            action->advance(dt);
            if (action->isDone() && !action->isStopped()) remove(action.get());
        }
    }
    if (dirty_) compact();
}

void ActionManager::compact() {
    // Reset before anything is released, so removals made by node destructors below mark the
    // manager for another pass.
    dirty_ = false;
    std::vector<Node*> keptOrder;
    std::vector<RefPtr<Node>> released;  // released after the maps are consistent
    keptOrder.reserve(order_.size());
    for (Node* n : order_) {
        auto it = entries_.find(n);
        if (it == entries_.end()) continue;
        if (it->second.actions.empty()) {
            released.push_back(std::move(it->second.target));
            entries_.erase(it);
        } else {
            keptOrder.push_back(n);
        }
    }
    order_ = std::move(keptOrder);
    released.clear();  // may destroy nodes, whose destructors call back into this manager
}

}  // namespace eng
