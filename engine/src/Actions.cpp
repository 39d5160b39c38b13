// The action family: interval changes of a node, composition with exact leftover time, instants.
// Depends on eng/Node.h for the properties it changes and eng/Log.h for bad input.
//
// Sections: helpers; node changes over time; composition; instant actions.
#include "eng/Actions.h"

#include <algorithm>
#include <cmath>

#include "eng/Log.h"
#include "eng/Node.h"

namespace eng {
namespace {

// Ends exactly on `to`: a + (b - a) * 1 need not equal b in floating point.
float lerp(float from, float to, float t) { return t == 1.0f ? to : from + (to - from) * t; }

uint8_t lerpChannel(int from, int to, float t) {
    if (t == 1.0f) return static_cast<uint8_t>(std::clamp(to, 0, 255));
    // Half way from 0 to 255 is 127.5, which rounds to 128; truncation would lag behind on the way
    // up.
    const long v = std::lround(static_cast<double>(from) + static_cast<double>(to - from) * t);
    return static_cast<uint8_t>(std::clamp(v, 0L, 255L));  // overshooting eases stay in range
}

// The remaining actions keep their order. Sequence and Spawn rely on this to call their children
// without null checks.
std::vector<RefPtr<Action>> withoutEmpty(std::vector<RefPtr<Action>> actions, const char* owner) {
    const auto before = actions.size();
    actions.erase(std::remove_if(actions.begin(), actions.end(), [](const RefPtr<Action>& a) { return !a; }),
                  actions.end());
    if (actions.size() != before) logf("%s: %zu empty action(s) left out", owner, before - actions.size());
    return actions;
}

// Runs on the list as it was passed in, so empty entries have to be skipped here as well.
double sumOfDurations(const std::vector<RefPtr<Action>>& actions) {
    double total = 0;
    for (const auto& a : actions)
        if (a) total += a->duration();
    return total;
}

double longestDuration(const std::vector<RefPtr<Action>>& actions) {
    double longest = 0;
    for (const auto& a : actions)
        if (a) longest = std::max(longest, a->duration());
    return longest;
}

// No null check: the lists given here have been through withoutEmpty.
std::vector<RefPtr<Action>> cloneAll(const std::vector<RefPtr<Action>>& actions) {
    std::vector<RefPtr<Action>> copies;
    copies.reserve(actions.size());
    for (const auto& a : actions) copies.push_back(a->clone());
    return copies;
}

}  // namespace

// ---------------------------------------------------------------- node changes over time

RefPtr<MoveTo> MoveTo::create(double duration, Vec2 to) { return make<MoveTo>(duration, to); }

void MoveTo::start(Node* target) {
    IntervalAction::start(target);
    // The start is read when the action begins, not when it is created, so in a Sequence the move
    // departs from wherever the previous action left the node.
    if (target) from_ = target->position();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
}

// A clone takes the settings but no progress or target; it has to be started before use.
RefPtr<Action> MoveTo::clone() const { return make<MoveTo>(duration_, to_); }

RefPtr<MoveBy> MoveBy::create(double duration, Vec2 delta) { return make<MoveBy>(duration, delta); }

void MoveBy::start(Node* target) {
    IntervalAction::start(target);
    if (target) from_ = lastSet_ = target->position();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Alone, the node is where this action left it and the position stays start + delta * t.
    const Vec2 now = target_->position();
    // Movement from elsewhere is added to the start, so several moves can share a node. From x = 0
    // with a delta of 100, half way sets 50; if something shifts the node to 60, the start becomes
    // 10 and t = 0.75 gives 85.
    if (now != lastSet_) from_ += now - lastSet_;
    lastSet_ = t == 1.0f ? from_ + delta_ : from_ + delta_ * t;
    target_->setPosition(lastSet_);
}

RefPtr<Action> MoveBy::clone() const { return make<MoveBy>(duration_, delta_); }

RefPtr<ScaleTo> ScaleTo::create(double duration, float scale) { return make<ScaleTo>(duration, scale, scale); }
RefPtr<ScaleTo> ScaleTo::create(double duration, float scaleX, float scaleY) {
    return make<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    if (!target) return;
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(lerp(fromX_, toX_, t));
    target_->setScaleY(lerp(fromY_, toY_, t));
}

RefPtr<Action> ScaleTo::clone() const { return make<ScaleTo>(duration_, toX_, toY_); }

RefPtr<ScaleBy> ScaleBy::create(double duration, float factor) { return make<ScaleBy>(duration, factor, factor); }
RefPtr<ScaleBy> ScaleBy::create(double duration, float factorX, float factorY) {
    return make<ScaleBy>(duration, factorX, factorY);
}

void ScaleBy::start(Node* target) {
    IntervalAction::start(target);
    if (!target) return;
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
}

void ScaleBy::update(float t) {
    if (!target_) return;
    // The factor applies to the scale at the start, not the current one: from 2 with a factor of
    // 3, half way is 4 and the end is 6. Scale changes made by others meanwhile are overwritten.
    target_->setScaleX(lerp(fromX_, fromX_ * factorX_, t));
    target_->setScaleY(lerp(fromY_, fromY_ * factorY_, t));
}

RefPtr<Action> ScaleBy::clone() const { return make<ScaleBy>(duration_, factorX_, factorY_); }

RefPtr<FadeTo> FadeTo::create(double duration, uint8_t opacity) { return make<FadeTo>(duration, opacity); }

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    if (target) from_ = target->opacity();
}

