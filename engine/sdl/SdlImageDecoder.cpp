// SdlImageDecoder: IMG_Load, then a conversion to RGBA32 (byte order R, G, B, A) row by row.
#include "SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace eng {

void SdlImageDecoder::install() {
    // Loaded now, on the main thread: SDL_image loads a format's library on first use, and
    // pictures may first be decoded on the background workers, several at once.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    Texture::setDecoder([](const std::string& path, Image& out) { return decode(path, out); });
    Texture::setEncoder(
        [](const Image& image, const std::string& path, std::string* why) { return encodePng(image, path, why); });
}

bool SdlImageDecoder::decode(const std::string& path, Image& out, std::string* why) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) {
        if (why) *why = SDL_GetError();
        if (rgba) SDL_FreeSurface(rgba);
        return false;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    image.rgba.resize(rowBytes * rgba->h);
    SDL_LockSurface(rgba);
    // SDL may pad rows, so pitch can exceed rowBytes: a 3-pixel row holds 12 bytes whatever the
    // pitch.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.rgba.data() + rowBytes * y, static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    out = std::move(image);
    return true;
}

bool SdlImageDecoder::encodePng(const Image& image, const std::string& path, std::string* why) {
    const size_t expected = static_cast<size_t>(std::max(image.width, 0)) * std::max(image.height, 0) * 4;
    if (expected == 0 || image.rgba.size() != expected) {
        if (why) *why = "the picture has no pixels";
        return false;
    }
    // SDL only reads the pixels through the surface; the image stays untouched.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool written = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!written && why) *why = SDL_GetError();
    if (surface) SDL_FreeSurface(surface);
    return written;
}

}  // namespace eng
