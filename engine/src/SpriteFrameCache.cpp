// SpriteFrameCache: frames lists in our own form ({x, y, w, h} pixel dictionaries) and the
// brace-text form common atlas tools write ("{{x,y},{w,h}}", "{x,y}").
#include "eng/SpriteFrameCache.h"

#include <cstdlib>

#include "eng/Assets.h"
#include "eng/Dictionary.h"
#include "eng/Log.h"
#include "eng/PropertyList.h"
#include "eng/TextureCache.h"

namespace eng {
namespace {

// Reads up to `n` numbers from a text like "{{1,2},{3,4}}" or "{5, 6}", ignoring the braces.
bool parseNumbers(const std::string& text, float* out, int n) {
    // Braces, commas and blanks are skipped in whatever mix they come; nesting is not checked.
    // Numbers land in `out` as they are read, so a false result can leave it partly filled, which
    // is why the callers pass a local array.
    int found = 0;
    const char* p = text.c_str();
    while (*p && found < n) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // strtof that moves nowhere has met something that is not a number; without this return
        // the loop would never end.
        if (end == p) return false;
        out[found++] = v;
        p = end;
    }
    while (*p == '}' || *p == ' ') ++p;
    // Too few numbers and left-over text both fail: with n = 2, "{1,2,3}" stops at ",3}", and the
    // comma is not a closing brace or space, so the result is false.
    return found == n && *p == '\0';
}

bool readRectText(const Value& v, Rect& out) {
    float f[4];
    if (!v.isString() || !parseNumbers(v.asString(), f, 4)) return false;
    out = Rect(f[0], f[1], f[2], f[3]);
    return true;
}

bool readPairText(const Value& v, float& a, float& b) {
    float f[2];
    if (!v.isString() || !parseNumbers(v.asString(), f, 2)) return false;
    a = f[0];
    b = f[1];
    return true;
}

// The order of the keys is their priority: the first one present wins, even if its value later
// turns out to be unreadable.
const Value* firstOf(const Dictionary& d, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (const Value* v = d.find(k)) return v;
    return nullptr;
}

struct FrameData {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
};

// Accepts three shapes: a bare rectangle text, a dictionary with a rectangle text under "frame" or
// "textureRect", and a dictionary of plain numbers. On false `out` may be half filled, so the
// caller must drop it.
bool readFrameEntry(const Value& entry, FrameData& out) {
    if (entry.isString()) {
        if (!readRectText(entry, out.rect)) return false;
        out.original = out.rect.size;
        return true;
    }
    if (!entry.isDictionary()) return false;
    const Dictionary& d = entry.asDictionary();
    if (const Value* r = firstOf(d, {"frame", "textureRect"})) {
        if (!readRectText(*r, out.rect)) return false;
        if (const Value* rot = firstOf(d, {"rotated", "textureRotated"})) out.rotated = rot->asBool();
        // A missing offset keeps the default, but one that is present and unreadable rejects the
        // whole entry. The source size below is treated the same way.
        if (const Value* off = firstOf(d, {"offset", "spriteOffset"}))
            if (!readPairText(*off, out.offset.x, out.offset.y)) return false;
        // The region's own size stands in as the untrimmed size, and is overwritten only when the
        // entry gives a source size.
        out.original = out.rect.size;
        if (const Value* src = firstOf(d, {"sourceSize", "spriteSourceSize"}))
            if (!readPairText(*src, out.original.width, out.original.height)) return false;
        return true;
    }
    const Value* x = d.find("x");
    const Value* y = d.find("y");
    const Value* w = firstOf(d, {"w", "width"});
    const Value* h = firstOf(d, {"h", "height"});
    if (!x || !y || !w || !h) return false;
    // All four must be real numbers, so a rectangle never gets a side from a text or other value;
    // the optional offsets below are read without that check.
    for (const Value* v : {x, y, w, h})
        if (!v->isNumber()) return false;
    out.rect = Rect(static_cast<float>(x->asDouble()), static_cast<float>(y->asDouble()),
                    static_cast<float>(w->asDouble()), static_cast<float>(h->asDouble()));
    out.offset = Vec2(static_cast<float>(d.get("offsetX").asDouble()), static_cast<float>(d.get("offsetY").asDouble()));
    out.original = out.rect.size;
    // The original size is taken only as a pair; one of the two keys alone is ignored and the
    // region size stays.
    if (d.contains("originalWidth") && d.contains("originalHeight"))
        out.original = Size(static_cast<float>(d.get("originalWidth").asDouble()),
                            static_cast<float>(d.get("originalHeight").asDouble()));
    return true;
}

std::string folderOf(const std::string& name) {
    size_t slash = name.find_last_of('/');
    // The slash is kept so that a file name can be appended directly: "ui/icons.plist" gives
    // "ui/", and "icons.plist" gives an empty text.
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// The picture of a frames list: "texture", else the tool's metadata, else the list's own name
// with ".png". A bare name is looked for beside the list first.
std::string pictureOf(const std::string& plistName, const Dictionary& root) {
    std::string picture = root.get("texture").asString();
    if (picture.empty()) picture = root.get("metadata").asDictionary().get("textureFileName").asString();
    if (picture.empty()) {
        picture = plistName;
        size_t dot = picture.find_last_of('.');
        // The dot must come after the first character of the file name. "ui/icons.plist" becomes
        // "ui/icons.png", while in "ui.v2/icons" the dot belongs to the folder and nothing is cut.
        if (dot != std::string::npos && dot > folderOf(picture).size()) picture.erase(dot);
        return picture + ".png";
    }
    std::string folder = folderOf(plistName);
    // For the list "ui/icons.plist" and the picture "a.png", "ui/a.png" is returned if that asset
    // exists, otherwise plain "a.png". A picture name with a slash is used as it stands.
    if (!folder.empty() && picture.find('/') == std::string::npos && picture[0] != '/' &&
        Assets::instance().exists(folder + picture))
        return folder + picture;
    return picture;
}

bool insideTexture(const Rect& region, const Texture& t) {
    // Touching the far edge is allowed: a region from 0 to 64 fits a picture 64 pixels wide. An
    // empty region is refused.
    return region.minX() >= 0 && region.minY() >= 0 && region.size.width > 0 && region.size.height > 0 &&
           region.maxX() <= static_cast<float>(t.pixelWidth()) && region.maxY() <= static_cast<float>(t.pixelHeight());
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addFramesFromFile(const std::string& plistName) {
    // A list already marked as loaded is not read again; forgetFilesOf takes the mark away when
    // one of its frames is removed.
    if (loadedFiles_.count(plistName)) return true;
    if (!Assets::instance().exists(plistName)) {
        Assets::instance().warnOnce("missing frames list " + plistName);
        return false;
    }
    Dictionary root = PropertyList::readDictionary(plistName);  // logs when malformed
    const Value* frames = root.find("frames");
    if (!frames || !frames->isDictionary()) {
        // An empty root gets no warning here, since a malformed list was already logged while
        // reading.
        if (!root.empty()) logWarning("frames list " + plistName + " has no \"frames\" dictionary");
        return false;
    }
    RefPtr<Texture> texture = TextureCache::instance().get(pictureOf(plistName, root));  // logs when missing
    if (!texture) return false;

    // The entry is made only once the picture is there, so a list that failed earlier leaves no
    // trace and can be tried again.
    std::vector<std::string>& names = framesOfFile_[plistName];
    for (const auto& entry : frames->asDictionary()) {
        FrameData data;
        if (!readFrameEntry(entry.second, data)) {
            logWarning("bad frame " + entry.first + " in " + plistName);
            continue;
        }
        auto frame = SpriteFrame::create(texture, data.rect, data.rotated, data.offset, data.original, entry.first);
        // The check uses the region as it is stored in the picture, not `data.rect`, because a
        // rotated frame occupies a turned area there.
        if (!insideTexture(frame->textureRegion(), *texture)) {
            logWarning("frame " + entry.first + " in " + plistName + " lies outside picture " + texture->name());
            continue;
        }
        // A name already cached keeps its present frame. When a list is loaded again after losing
        // some frames, only the lost ones are filled in and the others stay the same objects.
        if (!frames_.count(entry.first)) frames_.emplace(entry.first, frame);
        names.push_back(entry.first);
    }
    // Skipped entries do not stop the list from counting as loaded, so they are not read or
    // reported on every call.
    loadedFiles_.insert(plistName);
    return true;
}

RefPtr<SpriteFrame> SpriteFrameCache::frame(const std::string& name) const {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second;
    logWarning("missing sprite frame " + name);
    return nullptr;
}

// The quiet counterpart of frame(): a missing name is an expected answer and logs nothing.
RefPtr<SpriteFrame> SpriteFrameCache::find(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::addFrame(const std::string& name, RefPtr<SpriteFrame> frame) {
    if (!frame) return;
    // Only a nameless frame takes the cache key as its name, so a frame's own name can differ from
    // the key it is stored under.
    if (frame->name().empty()) frame->setName(name);
    // Replaces a frame already under this name, unlike loading from a list.
    frames_[name] = std::move(frame);
}

void SpriteFrameCache::removeFrame(const std::string& name) {
    if (frames_.erase(name)) forgetFilesOf({name});
}

void SpriteFrameCache::removeFramesFromFile(const std::string& plistName) {
    auto it = framesOfFile_.find(plistName);
    if (it == framesOfFile_.end()) return;
    // The names are moved out first because erasing the entry destroys its vector.
    std::vector<std::string> names = std::move(it->second);
    framesOfFile_.erase(it);
    loadedFiles_.erase(plistName);
    for (const auto& n : names) frames_.erase(n);
}

size_t SpriteFrameCache::removeUnusedFrames() {
    std::unordered_set<std::string> unused;
    for (const auto& kv : frames_)
        if (kv.second->refCount() == 1) unused.insert(kv.first);
    for (const auto& n : unused) frames_.erase(n);
    forgetFilesOf(unused);
    return unused.size();
}

void SpriteFrameCache::clear() {
    // The three containers are emptied together: a loaded mark left behind would make
    // addFramesFromFile report success without any frames.
    frames_.clear();
    framesOfFile_.clear();
    loadedFiles_.clear();
}

void SpriteFrameCache::forgetFilesOf(const std::unordered_set<std::string>& removed) {
    if (removed.empty()) return;
    // A list that lost a frame loads again next time it is added.
    for (auto it = loadedFiles_.begin(); it != loadedFiles_.end();) {
        // Only the loaded mark goes; the list's names stay in framesOfFile_, so
        // removeFramesFromFile can still remove its remaining frames.
        bool lost = false;
        for (const auto& n : framesOfFile_[*it])
            if (removed.count(n)) { lost = true; break; }
        it = lost ? loadedFiles_.erase(it) : std::next(it);
    }
}

}  // namespace eng
