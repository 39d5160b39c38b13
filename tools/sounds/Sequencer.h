// Plays a tune into stereo samples: every note of every voice through its instrument, each voice
// high-passed (all but the bass and low drums) and panned, a stereo room reverb, and for looping
// tunes the sound past the end folded back onto the start so the loop point is seamless.
// Depends on Tune.h, Instrument.h and LoudnessMeter.h (for the sample type).
#pragma once

#include <vector>

#include "LoudnessMeter.h"
#include "Tune.h"

namespace sounds {

class Sequencer {
public:
    explicit Sequencer(int sampleRate) : sampleRate_(sampleRate) {}

    int sampleRate() const { return sampleRate_; }

    // Left and right samples at the mix's own level (the mastering sets the loudness). A looping
    // tune lasts exactly its length in beats; any other tune keeps kTailSeconds of ring after it.
    Channels render(const Tune& tune) const;

    // Longest sound a note or the reverb may leave after the tune's last beat.
    static constexpr double kTailSeconds = 3.0;
    // Voices above the bass lose what is under this, so the low end stays clear.
    static constexpr double kVoiceHighPassHz = 110.0;

    // Where a voice sits from -1 (left) to 1 (right): its own pan= when written, else the first
    // voice and the bass and low drums in the middle and the others spread to alternate sides.
    static double panOf(const Tune& tune, size_t voiceIndex);
    static bool isBass(const Instrument& instrument);

private:
    void addReverb(Channels& samples, double amount) const;

    int sampleRate_;
};

// A second-order Butterworth high-pass at `hz`, run in place (voices above the bass; a small
// speaker in the sound report).
void highPass(std::vector<float>& samples, double hz, int rate);

}  // namespace sounds
