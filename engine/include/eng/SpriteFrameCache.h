// The shared cache of named sprite frames, filled from frames lists: property lists whose root
// has "texture" (the picture) and "frames" (name -> {x, y, w, h} in pixels, top-left origin).
// Depends on SpriteFrame, TextureCache, PropertyList and Log.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "eng/Ref.h"
#include "eng/SpriteFrame.h"

namespace eng {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Adds the frames of a frames list (frames already cached under a name are kept). Loading the
    // same list again does nothing. False with a log line when the list or its picture is unusable.
    bool addFramesFromFile(const std::string& plistName);
    // The frame of that name; null with one log line when there is none.
    RefPtr<SpriteFrame> frame(const std::string& name) const;
    // The frame of that name or null, without logging.
    RefPtr<SpriteFrame> find(const std::string& name) const;
    bool contains(const std::string& name) const { return frames_.count(name) != 0; }
    void addFrame(const std::string& name, RefPtr<SpriteFrame> frame);
    void removeFrame(const std::string& name);
    // Removes the frames a frames list added.
    void removeFramesFromFile(const std::string& plistName);
    // Removes every frame that nothing outside the cache references. Returns how many went.
    size_t removeUnusedFrames();
    void clear();
    size_t count() const { return frames_.size(); }

private:
    void forgetFilesOf(const std::unordered_set<std::string>& removed);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::vector<std::string>> framesOfFile_;  // list name -> frame names
    std::unordered_set<std::string> loadedFiles_;  // lists whose frames are all still cached
};

}  // namespace eng
