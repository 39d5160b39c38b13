// Checks the shipped property lists: each parses; every picture, frames list or sound that a
// list names exists; frames lists have their picture and frames inside it; the catalogues name
// reward rows of the right range and their pictures; clothes numbers exist; the album lists name
// event pictures; the animations hold the frames the screens play; the event tables name events.
// Depends on LintContext, eng::Value and eng::ImageInfo.
#pragma once

#include <vector>

#include "LintContext.h"
#include "eng/Dictionary.h"

namespace lint {

class PlistCheck {
public:
    explicit PlistCheck(LintContext& context) : c_(context) {}

    // The clothes lists first, so that the clothes numbers are known to the rest.
    void checkClothes();
    void checkAll();

private:
    void checkNamedFiles();
    void checkFramesLists();
    void checkCatalogue(const std::string& file, const std::string& picturePattern, int lowReward, int highReward);
    void checkHeadDress();
    void checkMysticalStore();
    void checkClassList();
    void checkEventTables();
    // "ActivityScenes.plist": schedule items (or, for the outing's table, its prompts' names), pool
    // names, and an existing script for every scene.
    void checkActivityScenes(const std::string& file, bool outingKeys = false);
    void checkAlbumLists();
    void checkAnimations();
    void checkEventLayout();
    void checkWardrobe();
    void checkAttributeNames();

    // The schedule item keys of the planner (lessons, jobs, rest).
    static const std::vector<int>& scheduleItems();
    // The dictionary root of a list, with a fault when it is missing or not a dictionary.
    const eng::Dictionary* dictionaryOf(const std::string& file);
    int lineOfKey(const std::string& file, const std::string& key) const;
    int lineOfString(const std::string& file, const std::string& text) const;
    void needPicture(const std::string& file, int row, const std::string& picture, const std::string& what);

    LintContext& c_;
};

}  // namespace lint
