// The action family: movement, scale, fade, tint, delay, composition and instant actions.
// Built on eng/Action.h (exact time, leftover handed back) and changes eng/Node.h properties.
//
// Sections: node changes over time (MoveTo .. TintBy, Delay); composition (Sequence, Spawn,
// Repeat, RepeatForever); instant actions (CallFunc, RemoveSelf, Show, Hide, Place).
#pragma once

#include <functional>
#include <vector>

#include "eng/Action.h"
#include "eng/Geometry.h"
#include "eng/Ref.h"

namespace eng {

// ---------------------------------------------------------------- node changes over time

// Moves the node from where it is when the action starts to a fixed point.
class MoveTo : public IntervalAction {
public:
    static RefPtr<MoveTo> create(double duration, Vec2 to);
    MoveTo(double duration, Vec2 to) : IntervalAction(duration), to_(to) {}
    void start(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    Vec2 to_;
    Vec2 from_;
};

// Moves the node by an offset from where it is when the action starts. Moves made meanwhile by
// others (a second MoveBy beside it) are kept, so side-by-side moves add up.
class MoveBy : public IntervalAction {
public:
    static RefPtr<MoveBy> create(double duration, Vec2 delta);
    MoveBy(double duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
    void start(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    Vec2 delta_;
    Vec2 from_;
    Vec2 lastSet_;  // where this action last put the node
};

// Scales the node to fixed x and y scales.
class ScaleTo : public IntervalAction {
public:
    static RefPtr<ScaleTo> create(double duration, float scale);
    static RefPtr<ScaleTo> create(double duration, float scaleX, float scaleY);
    ScaleTo(double duration, float scaleX, float scaleY) : IntervalAction(duration), toX_(scaleX), toY_(scaleY) {}
    void start(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    float toX_, toY_;
    float fromX_ = 1, fromY_ = 1;
};

// Multiplies the node's scales, as they are when the action starts, by factors.
class ScaleBy : public IntervalAction {
public:
    static RefPtr<ScaleBy> create(double duration, float factor);
    static RefPtr<ScaleBy> create(double duration, float factorX, float factorY);
    ScaleBy(double duration, float factorX, float factorY)
        : IntervalAction(duration), factorX_(factorX), factorY_(factorY) {}
    void start(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    float factorX_, factorY_;
    float fromX_ = 1, fromY_ = 1;
};

// Changes the node's opacity from what it is at the start to a fixed value.
class FadeTo : public IntervalAction {
public:
    static RefPtr<FadeTo> create(double duration, uint8_t opacity);
    FadeTo(double duration, uint8_t opacity) : IntervalAction(duration), to_(opacity) {}
    void start(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    uint8_t to_;
    uint8_t from_ = 255;
};

// Fades to fully opaque from the current opacity (make the node transparent first to fade it in from nothing).
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(double duration);
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
    RefPtr<Action> clone() const override;
};

// Fades to fully transparent from the current opacity.
class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(double duration);
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
    RefPtr<Action> clone() const override;
};

// Changes the node's colour from what it is at the start to a fixed colour.
class TintTo : public IntervalAction {
public:
    static RefPtr<TintTo> create(double duration, Color3 color);
    TintTo(double duration, Color3 color) : IntervalAction(duration), to_(color) {}
    void start(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    Color3 to_;
    Color3 from_;
};

// Adds signed amounts to the node's colour channels (each result kept within 0..255).
class TintBy : public IntervalAction {
public:
    static RefPtr<TintBy> create(double duration, int deltaRed, int deltaGreen, int deltaBlue);
    TintBy(double duration, int dr, int dg, int db) : IntervalAction(duration), dr_(dr), dg_(dg), db_(db) {}
    void start(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    int dr_, dg_, db_;
    Color3 from_;
};

// Waits; changes nothing.
class Delay : public IntervalAction {
public:
    static RefPtr<Delay> create(double duration);
    explicit Delay(double duration) : IntervalAction(duration) {}
    void update(float) override {}
    RefPtr<Action> clone() const override;
};

// ---------------------------------------------------------------- composition
// Composites run their children through advance(), so leftover time flows from child to child.
// Under an ease, update(t) moves them forward to the eased time; eased time that goes back
// (an overshoot) holds them where they are.

// Runs actions one after another. Each child starts when the one before it ends, with the
// time that one did not need; instant children run within the same step.
class Sequence : public IntervalAction {
public:
    static RefPtr<Sequence> create(std::vector<RefPtr<Action>> actions);
    explicit Sequence(std::vector<RefPtr<Action>> actions);
    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    std::vector<RefPtr<Action>> actions_;
    size_t current_ = 0;  // index of the running child
};

// Runs actions side by side; it lasts as long as the longest of them.
class Spawn : public IntervalAction {
public:
    static RefPtr<Spawn> create(std::vector<RefPtr<Action>> actions);
    explicit Spawn(std::vector<RefPtr<Action>> actions);
    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    std::vector<RefPtr<Action>> actions_;
};

// Runs an action a fixed number of times, restarting it with the time the last run did not need.
class Repeat : public IntervalAction {
public:
    static RefPtr<Repeat> create(const RefPtr<Action>& action, unsigned times);
    Repeat(const RefPtr<Action>& action, unsigned times);
    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    unsigned completedRuns() const { return runs_; }

private:
    RefPtr<Action> action_;
    unsigned times_;
    unsigned runs_ = 0;  // runs finished since start
};

// Runs an action again and again until it is stopped. A run that takes no time runs once per step.
class RepeatForever : public Action {
public:
    static constexpr double kEndless = 1e300;  // seconds: never reached

    static RefPtr<RepeatForever> create(const RefPtr<Action>& action);
    explicit RepeatForever(const RefPtr<Action>& action);
    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    double duration() const override { return kEndless; }
    RefPtr<Action> clone() const override;
    unsigned long completedRuns() const { return runs_; }

private:
    RefPtr<Action> action_;
    unsigned long runs_ = 0;
};

// ---------------------------------------------------------------- instant actions

// Calls a function.
class CallFunc : public InstantAction {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override;
    RefPtr<Action> clone() const override;

private:
    std::function<void()> fn_;
};

// Removes the node from its parent and cleans it up (its actions and timers stop, this one too).
class RemoveSelf : public InstantAction {
public:
    static RefPtr<RemoveSelf> create();
    void execute() override;
    RefPtr<Action> clone() const override;
};

class Show : public InstantAction {
public:
    static RefPtr<Show> create();
    void execute() override;
    RefPtr<Action> clone() const override;
};

class Hide : public InstantAction {
public:
    static RefPtr<Hide> create();
    void execute() override;
    RefPtr<Action> clone() const override;
};

// Puts the node at a point at once.
class Place : public InstantAction {
public:
    static RefPtr<Place> create(Vec2 position);
    explicit Place(Vec2 position) : to_(position) {}
    void execute() override;
    RefPtr<Action> clone() const override;

private:
    Vec2 to_;
};

}  // namespace eng
