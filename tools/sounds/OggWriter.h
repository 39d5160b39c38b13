// Ogg Vorbis output: encodes planar samples (mono or stereo) in memory with libvorbisenc and libogg, and writes a
// file through a temporary file beside it, renamed into place only once it is whole.
// Depends on libvorbis, libvorbisenc, libogg.
#pragma once

#include <string>
#include <vector>

#include "LoudnessMeter.h"

namespace sounds {

class OggWriter {
public:
    // The whole Ogg Vorbis stream of the samples (one vector per channel, -1..1) at the given
    // quality (-0.1..1). serial numbers the stream; the same input always gives the same bytes.
    static bool encode(const Channels& samples, int sampleRate, float quality, int serial,
                       std::string& bytes, std::string& error);

    // Writes bytes to path by way of "path.tmp"; on failure nothing is left at either name.
    static bool writeFile(const std::string& path, const std::string& bytes, std::string& error);
};

}  // namespace sounds
