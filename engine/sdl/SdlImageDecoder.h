// Decodes picture files (PNG, JPEG) with SDL_image into straight RGBA images, and writes RGBA
// images as PNG; install() makes them the decoder and encoder every eng::Texture uses.
// Depends on SDL2 and SDL_image.
#pragma once

#include <string>

#include "eng/Texture.h"

namespace eng {

class SdlImageDecoder {
public:
    // Sets Texture's decoder; a file that cannot be decoded leaves the texture empty, and the
    // texture logs one line.
    static void install();
    // Reads `path` into `out`; false, with SDL_image's reason in `why` when given, on failure.
    static bool decode(const std::string& path, Image& out, std::string* why = nullptr);
    // Writes `image` to `path` as PNG; false, with the reason in `why` when given, on failure.
    static bool encodePng(const Image& image, const std::string& path, std::string* why = nullptr);
};

}  // namespace eng
