// TextureCache: one Texture per picture name, sized from the file header.
#include "eng/TextureCache.h"

#include "eng/Assets.h"
#include "eng/ImageInfo.h"
#include "eng/Log.h"

namespace eng {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

RefPtr<Texture> TextureCache::get(const std::string& assetName) {
    auto it = textures_.find(assetName);
    // Every request for a name shares one Texture until that name is removed or replaced.
    if (it != textures_.end()) return it->second;
    std::string path = Assets::instance().fullPath(assetName);
    if (path.empty()) {
        Assets::instance().warnOnce("missing picture " + assetName);
        return nullptr;
    }
    ImageInfo info;
    // Failures are not stored, so a later call looks for the file again, while warnOnce is used
    // for the message.
    if (!ImageInfo::readFile(path, info)) {
        Assets::instance().warnOnce("cannot read picture " + assetName);
        return nullptr;
    }
    // Width and height come from the header alone, so layout can use them before any pixels are
    // decoded.
    auto texture = make<Texture>(assetName, path, info.width, info.height);
    textures_.emplace(assetName, texture);
    if (decodeAhead_) texture->decodeAhead();
    return texture;
}

RefPtr<Texture> TextureCache::find(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

RefPtr<Texture> TextureCache::add(const std::string& name, Image image) {
    auto texture = make<Texture>(name, std::move(image));
    // Replaces an earlier picture of this name; whoever holds the old one keeps it.
    textures_[name] = texture;
    return texture;
}

void TextureCache::remove(const std::string& name) { textures_.erase(name); }

size_t TextureCache::purgeUnused() {
    size_t dropped = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // One reference is the cache's own. A frame holding its picture counts as a user, so
        // dropping unused frames first can free more here.
        if (it->second->refCount() == 1) {
            it = textures_.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

void TextureCache::clear() { textures_.clear(); }

size_t TextureCache::bytesHeld() const {
    size_t bytes = 0;
    for (const auto& kv : textures_) bytes += kv.second->byteSize();
    return bytes;
}

size_t TextureCache::bytesInUse() const {
    size_t bytes = 0;
    for (const auto& kv : textures_)
        if (kv.second->refCount() > 1) bytes += kv.second->byteSize();
    return bytes;
}

}  // namespace eng
