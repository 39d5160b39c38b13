// Mastering of a rendered sound: gain to its target loudness, a look-ahead peak limiter, a fade
// into silence for sounds that play once, then the Ogg Vorbis encoding, decoded back and measured
// so that the true peak of what the game plays stays under the ceiling (the limiter is tightened
// and the sound encoded again when the encoder's ripple pushes it over).
// Depends on LoudnessMeter.h, OggWriter.h, OggReader.h.
#pragma once

#include <string>

#include "LoudnessMeter.h"

namespace sounds {

struct MasterSettings {
    int sampleRate = 44100;
    bool loop = false;           // the sound repeats: the limiter runs round the loop point, no fade
    bool music = false;          // loudness is integrated (music) or the loudest 400 ms (effects)
    double targetLufs = -16.0;
    float quality = 0.4f;        // Vorbis quality
    int serial = 1;              // Ogg stream serial number
};

struct Mastered {
    std::string bytes;           // the encoded file
    Loudness measured;           // of the decoded file
};

class Mastering {
public:
    static constexpr double kCeilingDbtp = -1.0;

    // False (and error set) when the sound is silent or cannot be encoded.
    static bool master(Channels samples, const MasterSettings& settings, Mastered& out, std::string& error);

    // Keeps every sample within ceiling (linear): the gain falls over a few milliseconds before a
    // peak and recovers over about 80 ms. circular treats the end as joined to the start.
    static void limit(Channels& samples, int sampleRate, double ceiling, bool circular);

    // Cuts what follows the last sample within 50 dB of the peak and fades the end to nothing.
    static void finishTail(Channels& samples, int sampleRate, bool music);
};

}  // namespace sounds
