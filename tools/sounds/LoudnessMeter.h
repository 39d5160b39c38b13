// Loudness of a finished sound as a listener meets it: K-weighted loudness (integrated with the
// absolute and relative gates, and the loudest 400 ms window), true peak from 4x oversampling,
// and the level of the last 50 ms. Depends only on the C++ standard library.
#pragma once

#include <vector>

namespace sounds {

// Planar samples: one vector per channel, all the same length.
using Channels = std::vector<std::vector<float>>;

struct Loudness {
    double seconds = 0.0;
    double integrated = -120.0;   // LUFS, gated; -120 when every block is below the gate
    double loudest400ms = -120.0; // LUFS of the loudest 400 ms window (short sounds padded with silence)
    double truePeak = -120.0;     // dBTP
    double samplePeak = -120.0;   // dBFS
    double tail = -120.0;         // dBFS: the highest sample of the last 50 ms
};

class LoudnessMeter {
public:
    // withTruePeak false leaves truePeak unmeasured (-120), the slow part.
    static Loudness measure(const Channels& channels, int sampleRate, bool withTruePeak = true);

    // The 4x oversampled peak magnitude of one channel (linear).
    static double truePeak(const std::vector<float>& samples);

    static double toDb(double linear);
};

}  // namespace sounds
