// Registry: recipe groups, frames-list packing and writing outputs under the asset folder.
// Depends on Canvas, eng/PropertyList and eng/Log.
#include "Registry.h"

#include "CSVParse.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "eng/Log.h"
#include "eng/PropertyList.h"

namespace pic {

namespace {

// Sets ok from whether the file opened, so an empty file gives ok true with an empty string, while
// a file that cannot be opened gives ok false with the same empty string.
std::string readWholeFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream s;
    if (ok) s << in.rdbuf();
    return s.str();
}

}  // namespace

// Without a data folder this returns an empty value silently, because running without one is
// allowed. A file missing from a folder that was given is logged.
eng::Value PictureContext::read(const std::string& file) const {
    if (dataDir.empty()) return eng::Value();
    bool ok = false;
    std::string text = readWholeFile(dataDir + "/" + file, ok);
    if (!ok) {
        eng::log("pictures: missing data file " + dataDir + "/" + file);
        return eng::Value();
    }
    return eng::PropertyList::parse(text, dataDir + "/" + file);
}

// Probes by opening the file and writes no log line, so callers can test for an optional list
// before read() would report it missing.
bool PictureContext::has(const std::string& file) const {
    if (dataDir.empty()) return false;
    std::ifstream in(dataDir + "/" + file, std::ios::binary);
    return static_cast<bool>(in);
}

eng::Dictionary PictureContext::readDictionary(const std::string& file) const {
    return read(file).asDictionary();
}

// The cache is created before anything is read, so a failed load is remembered too: the log line
// appears once and later calls get the same empty map. Contexts copied after the first call share
// that map through the shared_ptr.
const std::map<int, std::string>& PictureContext::rewardNames() const {
    if (rewardNameCache) return *rewardNameCache;
    rewardNameCache = std::make_shared<std::map<int, std::string>>();
    std::vector<std::string> lines;
    CSVParse shipped;
    if (!dataDir.empty() && has("csv/reward.csv") && shipped.openFile("csv/reward.csv")) {
        lines = shipped.lines();
    } else if (!dataDir.empty()) {
        // Also reached when the shipped table exists but openFile() fails, so the readable table
        // serves as a second chance.
        bool ok = false;
        std::string text = readWholeFile(dataDir + "/../csv/reward.txt", ok);
        if (ok) {
            std::istringstream in(text);
            for (std::string line; std::getline(in, line);) lines.push_back(line);
        }
    }
    if (lines.empty()) eng::log("pictures: no reward table beside " + dataDir + "; activity names fall back");
    // Header first; then "ID;name;...".
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        size_t first = line.find(';');
        if (first == std::string::npos) continue;
        // The name lies between the first two semicolons. In "12;Schooling I;300" they are at 2
        // and 14, so 11 characters are taken from position 3. A row without a second semicolon
        // gives everything after the first, and a repeated ID keeps the last row's name.
        size_t second = line.find(';', first + 1);
        int id = CSVParse::leadingInt(line.substr(0, first));
        if (id <= 0) continue;
        (*rewardNameCache)[id] = line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
    return *rewardNameCache;
}

// Does nothing when no recipe has that name, so the recipe must be added before its label is set.
void Registry::setLabel(const std::string& n, const std::string& label) {
    for (Recipe& r : recipes_)
        if (r.name == n) r.label = label;
}

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

// The pointer refers into recipes_, so adding a recipe or clearing the registry can invalidate it.
// Only recipe names are compared; the packed picture of a frames list is not found by its own
// name.
const Recipe* Registry::find(const std::string& n) const {
    for (const Recipe& r : recipes_)
        if (r.name == n) return &r;
    return nullptr;
}

void Registry::add(const std::string& n, const std::string& family, int width, int height, DrawFunction draw,
                   const std::string& pattern) {
    if (find(n)) {
        eng::log("pictures: a second recipe for " + n + " is ignored");
        return;
    }
    // Refusing these here means that a single picture found by name has a usable size and a
    // callable draw, which fill() relies on when it copies them into frames.
    if (width <= 0 || height <= 0 || !draw) {
        eng::log("pictures: recipe " + n + " has no size or no drawing");
        return;
    }
    Recipe r;
    r.name = n;
    r.family = family;
    r.pattern = pattern.empty() ? n : pattern;
    r.width = width;
    r.height = height;
    r.draw = std::move(draw);
    recipes_.push_back(std::move(r));
}

void Registry::addFramesList(const std::string& listName, const std::string& picture, const std::string& family,
                             std::vector<FrameRecipe> frames) {
    if (find(listName) || find(picture)) {
        eng::log("pictures: a second recipe for " + listName + " is ignored");
        return;
    }
    // isFramesList() tells the two kinds of recipe apart by whether frames is empty, so a list
    // without frames would pass for a single picture.
    if (frames.empty()) {
        eng::log("pictures: frames list " + listName + " has no frames");
        return;
    }
    Recipe r;
    r.name = listName;
    r.family = family;
    r.pattern = listName;
    r.picture = picture;
    r.frames = std::move(frames);
    // This size is provisional: frames that borrow another recipe still measure 0 by 0 here, and
    // fill() packs again once their sizes are known.
    std::vector<PackedFrame> placed;
    packFrames(r.frames, placed, r.width, r.height);
    recipes_.push_back(std::move(r));
}

// The vector lives inside the function so that it is built on first use. Registrations run during
// static initialization, whose order between source files is not fixed, and a namespace-scope
// vector might not exist yet.
std::vector<std::pair<std::string, GroupFill>>& registeredGroups() {
    static std::vector<std::pair<std::string, GroupFill>> groups;
    return groups;
}

