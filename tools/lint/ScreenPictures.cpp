// ScreenPictures: the month planner's and the execution screen's pictures.
#include "ScreenPictures.h"

#include <set>
#include <utility>

#include "ExecuteLayer.h"
#include "ScheduleLayer.h"

namespace lint {

namespace {

// Pairs a screen's description with the pictures it names. Both public methods go through this
// list, so they judge the same names. Without a Class.plist the execution screen is asked with an
// empty dictionary.
std::vector<std::pair<std::string, std::vector<std::string>>> byScreen(const AssetIndex& assets) {
    eng::Dictionary classes;
    if (const eng::Value* root = assets.plist("Class.plist")) classes = root->asDictionary();
    return {{"the planner", ScheduleLayer::picturesNamed()},
            {"the execution screen", ExecuteLayer::picturesNamed(classes)}};
}

}  // namespace

std::vector<std::string> ScreenPictures::needed(const AssetIndex& assets) {
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const auto& screen : byScreen(assets)) {
        for (const std::string& name : screen.second) {
            // The set filters repeats while the vector keeps the order of first mention.
            if (seen.insert(name).second) names.push_back(name);
        }
    }
    return names;
}

void ScreenPictures::check(LintContext& context) {
    std::set<std::string> reported;
    for (const auto& [screen, names] : byScreen(context.assets)) {
        for (const std::string& name : names) {
            // A picture named by both screens gives one fault, put down to the planner because it
            // comes first in the list.
            if (!context.assets.hasPicture(name) && reported.insert(name).second) {
                context.fault(name, 0, "missing (" + screen + " shows it)");
            }
        }
    }
}

}  // namespace lint