void FadeTo::update(float t) {
    // From 255 to 0, t = 0.25 gives 191.25, set as 191. Each value comes from the saved start, so
    // rounding does not build up over the steps.
    if (target_) target_->setOpacity(lerpChannel(from_, to_, t));
}

RefPtr<Action> FadeTo::clone() const { return make<FadeTo>(duration_, to_); }

RefPtr<FadeIn> FadeIn::create(double duration) { return make<FadeIn>(duration); }
RefPtr<Action> FadeIn::clone() const { return make<FadeIn>(duration_); }

RefPtr<FadeOut> FadeOut::create(double duration) { return make<FadeOut>(duration); }
RefPtr<Action> FadeOut::clone() const { return make<FadeOut>(duration_); }

RefPtr<TintTo> TintTo::create(double duration, Color3 color) { return make<TintTo>(duration, color); }

void TintTo::start(Node* target) {
    IntervalAction::start(target);
    if (target) from_ = target->color();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(
        Color3(lerpChannel(from_.r, to_.r, t), lerpChannel(from_.g, to_.g, t), lerpChannel(from_.b, to_.b, t)));
}

RefPtr<Action> TintTo::clone() const { return make<TintTo>(duration_, to_); }

RefPtr<TintBy> TintBy::create(double duration, int deltaRed, int deltaGreen, int deltaBlue) {
    return make<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

void TintBy::start(Node* target) {
    IntervalAction::start(target);
    if (target) from_ = target->color();
}

void TintBy::update(float t) {
    if (!target_) return;
    // The end value is left unclamped and only each result is limited. Red 200 with a delta of 100
    // reaches 250 half way and then holds at 255, instead of slowing down to arrive there at the
    // end.
    target_->setColor(Color3(lerpChannel(from_.r, from_.r + dr_, t), lerpChannel(from_.g, from_.g + dg_, t),
                             lerpChannel(from_.b, from_.b + db_, t)));
}

RefPtr<Action> TintBy::clone() const { return make<TintBy>(duration_, dr_, dg_, db_); }

RefPtr<Delay> Delay::create(double duration) { return make<Delay>(duration); }
RefPtr<Action> Delay::clone() const { return make<Delay>(duration_); }

// ---------------------------------------------------------------- composition

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<Action>> actions) { return make<Sequence>(std::move(actions)); }

// The base is initialised before the member, so the durations are summed before the vector is
// moved away.
Sequence::Sequence(std::vector<RefPtr<Action>> actions)
    : IntervalAction(sumOfDurations(actions)), actions_(withoutEmpty(std::move(actions), "Sequence")) {}

