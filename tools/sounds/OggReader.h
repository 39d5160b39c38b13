// Decodes an Ogg Vorbis file or an in-memory stream back into planar float samples, so that a
// sound is measured as the game will play it. Depends on libvorbisfile.
#pragma once

#include <string>

#include "LoudnessMeter.h"

namespace sounds {

struct DecodedSound {
    bool ok = false;     // the whole stream decoded
    int rate = 0;
    Channels channels;
};

class OggReader {
public:
    static DecodedSound readFile(const std::string& path);
    static DecodedSound readBytes(const std::string& bytes);
};

}  // namespace sounds
