// Texture: lazy decoding through the platform's decoder, on the main thread or ahead on the
// background workers.
#include "eng/Texture.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "eng/BackgroundWorkers.h"
#include "eng/Log.h"

namespace eng {

namespace {
// Pixels decoded ahead and not yet claimed by a draw, against the budget: a screen that builds
// pictures it shows only later (an outing's animations) would otherwise hold them all decoded.
std::atomic<size_t> bytesAhead{0};
std::atomic<size_t> aheadBudget{16u << 20};
}  // namespace

struct Texture::DecodeAhead {
    explicit DecodeAhead(size_t reserved) : bytes(reserved) {}
    ~DecodeAhead() { release(); }
    void release() {
        if (!released.exchange(true)) bytesAhead -= bytes;
    }
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<bool> done{false};
    bool decoded = false;
    Image image;
    const size_t bytes;  // counted in bytesAhead until claimed or dropped
    std::atomic<bool> released{false};
};
namespace {
// Gives a picture its pixels on demand: ensurePixels runs the one decoder shared by all textures
// on the stored path, and dropPixels frees the result until it is needed again. A texture built
// from an Image has no path to decode from, so dropPixels leaves its pixels alone.
ImageDecoder& installedDecoder() {
    static ImageDecoder decoder;
    return decoder;
}
}  // namespace

Texture::Texture(std::string name, std::string path, int w, int h)
    : name_(std::move(name)), path_(std::move(path)), width_(w), height_(h) {}

Texture::Texture(std::string name, Image image)
    : name_(std::move(name)), width_(image.width), height_(image.height), image_(std::move(image)) {}

void Texture::setDecodeAheadBudget(size_t bytes) { aheadBudget = bytes; }

void Texture::decodeAhead() {
    if (hasPixels() || upload || ahead_ || decodeFailed_ || path_.empty() || !installedDecoder()) return;
    const size_t bytes = byteSize();
    if (bytesAhead + bytes > aheadBudget) return;  // decoded when first drawn, as without a window
    bytesAhead += bytes;
    auto ahead = std::make_shared<DecodeAhead>(bytes);
    const bool handedIn = BackgroundWorkers::instance().submit([ahead, path = path_, decode = installedDecoder()] {
        Image image;
        const bool decoded = decode(path, image) && !image.rgba.empty();
        std::lock_guard<std::mutex> lock(ahead->mutex);
        ahead->decoded = decoded;
        ahead->image = std::move(image);
        ahead->done = true;
        ahead->finished.notify_all();
    });
    if (handedIn) ahead_ = std::move(ahead);
}

bool Texture::ensurePixels() {
    if (hasPixels()) return true;
    if (decodeFailed_ || path_.empty() || !installedDecoder()) return false;
    Image decoded;
    ++decodeCount;
    bool ok = false;
    if (ahead_) {
        std::unique_lock<std::mutex> lock(ahead_->mutex);
        ahead_->finished.wait(lock, [this] { return ahead_->done.load(); });
        ok = ahead_->decoded;
        decoded = std::move(ahead_->image);
        lock.unlock();
        ahead_->release();
        ahead_.reset();
    } else {
        ok = installedDecoder()(path_, decoded);
    }
    if (!ok || decoded.rgba.empty()) {
        decodeFailed_ = true;
        logWarning("cannot decode picture " + name_);
        return false;
    }
    width_ = decoded.width;
    height_ = decoded.height;
    image_ = std::move(decoded);
    return true;
}

bool Texture::isDecodePending() const { return ahead_ && !ahead_->done.load(); }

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
