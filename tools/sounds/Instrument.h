// The synthesiser's voices: oscillators, envelopes and filters combined into named instruments
// (flute, piano, bell, strings, drums, ...). Each note is rendered on its own and added to a mix.
// Depends only on the C++ standard library.
#pragma once

#include <string>
#include <vector>

namespace sounds {

// One note to play: when, for how long it is held, and its pitch (a glide when the ends differ).
struct PlayedNote {
    double startSeconds = 0.0;
    double holdSeconds = 0.0;     // key down time; the release follows
    double fromHz = 440.0;
    double toHz = 440.0;
    float velocity = 0.8f;        // 0..1
    unsigned seed = 1;            // noise and pluck excitation, so renders repeat exactly
};

class Instrument {
public:
    // The instrument of that name, or nullptr when there is none.
    static const Instrument* find(const std::string& name);
    static std::vector<std::string> names();

    const std::string& name() const { return name_; }
    // Seconds a note keeps sounding after its hold ends.
    double releaseSeconds() const { return release_; }

    // Adds the note, scaled by gain, into mix (sampleRate samples per second); samples that fall
    // past the end of mix are dropped.
    void render(const PlayedNote& note, float gain, int sampleRate, std::vector<float>& mix) const;

    enum class Kind { Additive, Fm, Pluck, Subtractive, Kick, Snare, Hat, Tom, Noise };

    struct Recipe {
        Kind kind = Kind::Additive;
        double attack = 0.01, decay = 0.5, sustain = 0.8, release = 0.1;
        std::vector<double> partials{1.0};   // Additive: amplitude of harmonic n+1
        double partialDecay = 0.0;           // Additive: higher harmonics die this much faster
        double ratio = 1.0, index = 1.0, indexDecay = 0.5;  // Fm
        double damping = 0.5;                // Pluck: 0 bright and long .. 1 dull and short
        int wave = 0;                        // Subtractive: 0 saw, 1 square, 2 pulse 25 %, 3 triangle
        int unison = 1;                      // Subtractive: detuned copies
        double detuneCents = 0.0;
        double cutoff = 4.0, cutoffPeak = 4.0, cutoffTime = 0.1;  // Subtractive: times the pitch
        double vibratoHz = 0.0, vibratoDepth = 0.0, vibratoDelay = 0.2;  // depth as a frequency ratio
        double breath = 0.0;                 // soft noise added to the tone
        double tremolo = 0.0;
        double level = 1.0;
    };

    Instrument(std::string name, Recipe recipe);

private:
    // decayed: how far the decay has gone, exp(-(t - attack) / decay), kept by the caller.
    double envelope(double t, double hold, double decayed) const;
    void renderTone(const PlayedNote& note, float gain, int sampleRate, std::vector<float>& mix) const;
    void renderPluck(const PlayedNote& note, float gain, int sampleRate, std::vector<float>& mix) const;
    void renderDrum(const PlayedNote& note, float gain, int sampleRate, std::vector<float>& mix) const;

    std::string name_;
    Recipe recipe_;
    double release_;
};

}  // namespace sounds
