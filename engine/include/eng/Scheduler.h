// Per-frame update callbacks and keyed timers of nodes. Entries removed inside a callback are
// skipped at once; entries added inside a callback start with the next step.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    bool hasUpdate(Node* target) const;

    // `times`: how many calls in all (0: forever). `delay` > 0: the first call comes after delay.
    void schedule(Node* target, const std::string& key, std::function<void(float)> fn, double interval,
                  unsigned times, double delay);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(Node* target, const std::string& key) const;
    size_t timerCount() const;
    void clear();

    // Runs per-frame updates (in the order they were scheduled), then due timers.
    void update(double dt);

private:
    struct UpdateEntry {
        Node* target;  // not owned: a node unschedules itself before it goes
        bool dead = false;
    };
    struct Timer {
        Node* target;
        std::string key;
        std::function<void(float)> fn;
        double interval;
        unsigned remaining;  // calls left; 0 means forever
        double elapsed = 0;  // since the timer was scheduled
        double nextDue;      // elapsed time of the next call
        double lastCall = 0;
        bool dead = false;
    };
    void compact();

    std::vector<UpdateEntry> updates_;
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<Timer> timers_;
    std::vector<Timer> pendingTimers_;
    bool updating_ = false;
};

}  // namespace eng
