// Eases: wrappers that run an interval action along a curve of its progress, and the curves.
// Depends on eng/Action.h. Every curve maps 0 to exactly 0 and 1 to exactly 1.
#pragma once

#include "eng/Action.h"
#include "eng/Ref.h"

namespace eng {

namespace ease {
constexpr float kBackOvershoot = 1.70158f;  // how far the back curves swing past their ends
constexpr float kElasticPeriod = 0.3f;      // of progress, for one swing of the elastic curve

float rateIn(float t, float rate);     // t^rate
float rateOut(float t, float rate);    // t^(1/rate)
float rateInOut(float t, float rate);  // rateIn over the first half, its mirror over the second
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backIn(float t);     // dips below 0 before it goes
float backOut(float t);    // swings past 1 before it settles
float backInOut(float t);
float exponentialOut(float t);
float elasticOut(float t, float period = kElasticPeriod);
float bounceOut(float t);
}  // namespace ease

// Runs the wrapped action at the eased progress of its own duration.
class EaseAction : public IntervalAction {
public:
    void start(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The eased progress for progress t.
    virtual float map(float t) const = 0;
    IntervalAction* inner() const { return inner_.get(); }

protected:
    explicit EaseAction(const RefPtr<IntervalAction>& inner);
    RefPtr<IntervalAction> cloneInner() const;

    RefPtr<IntervalAction> inner_;
};

class EaseIn : public EaseAction {
public:
    static RefPtr<EaseIn> create(const RefPtr<IntervalAction>& inner, float rate);
    EaseIn(const RefPtr<IntervalAction>& inner, float rate) : EaseAction(inner), rate_(rate) {}
    float map(float t) const override { return ease::rateIn(t, rate_); }
    RefPtr<Action> clone() const override;

private:
    float rate_;
};

class EaseOut : public EaseAction {
public:
    static RefPtr<EaseOut> create(const RefPtr<IntervalAction>& inner, float rate);
    EaseOut(const RefPtr<IntervalAction>& inner, float rate) : EaseAction(inner), rate_(rate) {}
    float map(float t) const override { return ease::rateOut(t, rate_); }
    RefPtr<Action> clone() const override;

private:
    float rate_;
};

class EaseInOut : public EaseAction {
public:
    static RefPtr<EaseInOut> create(const RefPtr<IntervalAction>& inner, float rate);
    EaseInOut(const RefPtr<IntervalAction>& inner, float rate) : EaseAction(inner), rate_(rate) {}
    float map(float t) const override { return ease::rateInOut(t, rate_); }
    RefPtr<Action> clone() const override;

private:
    float rate_;
};

// The curves without a parameter share one shape of class.
#define HEARTH_PLAIN_EASE(Name, curve)                                                  \
    class Name : public EaseAction {                                                    \
    public:                                                                             \
        static RefPtr<Name> create(const RefPtr<IntervalAction>& inner);                \
        explicit Name(const RefPtr<IntervalAction>& inner) : EaseAction(inner) {}       \
        float map(float t) const override { return ease::curve(t); }                    \
        RefPtr<Action> clone() const override;                                          \
    };

HEARTH_PLAIN_EASE(EaseSineIn, sineIn)
HEARTH_PLAIN_EASE(EaseSineOut, sineOut)
HEARTH_PLAIN_EASE(EaseSineInOut, sineInOut)
HEARTH_PLAIN_EASE(EaseBackIn, backIn)
HEARTH_PLAIN_EASE(EaseBackOut, backOut)
HEARTH_PLAIN_EASE(EaseBackInOut, backInOut)
HEARTH_PLAIN_EASE(EaseExponentialOut, exponentialOut)
HEARTH_PLAIN_EASE(EaseBounceOut, bounceOut)
#undef HEARTH_PLAIN_EASE

class EaseElasticOut : public EaseAction {
public:
    static RefPtr<EaseElasticOut> create(const RefPtr<IntervalAction>& inner, float period = ease::kElasticPeriod);
    EaseElasticOut(const RefPtr<IntervalAction>& inner, float period) : EaseAction(inner), period_(period) {}
    float map(float t) const override { return ease::elasticOut(t, period_); }
    RefPtr<Action> clone() const override;

private:
    float period_;
};

}  // namespace eng
