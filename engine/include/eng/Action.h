// The base of every action: something that changes a node over virtual time.
// Time is exact: advance() consumes what it needs and hands back the rest, so a sequence
// carries leftover time into its next action and instant actions run in the same step.
#pragma once

#include "eng/Ref.h"

namespace eng {

class Node;

class Action : public RefCounted {
public:
    static constexpr int kNoTag = -1;
    // Time differences below this count as equal, so that sums of frame steps land on their ends.
    static constexpr double kTimeEpsilon = 1e-6;

    // Binds the action to its target and resets it to its beginning.
    virtual void start(Node* target);
    // Moves the action on by dt seconds; returns the part of dt it did not need (0 while running).
    virtual double advance(double dt) = 0;
    // Called when the action is removed before or after it finished.
    virtual void stop() { stopped_ = true; }
    virtual RefPtr<Action> clone() const = 0;
    // Seconds from start to end (0 for instant actions, a very large number for endless ones).
    virtual double duration() const = 0;

    bool isDone() const { return done_; }
    bool isStopped() const { return stopped_; }
    Node* target() const { return target_; }
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }

protected:
    Node* target_ = nullptr;  // not owned: the action manager holds the target
    bool done_ = false;
    bool stopped_ = false;

private:
    int tag_ = kNoTag;
};

// An action that spreads over a duration and maps elapsed time to progress 0..1.
class IntervalAction : public Action {
public:
    explicit IntervalAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
    void start(Node* target) override;
    double advance(double dt) override;
    double duration() const override { return duration_; }
    double elapsed() const { return elapsed_; }
    // Sets the state at progress t (0 at start, 1 at the end).
    virtual void update(float t) = 0;

protected:
    double duration_;
    double elapsed_ = 0;
};

// An action that does its work at once and takes no time.
class InstantAction : public Action {
public:
    double advance(double dt) override;
    double duration() const override { return 0; }
    virtual void execute() = 0;
};

}  // namespace eng
