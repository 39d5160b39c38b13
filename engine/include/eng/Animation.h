// Frame animation: a list of sprite frames shown for a fixed time each, a number of times, and
// `Animate`, the interval action that plays one on a Sprite. Depends on Action, Sprite and
// SpriteFrameCache.
#pragma once

#include <string>
#include <vector>

#include "eng/Action.h"
#include "eng/Ref.h"
#include "eng/SpriteFrame.h"

namespace eng {

class Sprite;

class Animation : public RefCounted {
public:
    static RefPtr<Animation> create(std::vector<RefPtr<SpriteFrame>> frames, double delayPerFrame,
                                    unsigned loops = 1);
    // Frames looked up by name in the sprite-frame cache; missing ones are left out (logged once each).
    static RefPtr<Animation> createWithFrameNames(const std::vector<std::string>& frameNames,
                                                  double delayPerFrame, unsigned loops = 1);

    Animation(std::vector<RefPtr<SpriteFrame>> frames, double delayPerFrame, unsigned loops);

    void addFrame(RefPtr<SpriteFrame> frame);
    // False (and nothing added) when the cache has no frame of that name.
    bool addFrameName(const std::string& frameName);
    const std::vector<RefPtr<SpriteFrame>>& frames() const { return frames_; }

    double delayPerFrame() const { return delay_; }   // seconds
    void setDelayPerFrame(double seconds) { delay_ = seconds < 0 ? 0 : seconds; }
    unsigned loops() const { return loops_; }
    void setLoops(unsigned n) { loops_ = n == 0 ? 1 : n; }
    // When set, the sprite gets back the frame it showed before the animation once it ends.
    bool restoresOriginalFrame() const { return restoreOriginal_; }
    void setRestoreOriginalFrame(bool on) { restoreOriginal_ = on; }
    // frames * delay * loops, in seconds.
    double duration() const;

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    double delay_ = 0;       // seconds per frame
    unsigned loops_ = 1;
    bool restoreOriginal_ = false;
};

// Plays an animation on its target Sprite: frame i of a pass shows from i * delay on.
class Animate : public IntervalAction {
public:
    static RefPtr<Animate> create(RefPtr<Animation> animation);
    explicit Animate(RefPtr<Animation> animation);

    const RefPtr<Animation>& animation() const { return animation_; }

    void start(Node* target) override;
    double advance(double dt) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;

private:
    void show(size_t frameIndex);
    void finish();

    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;             // the target when it is a Sprite (held by the action manager)
    RefPtr<SpriteFrame> originalFrame_;    // what the sprite showed before
    long shown_ = -1;                      // index into frames of the frame last set, -1 none
    bool exactTime_ = false;               // inside advance(): elapsed_ is exact, t is its float copy
    bool finished_ = false;
};

}  // namespace eng
