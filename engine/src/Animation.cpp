// Animation and Animate: frame i of a pass is shown from i * delay until (i + 1) * delay.
#include "eng/Animation.h"

#include <algorithm>
#include <cmath>

#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/SpriteFrameCache.h"

namespace eng {

// Holds sprite frames with a delay and a loop count, and plays them on a sprite as a timed action.
// A run goes from start, which remembers the sprite's own frame and shows frame 0, through update
// calls that turn time into a frame index, to finish or stop. Both endings set finished_, so later
// updates change nothing until the next start.
Animation::Animation(std::vector<RefPtr<SpriteFrame>> frames, double delayPerFrame, unsigned loops)
    : frames_(std::move(frames)) {
    setDelayPerFrame(delayPerFrame);
    setLoops(loops);
    frames_.erase(std::remove(frames_.begin(), frames_.end(), RefPtr<SpriteFrame>()), frames_.end());
}

RefPtr<Animation> Animation::create(std::vector<RefPtr<SpriteFrame>> frames, double delayPerFrame, unsigned loops) {
    return make<Animation>(std::move(frames), delayPerFrame, loops);
}

// Names the cache can't supply are skipped, so the result can hold fewer frames than names and its
// duration shrinks to match.
RefPtr<Animation> Animation::createWithFrameNames(const std::vector<std::string>& frameNames, double delayPerFrame,
                                                  unsigned loops) {
    auto animation = make<Animation>(std::vector<RefPtr<SpriteFrame>>{}, delayPerFrame, loops);
    for (const auto& name : frameNames) animation->addFrameName(name);
    return animation;
}

void Animation::addFrame(RefPtr<SpriteFrame> frame) {
    if (frame) frames_.push_back(std::move(frame));
}

bool Animation::addFrameName(const std::string& frameName) {
    RefPtr<SpriteFrame> f = SpriteFrameCache::instance().frame(frameName);  // logs when missing
    if (!f) return false;
    frames_.push_back(std::move(f));
    return true;
}

double Animation::duration() const { return static_cast<double>(frames_.size()) * delay_ * loops_; }

// ---------------------------------------------------------------- Animate

RefPtr<Animate> Animate::create(RefPtr<Animation> animation) { return make<Animate>(std::move(animation)); }

// The base is built before animation_, so the duration is read while the parameter still holds the
// pointer. A null animation gives zero length.
Animate::Animate(RefPtr<Animation> animation)
    : IntervalAction(animation ? animation->duration() : 0), animation_(std::move(animation)) {}

void Animate::start(Node* target) {
    IntervalAction::start(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (target && !sprite_) log("frame animation needs a sprite to play on");
    // Must be read before show(0) below replaces it, since finish and stop hand this frame back.
    originalFrame_ = sprite_ ? sprite_->frame() : nullptr;
    // No frame index equals -1, so the first show of a run reaches the sprite even when the last
    // run ended on the same frame.
    shown_ = -1;
    finished_ = false;
    if (sprite_ && animation_ && !animation_->frames().empty()) show(0);
}

double Animate::advance(double dt) {
    exactTime_ = true;
    double rest = IntervalAction::advance(dt);
    exactTime_ = false;
    return rest;
}

void Animate::update(float t) {
    if (!sprite_ || !animation_ || animation_->frames().empty() || finished_) return;
    if (t >= 1.0f) {
        finish();
        return;
    }
    const size_t count = animation_->frames().size();
    const double total = static_cast<double>(count) * animation_->loops();
    // Driven by advance() the exact elapsed time decides; eased or wrapped callers only have t.
    double position = exactTime_ && animation_->delayPerFrame() > 0
                          ? (elapsed_ + kTimeEpsilon) / animation_->delayPerFrame()
                          : static_cast<double>(t) * total + 1e-5;
    if (position < 0) position = 0;
    // With 4 frames and 2 loops total is 8, so t = 0.7 gives position 5.6, step 5 and frame 5 % 4
    // = 1.
    double step = std::floor(position);
    // Near the end the added tolerance can lift step to total, which the modulo would wrap to
    // frame 0; the cap keeps the last frame.
    if (step > total - 1) step = total - 1;
    show(static_cast<size_t>(step) % count);
}

void Animate::stop() {
    // Cut short, a restoring animation still hands the sprite back its own frame.
    if (sprite_ && !finished_ && animation_ && animation_->restoresOriginalFrame()) sprite_->setFrame(originalFrame_);
    finished_ = true;
    sprite_ = nullptr;
    IntervalAction::stop();
}

RefPtr<Action> Animate::clone() const { return make<Animate>(animation_); }

void Animate::show(size_t frameIndex) {
    if (shown_ == static_cast<long>(frameIndex)) return;
    shown_ = static_cast<long>(frameIndex);
    sprite_->setFrame(animation_->frames()[frameIndex]);
}

void Animate::finish() {
    finished_ = true;
    if (animation_->restoresOriginalFrame())
        sprite_->setFrame(originalFrame_);
    else
        show(animation_->frames().size() - 1);
}

}  // namespace eng