GroupRegistration::GroupRegistration(const char* groupName, GroupFill fill) {
    registeredGroups().emplace_back(groupName, fill);
}

// Leaves draw empty and the size at zero, which is how fill() recognises a frame it has to
// resolve.
FrameRecipe frameOf(const std::string& recipeName) {
    FrameRecipe f;
    f.name = recipeName;
    f.source = recipeName;
    return f;
}

void Registry::fill(const PictureContext& context) {
    // All groups run before any frame is resolved, because a frame may name a recipe that a later
    // group adds.
    for (const auto& group : registeredGroups()) group.second(*this, context);
    for (Recipe& list : recipes_) {
        if (!list.isFramesList()) continue;
        std::vector<FrameRecipe> kept;
        for (FrameRecipe& f : list.frames) {
            if (!f.draw && !f.source.empty()) {
                const Recipe* source = find(f.source);
                // A frames list has no draw function of its own, so it cannot stand in for a
                // single picture.
                if (!source || source->isFramesList()) {
                    eng::log("pictures: frame " + f.name + " of " + list.name + " has no picture recipe " + f.source);
                    continue;
                }
                f.width = source->width;
                f.height = source->height;
                f.draw = source->draw;
            }
            kept.push_back(f);
        }
        list.frames = std::move(kept);
        // Packs again because borrowed frames now have real sizes and dropped ones must not take
        // up room.
        std::vector<PackedFrame> placed;
        packFrames(list.frames, placed, list.width, list.height);
    }
}

std::string name(const char* format, ...) {
    // Holds 511 characters and the terminator; vsnprintf cuts a longer name short instead of
    // overrunning the buffer.
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

void packFrames(const std::vector<FrameRecipe>& frames, std::vector<PackedFrame>& placed, int& width, int& height,
                int maxWidth) {
    const int gap = 2;
    // Positions are stored under the frame's original index, so placed[i] belongs to frames[i]
    // although packing follows the sorted order.
    placed.assign(frames.size(), PackedFrame{});
    std::vector<size_t> order(frames.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Tallest first keeps each shelf evenly filled. The stable sort leaves equal heights in their
    // given order, so the same frames always pack the same way.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return frames[a].height > frames[b].height; });
    int x = 0, y = 0, shelf = 0;
    width = 1;
    for (size_t i : order) {
        const FrameRecipe& f = frames[i];
        // With maxWidth 100, frames of 60x20, 50x40 and 30x40 are placed as 50x40 at (0,0), 30x40
        // at (52,0) and 60x20 at (0,42), since 84 + 60 passes 100; the sheet is 82x62. The x > 0
        // test lets an overwide frame have a shelf to itself, and the sheet then grows beyond
        // maxWidth.
        if (x > 0 && x + f.width > maxWidth) {
            y += shelf + gap;
            x = 0;
            shelf = 0;
        }
        placed[i] = PackedFrame{x, y, f.width, f.height};
        x += f.width + gap;
        shelf = std::max(shelf, f.height);
        width = std::max(width, x - gap);
    }
    height = std::max(1, y + shelf);
}

bool writeRecipe(const Recipe& recipe, const std::string& outDir, const PictureContext& context) {
    if (!recipe.isFramesList()) {
        Canvas canvas(recipe.width, recipe.height);
        recipe.draw(canvas, context);
        return canvas.save(outDir + "/" + recipe.name, context.jpegQuality);
    }
    std::vector<PackedFrame> placed;
    int width = 0, height = 0;
    // Packing depends only on the frames and their order, so this repeats the layout that fill()
    // computed.
    packFrames(recipe.frames, placed, width, height);
    Canvas sheet(width, height);
    eng::Dictionary frames;
    for (size_t i = 0; i < recipe.frames.size(); ++i) {
        const FrameRecipe& f = recipe.frames[i];
        // Each frame gets a canvas of its own, so its function draws from (0,0) and cannot spill
        // over its neighbours.
        Canvas cell(f.width, f.height);
        if (f.draw) f.draw(cell, context);
        sheet.draw(cell, placed[i].x, placed[i].y);
        eng::Dictionary rect;
        rect.set("x", placed[i].x);
        rect.set("y", placed[i].y);
        rect.set("w", f.width);
        rect.set("h", f.height);
        frames.set(f.name, eng::Value(std::move(rect)));
    }
    // The picture first, so a list never names a picture that is not there.
    if (!sheet.save(outDir + "/" + recipe.picture, context.jpegQuality)) return false;
    eng::Dictionary root;
    // The texture is named relative to the list when both share a folder: "ui/a.plist" with
    // "ui/a.png" stores "a.png". Otherwise the whole path is kept.
    std::string texture = recipe.picture;
    size_t listSlash = recipe.name.find_last_of('/');
    if (listSlash != std::string::npos && texture.compare(0, listSlash + 1, recipe.name, 0, listSlash + 1) == 0)
        texture = texture.substr(listSlash + 1);
    root.set("texture", texture);
    root.set("frames", eng::Value(std::move(frames)));
    std::string path = outDir + "/" + recipe.name;
    // Written under a temporary name and then renamed, so a failed write does not leave half a
    // list under the real name. The parent folder has to exist before the write, hence the order
    // of the tests below.
    std::string tmp = path + ".tmp";
    if (!makeParentDirectories(path) || !eng::PropertyList::writeFile(root, tmp) ||
        std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        eng::log("cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace pic
