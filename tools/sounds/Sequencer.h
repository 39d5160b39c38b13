// Plays a tune into samples: every note of every voice through its instrument, a small room
// reverb, and for looping tunes the sound past the end folded back onto the start so the loop
// point is seamless. Depends on Tune.h and Instrument.h.
#pragma once

#include <vector>

#include "Tune.h"

namespace sounds {

class Sequencer {
public:
    explicit Sequencer(int sampleRate) : sampleRate_(sampleRate) {}

    int sampleRate() const { return sampleRate_; }

    // Mono samples in -1..1, peaking at the tune's level. A looping tune lasts exactly its
    // length in beats; any other tune lasts until its last note has died away.
    std::vector<float> render(const Tune& tune) const;

    // Longest sound a note or the reverb may leave after the tune's last beat.
    static constexpr double kTailSeconds = 3.0;

private:
    void addReverb(std::vector<float>& samples, double amount) const;

    int sampleRate_;
};

}  // namespace sounds
