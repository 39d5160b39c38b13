// A tune as written in a text file: header lines (output names, tempo, meter, loop, reverb,
// loudness) and
// voices, each an instrument with a list of notes. Tune::parse reads the text and reports the
// first fault as "file:line: reason". Depends on Instrument.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Instrument.h"

namespace sounds {

struct NoteEvent {
    double beat = 0.0;                                 // start, in beats from the tune's start
    double beats = 1.0;                                // written length
    std::vector<std::pair<double, double>> pitches;    // MIDI note numbers, from and to (glide)
    float velocity = 0.8f;
    double hold = 0.92;                                // part of the length the key is held
};

struct Voice {
    const Instrument* instrument = nullptr;
    float volume = 0.5f;
    std::optional<double> pan;         // -1 left .. 1 right; the sequencer places it when unset
    double lengthBeats = 0.0;
    int line = 0;
    std::vector<NoteEvent> notes;
};

struct Tune {
    std::string source;              // file name used in messages
    std::vector<std::string> outputs;
    int outputLine = 0;
    double tempo = 120.0;            // beats per minute
    double meter = 4.0;              // beats per bar, checked at every "|"
    double swing = 0.5;              // where the off-beat half falls within its beat
    bool loop = false;
    double reverb = 0.0;             // 0 dry .. 1 very wet
    // Target loudness in LUFS: integrated for a music track, the loudest 400 ms for an effect;
    // unset, a track is mastered to kMusicLoudness and an effect to kEffectLoudness.
    std::optional<double> loudness;
    static constexpr double kMusicLoudness = -16.0;
    static constexpr double kEffectLoudness = -14.0;
    std::vector<Voice> voices;

    double lengthBeats() const;
    double secondsAt(double beat) const;    // beat position to time, with the swing applied

    // Reads a tune; on a fault returns nothing and sets error to "source:line: reason".
    static std::optional<Tune> parse(const std::string& text, const std::string& source, std::string& error);
};

}  // namespace sounds
