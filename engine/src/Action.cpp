// Action base classes: exact timing with leftover time handed back.
#include "eng/Action.h"

#include <algorithm>

namespace eng {

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
    stopped_ = false;
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

double IntervalAction::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon >= duration_) {
        update(1.0f);
        done_ = true;
        // With a duration of 1, an elapsed 0.9 and a step of 0.25 hand back 0.15. The clamp covers
        // an end reached up to kTimeEpsilon early.
        return std::max(0.0, elapsed_ - duration_);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

double InstantAction::advance(double dt) {
    if (!done_) {
        // Marked first, so an advance from inside execute cannot run it twice.
        done_ = true;
        execute();
    }
    return dt;
}

}  // namespace eng