void Sequence::start(Node* target) {
    IntervalAction::start(target);
    current_ = 0;
    if (!actions_.empty()) actions_[0]->start(target);  // later children start when reached
}

// Feeds the step through the children, each getting what the one before left over. With children
// of 1 and 2 seconds, a step of 1.5 ends the first and puts 0.5 into the second; a further step of
// 2 ends that one and returns 0.5.
double Sequence::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    double remaining = dt;
    while (current_ < actions_.size()) {
        Action* a = actions_[current_].get();
        remaining = a->advance(remaining);
        if (stopped_ || !a->isDone()) return 0;  // a child may have stopped this whole sequence
        // The loop goes on even when nothing remains, so an instant action placed after an
        // interval runs in the very step that ends the interval.
        if (++current_ < actions_.size()) actions_[current_]->start(target_);
    }
    // An empty sequence gets here at once and returns the whole step.
    done_ = true;
    return remaining;
}

void Sequence::stop() {
    IntervalAction::stop();
    // Only the current child is running: earlier ones have ended and later ones were not started.
    // After the last child the index equals the size, hence the check.
    if (current_ < actions_.size()) actions_[current_]->stop();
}

void Sequence::update(float t) {
    // Lets an outer action drive this one by fraction: t becomes a time, and the children advance
    // by the difference. With a duration of 4 and 1 elapsed, t = 0.5 means time 2, so they advance
    // by 1.
    const double at = static_cast<double>(t) * duration_;
    // Equality is let through so that a sequence of zero duration still runs its instant actions,
    // with a step of 0.
    if (!done_ && at >= elapsed_) advance(at - elapsed_);
}

RefPtr<Action> Sequence::clone() const { return make<Sequence>(cloneAll(actions_)); }

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<Action>> actions) { return make<Spawn>(std::move(actions)); }

// The longest child sets the duration, again read before the list is moved.
Spawn::Spawn(std::vector<RefPtr<Action>> actions)
    : IntervalAction(longestDuration(actions)), actions_(withoutEmpty(std::move(actions), "Spawn")) {}

void Spawn::start(Node* target) {
    IntervalAction::start(target);
    for (auto& a : actions_) a->start(target);
}

double Spawn::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // Children of 1 and 2 seconds given a step of 3 leave 2 and 1; the smaller, 1, is the time
    // after both have ended.
    double leftover = dt;  // what the child that ends last did not need
    bool allDone = true;
    for (auto& a : actions_) {
        // Children that ended in an earlier step are passed over and have no say in the leftover.
        if (a->isDone()) continue;
        const double rest = a->advance(dt);
        // A child may have stopped the whole group; the ones after it must not move the node any
        // more.
        if (stopped_) return 0;
        if (a->isDone()) {
            leftover = std::min(leftover, rest);
        } else {
            allDone = false;
        }
    }
    if (!allDone) return 0;
    done_ = true;
    return leftover;
}

void Spawn::stop() {
    IntervalAction::stop();
    for (auto& a : actions_) a->stop();
}

void Spawn::update(float t) {
    const double at = static_cast<double>(t) * duration_;
    // Time only runs forward: when an eased t falls back behind the elapsed time, the children
    // stay where they are until it catches up.
    if (!done_ && at >= elapsed_) advance(at - elapsed_);
}

RefPtr<Action> Spawn::clone() const { return make<Spawn>(cloneAll(actions_)); }

RefPtr<Repeat> Repeat::create(const RefPtr<Action>& action, unsigned times) { return make<Repeat>(action, times); }

// Without an action the run count is forced to 0, so advance ends at once and never touches the
// null pointer.
Repeat::Repeat(const RefPtr<Action>& action, unsigned times)
    : IntervalAction(action ? action->duration() * times : 0), action_(action), times_(action ? times : 0) {
    if (!action) log("Repeat: no action to repeat");
}

void Repeat::start(Node* target) {
    IntervalAction::start(target);
    runs_ = 0;
    if (action_ && times_ > 0) action_->start(target);
}

