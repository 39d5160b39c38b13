// Texture: lazy decoding through the platform's decoder.
#include "eng/Texture.h"

#include "eng/Log.h"

namespace eng {
namespace {
ImageDecoder& installedDecoder() {
    static ImageDecoder decoder;
    return decoder;
}
}  // namespace

Texture::Texture(std::string name, std::string path, int w, int h)
    : name_(std::move(name)), path_(std::move(path)), width_(w), height_(h) {}

Texture::Texture(std::string name, Image image)
    : name_(std::move(name)), width_(image.width), height_(image.height), image_(std::move(image)) {}

bool Texture::ensurePixels() {
    if (hasPixels()) return true;
    if (decodeFailed_ || path_.empty() || !installedDecoder()) return false;
    Image decoded;
    ++decodeCount;
    if (!installedDecoder()(path_, decoded) || decoded.rgba.empty()) {
        decodeFailed_ = true;
        logWarning("cannot decode picture " + name_);
        return false;
    }
    width_ = decoded.width;
    height_ = decoded.height;
    image_ = std::move(decoded);
    return true;
}

void Texture::dropPixels() {
    if (!path_.empty()) image_ = Image{};
}

void Texture::setDecoder(ImageDecoder decoder) { installedDecoder() = std::move(decoder); }
const ImageDecoder& Texture::decoder() { return installedDecoder(); }

namespace {
ImageEncoder& installedEncoder() {
    static ImageEncoder encoder;
    return encoder;
}
}  // namespace

void Texture::setEncoder(ImageEncoder encoder) { installedEncoder() = std::move(encoder); }
const ImageEncoder& Texture::encoder() { return installedEncoder(); }

}  // namespace eng
