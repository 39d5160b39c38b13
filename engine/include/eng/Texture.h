// A picture: its pixel size (known from the file header without decoding), its decoded RGBA
// pixels when some backend needed them, and the renderer's uploaded copy.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/Geometry.h"
#include "eng/Ref.h"

namespace eng {

// Decoded pixels: RGBA, 8 bits per channel, rows top to bottom, not premultiplied.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Decodes a picture file; set by the platform backend (SDL_image on desktop). Returns false on failure.
using ImageDecoder = std::function<bool(const std::string& path, Image& out)>;
// Writes a picture as a PNG file; set by the platform backend (SDL_image on desktop), absent in
// programs that only read pictures. Returns false, with the reason in `why`, on failure.
using ImageEncoder = std::function<bool(const Image& image, const std::string& path, std::string* why)>;

class Texture : public RefCounted {
public:
    // A picture file: `name` is the asset name, `path` the file it comes from.
    Texture(std::string name, std::string path, int pixelWidth, int pixelHeight);
    // Pixels made in memory (rendered text, tests).
    Texture(std::string name, Image image);

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    Size size() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    size_t byteSize() const { return static_cast<size_t>(width_) * height_ * 4; }

    // Decodes the file once, through the installed decoder; false when it cannot. Waits for a
    // decode begun by decodeAhead.
    bool ensurePixels();
    // Begins decoding the file on a background worker, so that the pixels are ready or nearly so
    // when first drawn; does nothing when they are there or on their way, without a file, or
    // past the budget below.
    void decodeAhead();
    // A decode ahead is still running: ensurePixels would wait for it.
    bool isDecodePending() const;
    // The most bytes of pixels decoded ahead and not yet drawn, all textures together (16 MB by
    // default); a picture past it is decoded when first drawn.
    static void setDecodeAheadBudget(size_t bytes);
    bool hasPixels() const { return !image_.rgba.empty(); }
    const Image& image() const { return image_; }
    void dropPixels();

    // The renderer's own copy (GPU texture or converted surface), created once per texture.
    std::shared_ptr<void> upload;
    // Counts uploads and decodes, so tests can see a picture is decoded once and uploaded once.
    int decodeCount = 0;
    int uploadCount = 0;

    static void setDecoder(ImageDecoder decoder);
    static const ImageDecoder& decoder();
    static void setEncoder(ImageEncoder encoder);
    static const ImageEncoder& encoder();  // empty when no backend can write pictures

private:
    std::string name_;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    Image image_;
    bool decodeFailed_ = false;
    struct DecodeAhead;                  // shared with the worker that fills it
    std::shared_ptr<DecodeAhead> ahead_;  // set while a decode ahead is pending or unclaimed
};

}  // namespace eng
