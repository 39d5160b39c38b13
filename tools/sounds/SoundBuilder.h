// Builds the game's sound folder: reads every tune file of a folder, plays each through the
// sequencer, checks its length against its kind (music tracks 10 to 90 s, effects 0.1 to 1.5 s),
// masters it to its loudness and writes its Ogg files. Faults are logged as "file:line: reason" and that tune writes nothing.
// Depends on Tune.h, Sequencer.h, Mastering.h, OggWriter.h and eng/Log.h.
#pragma once

#include <string>

namespace sounds {

class SoundBuilder {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr float kQuality = 0.4f;

    struct Result {
        int tunes = 0;      // tune files read
        int written = 0;    // Ogg files written
        int failed = 0;     // tune files with a fault
    };

    // Every "*.txt" of tunesDir, in name order, into outDir (created when missing), encoded at
    // the Vorbis quality given (-0.1..1; the browser build asks for smaller files).
    static Result buildFolder(const std::string& tunesDir, const std::string& outDir, float quality = kQuality);
};

}  // namespace sounds