double Repeat::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    double remaining = dt;
    while (runs_ < times_) {
        remaining = action_->advance(remaining);
        if (stopped_ || !action_->isDone()) return 0;
        // The same object is used for each run, and start is what clears its done flag. After the
        // last run it is left done.
        if (++runs_ < times_) action_->start(target_);  // the next run starts where this one ended
    }
    done_ = true;
    return remaining;
}

void Repeat::stop() {
    IntervalAction::stop();
    if (action_) action_->stop();
}

void Repeat::update(float t) {
    const double at = static_cast<double>(t) * duration_;
    if (!done_ && at >= elapsed_) advance(at - elapsed_);
}

RefPtr<Action> Repeat::clone() const {
    // The action is cloned too, since one object shared by two repeats would mix up their
    // progress.
    return make<Repeat>(action_ ? action_->clone() : RefPtr<Action>(), times_);
}

RefPtr<RepeatForever> RepeatForever::create(const RefPtr<Action>& action) { return make<RepeatForever>(action); }

RepeatForever::RepeatForever(const RefPtr<Action>& action) : action_(action) {
    if (!action) log("RepeatForever: no action to repeat");
}

void RepeatForever::start(Node* target) {
    // There is no end, so no elapsed time or duration is kept at this level.
    Action::start(target);
    runs_ = 0;
    if (action_) action_->start(target);
}

// With an action present this returns 0 in every case, so nothing placed after it in a Sequence is
// reached. A run of 0.3 seconds given a step of 1 completes three times and carries 0.1 into the
// fourth.
double RepeatForever::advance(double dt) {
    if (!action_) {
        done_ = true;  // nothing to repeat: let the manager drop it
        return dt;
    }
    if (done_) return dt;
    double remaining = dt;
    for (;;) {
        const double before = remaining;
        remaining = action_->advance(remaining);
        if (stopped_ || !action_->isDone()) return 0;
        ++runs_;
        // Restarted before the time check below, so that leaving the loop there still finds the
        // action ready for the next step.
        action_->start(target_);
        // A run that needed (next to) no time would spin within one step; the next waits a step.
        if (before - remaining < kTimeEpsilon) return 0;
    }
}

void RepeatForever::stop() {
    Action::stop();
    if (action_) action_->stop();
}

RefPtr<Action> RepeatForever::clone() const {
    return make<RepeatForever>(action_ ? action_->clone() : RefPtr<Action>());
}

// ---------------------------------------------------------------- instant actions

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) { return make<CallFunc>(std::move(fn)); }

void CallFunc::execute() {
    // An empty function is accepted: the action does nothing and still counts as done.
    if (!fn_) return;
    RefPtr<CallFunc> keep(this);  // the function may stop (and so release) this action
    fn_();
}

// The clone holds its own copy of the function, but whatever was captured by reference or pointer
// is shared with the original.
RefPtr<Action> CallFunc::clone() const { return make<CallFunc>(fn_); }

RefPtr<RemoveSelf> RemoveSelf::create() { return make<RemoveSelf>(); }

void RemoveSelf::execute() {
    if (!target_) return;
    RefPtr<Node> keep(target_);  // the parent may hold the last reference
    target_->removeFromParent(true);
}

RefPtr<Action> RemoveSelf::clone() const { return make<RemoveSelf>(); }

RefPtr<Show> Show::create() { return make<Show>(); }
void Show::execute() {
    if (target_) target_->setVisible(true);
}
RefPtr<Action> Show::clone() const { return make<Show>(); }

RefPtr<Hide> Hide::create() { return make<Hide>(); }
void Hide::execute() {
    if (target_) target_->setVisible(false);
}
RefPtr<Action> Hide::clone() const { return make<Hide>(); }

RefPtr<Place> Place::create(Vec2 position) { return make<Place>(position); }
void Place::execute() {
    // Takes no time, so a MoveTo that follows in a Sequence starts in the same step and departs
    // from this position.
    if (target_) target_->setPosition(to_);
}
RefPtr<Action> Place::clone() const { return make<Place>(to_); }

}  // namespace eng
