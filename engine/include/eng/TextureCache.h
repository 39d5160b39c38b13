// The shared cache of pictures by asset name. A picture file becomes a Texture whose pixel size
// comes from its header (ImageInfo); decoding waits until a renderer needs the pixels.
// Depends on Texture, ImageInfo, Assets and Log.
#pragma once

#include <string>
#include <unordered_map>

#include "eng/Ref.h"
#include "eng/Texture.h"

namespace eng {

class TextureCache {
public:
    static TextureCache& instance();

    // The texture of a picture asset, the same object for the same name while it is cached;
    // null with one log line when the file is missing or is not a readable PNG or JPEG.
    RefPtr<Texture> get(const std::string& assetName);
    // The cached texture of that name, if any, without loading or logging.
    RefPtr<Texture> find(const std::string& name) const;
    // Caches a picture made in memory under `name` (replacing any texture of that name).
    RefPtr<Texture> add(const std::string& name, Image image);
    bool contains(const std::string& name) const { return textures_.count(name) != 0; }
    void remove(const std::string& name);
    // Drops every texture that nothing outside the cache references (sprites, frames, renderers);
    // that frees its decoded pixels and its renderer upload. Returns how many were dropped.
    // Cached sprite frames hold their textures, so drop unused frames first.
    size_t purgeUnused();
    void clear();

    // Sum of Texture::byteSize over the textures held.
    size_t bytesHeld() const;
    // The bytes of the textures something besides the cache still holds (what a purge keeps).
    size_t bytesInUse() const;
    size_t count() const { return textures_.size(); }

    // A window draws every frame: a picture a screen asks for while it is built is then decoded
    // ahead on the background workers (Texture::decodeAhead). Off by default, since headless runs
    // draw only the frames asked for.
    void setDecodeAhead(bool on) { decodeAhead_ = on; }
    bool decodesAhead() const { return decodeAhead_; }

private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    bool decodeAhead_ = false;
};

}  // namespace eng
