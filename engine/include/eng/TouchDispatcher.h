// Targeted touch dispatch. A touch that begins is offered to handlers by priority (smaller
// first; at equal priority the one registered later first) until one claims it and swallows it.
// Every handler that claimed a touch, and only those, gets its moves and its end.
// Handlers added or removed during a dispatch take effect after it (a removed one is skipped).
#pragma once

#include <map>
#include <vector>

#include "eng/Geometry.h"
#include "eng/Ref.h"

namespace eng {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;          // design points (world space of the running scene)
    Vec2 previousLocation;  // location at the previous event of this touch
    Vec2 startLocation;     // where the touch began
};

class TouchHandler {
public:
    virtual ~TouchHandler() = default;
    // Returns true to claim the touch (its moves and end will follow).
    virtual bool onTouchBegan(Touch& touch) = 0;
    virtual void onTouchMoved(Touch& touch) { (void)touch; }
    virtual void onTouchEnded(Touch& touch) { (void)touch; }
    virtual void onTouchCancelled(Touch& touch) { (void)touch; }
    // Whether a touch beginning at `location` (design points) now would be claimed, answered
    // without changing anything; the keyboard focus asks it to know which buttons a tap reaches.
    // By default a handler lets every touch pass.
    virtual bool wouldClaimTouchAt(Vec2 location) {
        (void)location;
        return false;
    }
};

class TouchDispatcher {
public:
    static constexpr int kDefaultMenuPriority = -128;

    // `owner` is the node the handler lives in; it is held during each call so that a handler
    // that removes its own node finishes safely.
    void addHandler(TouchHandler* handler, Node* owner, int priority, bool swallows);
    void removeHandler(TouchHandler* handler);
    bool hasHandler(TouchHandler* handler) const;
    size_t handlerCount() const;
    void clear();

    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    // Cancels every touch in progress (the window lost the pointer, the scene changed).
    void cancelAll();
    // Whether a touch beginning at `location` would be offered to `target` before any handler
    // that claims and swallows it: a tap there reaches the target. Changes nothing.
    bool wouldReach(const TouchHandler* target, Vec2 location) const;

private:
    struct Entry {
        TouchHandler* handler;
        Node* owner;
        int priority;
        bool swallows;
        unsigned long order;  // registration order
        bool removed = false;
    };
    struct ActiveTouch {
        Touch touch;
        std::vector<TouchHandler*> claimers;  // in the order they were offered the touch
    };
    std::vector<Entry*> sortedLive() const;
    Entry* find(TouchHandler* handler);
    const Entry* find(TouchHandler* handler) const;
    void applyPending();
    void finish(int id, Vec2 location, bool cancelled);

    std::vector<Entry> entries_;
    std::vector<Entry> pendingAdds_;
    std::map<int, ActiveTouch> active_;
    unsigned long nextOrder_ = 0;
    int dispatching_ = 0;
};

}  // namespace eng
