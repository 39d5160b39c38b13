// Eases: the progress curves and the wrapper that feeds them to an interval action.
// Depends on eng/Action.h and eng/Log.h (an ease around nothing logs and does nothing).
#include "eng/Eases.h"

#include <cmath>

#include "eng/Log.h"

namespace eng {
namespace ease {
namespace {

// Computes easing curves over a progress value and applies them to a wrapped interval action. The
// curve functions work in double and return through one helper that pins both ends. The wrapper
// forwards start and stop to its inner action, and on each update hands it the mapped progress in
// place of the raw one. Cloning builds a new wrapper around a cloned inner action, with the same
// rate or period where there is one.
constexpr double kPi = 3.14159265358979323846;

// The formulas reach their ends only up to rounding; the ends must be exact so an eased
// action lands on its target.
float exactEnds(float t, double value) {
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    return static_cast<float>(value);
}

// Shared by backIn and the first half of backInOut, which pass different values of s. It gives 1
// at t = 1 and is negative while 0 < t < s / (s + 1), which is the pull back before the move.
double backInAt(double t, double s) { return t * t * ((s + 1) * t - s); }

}  // namespace

float rateIn(float t, float rate) { return exactEnds(t, std::pow(static_cast<double>(t), rate)); }

float rateOut(float t, float rate) {
    // 1 / rate has no value at 0, so that rate runs linearly. Otherwise a rate of 2 turns 0.25
    // into 0.5.
    if (rate == 0) return exactEnds(t, t);
    return exactEnds(t, std::pow(static_cast<double>(t), 1.0 / rate));
}

float rateInOut(float t, float rate) {
    const double u = 2.0 * t;
    // Each half is a scaled power curve and the second mirrors the first: with rate 2, t = 0.25
    // gives 0.125 and t = 0.75 gives 0.875.
    if (u < 1) return exactEnds(t, 0.5 * std::pow(u, rate));
    return exactEnds(t, 1.0 - 0.5 * std::pow(2.0 - u, rate));
}

float sineIn(float t) { return exactEnds(t, 1.0 - std::cos(t * kPi / 2)); }
float sineOut(float t) { return exactEnds(t, std::sin(t * kPi / 2)); }
float sineInOut(float t) { return exactEnds(t, -0.5 * (std::cos(kPi * t) - 1)); }

float backIn(float t) { return exactEnds(t, backInAt(t, kBackOvershoot)); }

float backOut(float t) {
    // This is backIn mirrored, 1 - backIn(1 - t), so it passes 1 and then comes back.
    const double u = static_cast<double>(t) - 1;
    return exactEnds(t, u * u * ((kBackOvershoot + 1.0) * u + kBackOvershoot) + 1);
}

float backInOut(float t) {
    const double s = kBackOvershoot * 1.525;  // the overshoot of each half, scaled to the half's length
    const double u = 2.0 * t;
    if (u < 1) return exactEnds(t, 0.5 * backInAt(u, s));
    const double v = u - 2;
    return exactEnds(t, 0.5 * (v * v * ((s + 1) * v + s) + 2));
}

float exponentialOut(float t) { return exactEnds(t, 1.0 - std::pow(2.0, -10.0 * t)); }

float elasticOut(float t, float period) {
    if (period <= 0) period = kElasticPeriod;
    // A shift of a quarter period puts the sine at -1 when t = 0, so the curve starts from 0.
    const double shift = period / 4.0;
    return exactEnds(t, std::pow(2.0, -10.0 * t) * std::sin((t - shift) * 2 * kPi / period) + 1);
}

float bounceOut(float t) {
    const double k = 7.5625;
    double u = t;
    if (u < 1 / 2.75) return exactEnds(t, k * u * u);
    if (u < 2 / 2.75) {
        // Recentring puts the low point of this arc at u = 0: t = 0.5 gives u of about -0.045 and
        // a result of about 0.766.
        u -= 1.5 / 2.75;
        return exactEnds(t, k * u * u + 0.75);
    }
    if (u < 2.5 / 2.75) {
        u -= 2.25 / 2.75;
        return exactEnds(t, k * u * u + 0.9375);
    }
    u -= 2.625 / 2.75;
    return exactEnds(t, k * u * u + 0.984375);
}

}  // namespace ease

// ---------------------------------------------------------------- the wrapper

EaseAction::EaseAction(const RefPtr<IntervalAction>& inner)
    : IntervalAction(inner ? inner->duration() : 0), inner_(inner) {
    if (!inner) log("Ease: no action to ease");
}

void EaseAction::start(Node* target) {
    IntervalAction::start(target);
    if (inner_) inner_->start(target);
}

void EaseAction::stop() {
    IntervalAction::stop();
    if (inner_) inner_->stop();
}

void EaseAction::update(float t) {
    // When map uses a back or elastic curve the value can leave 0..1, so the inner action has to
    // cope with that.
    if (inner_) inner_->update(map(t));
}

RefPtr<IntervalAction> EaseAction::cloneInner() const {
    if (!inner_) return nullptr;
    RefPtr<Action> copy = inner_->clone();  // an interval action clones into its own kind
    return RefPtr<IntervalAction>(static_cast<IntervalAction*>(copy.get()));
}

RefPtr<EaseIn> EaseIn::create(const RefPtr<IntervalAction>& inner, float rate) { return make<EaseIn>(inner, rate); }
RefPtr<Action> EaseIn::clone() const { return make<EaseIn>(cloneInner(), rate_); }

RefPtr<EaseOut> EaseOut::create(const RefPtr<IntervalAction>& inner, float rate) { return make<EaseOut>(inner, rate); }
RefPtr<Action> EaseOut::clone() const { return make<EaseOut>(cloneInner(), rate_); }

RefPtr<EaseInOut> EaseInOut::create(const RefPtr<IntervalAction>& inner, float rate) {
    return make<EaseInOut>(inner, rate);
}
RefPtr<Action> EaseInOut::clone() const { return make<EaseInOut>(cloneInner(), rate_); }

#define HEARTH_PLAIN_EASE_BODY(Name)                                                              \
    RefPtr<Name> Name::create(const RefPtr<IntervalAction>& inner) { return make<Name>(inner); } \
    RefPtr<Action> Name::clone() const { return make<Name>(cloneInner()); }

HEARTH_PLAIN_EASE_BODY(EaseSineIn)
HEARTH_PLAIN_EASE_BODY(EaseSineOut)
HEARTH_PLAIN_EASE_BODY(EaseSineInOut)
HEARTH_PLAIN_EASE_BODY(EaseBackIn)
HEARTH_PLAIN_EASE_BODY(EaseBackOut)
HEARTH_PLAIN_EASE_BODY(EaseBackInOut)
HEARTH_PLAIN_EASE_BODY(EaseExponentialOut)
HEARTH_PLAIN_EASE_BODY(EaseBounceOut)
#undef HEARTH_PLAIN_EASE_BODY

RefPtr<EaseElasticOut> EaseElasticOut::create(const RefPtr<IntervalAction>& inner, float period) {
    return make<EaseElasticOut>(inner, period);
}
RefPtr<Action> EaseElasticOut::clone() const { return make<EaseElasticOut>(cloneInner(), period_); }

}  // namespace eng
