// The pictures tool's list of recipes: each names one output file (picture, or frames list with
// its packed picture), its pixel size and the function that draws it. Recipe groups in ui_*.cpp
// and scene_*.cpp register themselves with PICTURE_GROUP and fill the registry when the tool runs.
// Depends on Canvas, eng/Dictionary (property lists read from the data folder).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"
#include "eng/Dictionary.h"

namespace pic {

// What a recipe may read while it draws.
struct PictureContext {
    std::string dataDir;  // the readable data sources (assets/data); may be empty
    // The ending pictures drawn as her figure alone on white (for the variety test), not the scene.
    bool figuresAlone = false;
    // JPEG quality of the ".jpg" outputs (the browser build asks for smaller files).
    int jpegQuality = Canvas::kJpegQuality;
    mutable std::shared_ptr<std::map<int, std::string>> rewardNameCache;
    // A property list of the data folder by relative name; empty (one log line) when unusable.
    eng::Dictionary readDictionary(const std::string& name) const;
    eng::Value read(const std::string& name) const;
    // Whether the data folder holds that file (for lists that are optional).
    bool has(const std::string& name) const;
    // Reward ID -> the reward row's name ("Schooling I"), from the shipped "csv/reward.csv" of the
    // data folder or, beside a source data folder, the readable "../csv/reward.txt". Read once.
    const std::map<int, std::string>& rewardNames() const;
};

using DrawFunction = std::function<void(Canvas&, const PictureContext&)>;

// One named region of a frames list.
struct FrameRecipe {
    std::string name;  // frame name the game asks the frame cache for
    int width = 0;
    int height = 0;
    DrawFunction draw;
    // When set (and draw is empty), the frame is drawn by the single-picture recipe of this name,
    // at that recipe's size; resolved once every group has filled the registry.
    std::string source;
};

// A frame drawn by another recipe ("bg_bubble.png" packed into a frames list as itself).
FrameRecipe frameOf(const std::string& recipeName);

struct Recipe {
    std::string name;     // output path relative to the asset folder ("button_close.png", "cg/cg_1.jpg")
    std::string family;   // for contact sheets and listings: "buttons", "digits", "icons", ...
    std::string pattern;  // the name pattern this came from ("qd%d_1.png"), or the name itself
    int width = 0;        // for a frames list: the packed picture's size, known after packing
    int height = 0;
    DrawFunction draw;                 // a single picture
    std::vector<FrameRecipe> frames;   // a frames list: `name` is the .plist, `picture` its texture
    std::string picture;               // the frames list's packed picture, relative to the asset folder
    std::string label;                 // the words drawn on the picture, when they name game data
    bool isFramesList() const { return !frames.empty(); }
};

class Registry {
public:
    static Registry& instance();

    // A single picture. A second recipe of the same name is refused with a log line.
    void add(const std::string& name, const std::string& family, int width, int height, DrawFunction draw,
             const std::string& pattern = std::string());
    // A frames list "x.plist" packed into picture `picture` (usually "x.png").
    void addFramesList(const std::string& listName, const std::string& picture, const std::string& family,
                       std::vector<FrameRecipe> frames);

    const std::vector<Recipe>& recipes() const { return recipes_; }
    // Records the words a picture carries, so that tests can hold them against the data.
    void setLabel(const std::string& name, const std::string& label);
    const Recipe* find(const std::string& name) const;
    void clear() { recipes_.clear(); }

    // Runs every registered group's fill function once (in registration order), then resolves
    // frames drawn by other recipes (a frame whose source is missing is dropped with a log line).
    void fill(const PictureContext& context);

private:
    std::vector<Recipe> recipes_;
};

using GroupFill = void (*)(Registry&, const PictureContext&);

// Registers a group's fill function from a static object (see PICTURE_GROUP).
struct GroupRegistration {
    GroupRegistration(const char* groupName, GroupFill fill);
};
std::vector<std::pair<std::string, GroupFill>>& registeredGroups();

#define PICTURE_GROUP_JOIN2(a, b) a##b
#define PICTURE_GROUP_JOIN(a, b) PICTURE_GROUP_JOIN2(a, b)
// PICTURE_GROUP("buttons", fillButtons); at namespace scope in a recipe source.
#define PICTURE_GROUP(groupName, fill) \
    static const ::pic::GroupRegistration PICTURE_GROUP_JOIN(pictureGroup_, __LINE__)(groupName, fill)

// printf-style name building for patterns: name("qd%d_%d.png", 3, 1).
std::string name(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Packs frames into one picture (shelves, rows sorted by height, 2-pixel gaps). Fills the
// positions; returns the picture size. Widths beyond maxWidth start a new shelf.
struct PackedFrame {
    int x = 0, y = 0, width = 0, height = 0;
};
void packFrames(const std::vector<FrameRecipe>& frames, std::vector<PackedFrame>& placed, int& width,
                int& height, int maxWidth = 2048);

// Writes one recipe under `outDir`; false with a log line when drawing output fails.
bool writeRecipe(const Recipe& recipe, const std::string& outDir, const PictureContext& context);

}  // namespace pic
