// sounds: synthesises every music track and sound effect of the game from the tune files and
// writes them as Ogg Vorbis. Usage: sounds --out DIR [--tunes DIR] [--quality Q]
// Depends on SoundBuilder.h.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SoundBuilder.h"
#include "eng/Log.h"

#ifndef HEARTH_TUNES_DIR
#define HEARTH_TUNES_DIR "assets/tunes"
#endif

int main(int argc, char** argv) {
    eng::setLogThreshold(eng::LogLevel::Debug);  // a tool's log lines are its messages
    std::string out;
    std::string tunes = HEARTH_TUNES_DIR;
    float quality = sounds::SoundBuilder::kQuality;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--tunes" && i + 1 < argc) {
            tunes = argv[++i];
        } else if (arg == "--quality" && i + 1 < argc) {
            const std::string text = argv[++i];
            char* end = nullptr;
            quality = std::strtof(text.c_str(), &end);
            if (text.empty() || *end != '\0' || !(quality >= -0.1f && quality <= 1.0f)) {
                std::fprintf(stderr, "sounds: --quality wants a Vorbis quality from -0.1 to 1, not \"%s\"\n", text.c_str());
                return 2;
            }
        } else {
            out.clear();
            break;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: sounds --out DIR [--tunes DIR] [--quality Q]\n");
        return 2;
    }
    sounds::SoundBuilder::Result result = sounds::SoundBuilder::buildFolder(tunes, out, quality);
    std::printf("sounds: %d tunes, %d files written to %s, %d failed\n", result.tunes, result.written,
                out.c_str(), result.failed);
    return result.failed == 0 && result.tunes > 0 ? 0 : 1;
}
