// Runs the actions of every node. It holds each target while the target has actions, and skips
// targets that are paused (not in the running scene, or paused by hand).
#pragma once

#include <unordered_map>
#include <vector>

#include "eng/Action.h"
#include "eng/Node.h"

namespace eng {

class ActionManager {
public:
    void add(const RefPtr<Action>& action, Node* target);
    void removeAll(Node* target);
    void remove(Action* action);
    void removeByTag(int tag, Node* target);
    Action* byTag(int tag, Node* target) const;
    size_t count(Node* target) const;
    size_t targetCount() const { return order_.size(); }
    void clear();

    // Advances every action of every unpaused target; actions added meanwhile start next step.
    void update(double dt);

private:
    struct Entry {
        RefPtr<Node> target;
        std::vector<RefPtr<Action>> actions;
    };
    void compact();

    std::unordered_map<Node*, Entry> entries_;
    std::vector<Node*> order_;  // targets in the order they first got an action
    bool dirty_ = false;         // some entry may be empty
};

}  // namespace eng
