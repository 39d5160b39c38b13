// What a shipped asset folder holds: every file by its path relative to the folder, every
// property list parsed once, and the frame names of every frames list.
// Depends on eng::PropertyList, eng::Value and the standard filesystem library.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "eng/Value.h"

namespace lint {

class AssetIndex {
public:
    // Scans `root` recursively; an unreadable or missing folder leaves the index empty.
    explicit AssetIndex(std::string root);

    bool scanned() const { return scanned_; }
    const std::string& root() const { return root_; }
    const std::set<std::string>& files() const { return files_; }
    bool hasFile(const std::string& name) const { return files_.count(name) != 0; }
    // A frame of that name in any frames list of the folder.
    bool hasFrame(const std::string& frame) const { return frameOwner_.count(frame) != 0; }
    // A picture a sprite can be made from: a file of the folder or a frame of a frames list.
    bool hasPicture(const std::string& name) const { return hasFile(name) || hasFrame(name); }

    // The parsed root of a property list; null when the file is missing or malformed.
    const eng::Value* plist(const std::string& name) const;
    // The frame names of a frames list (a property list whose root holds a "frames" dictionary).
    const std::set<std::string>* framesOf(const std::string& plistName) const;
    // Property lists that are frames lists, and those that are malformed.
    std::vector<std::string> framesLists() const;
    const std::set<std::string>& malformedPlists() const { return malformed_; }

    std::optional<std::string> read(const std::string& name) const;
    std::string fullPath(const std::string& name) const { return root_ + "/" + name; }
    // The 1-based line of the first occurrence of `needle` in the file; 0 when it is not there.
    int lineOf(const std::string& name, const std::string& needle) const;

private:
    std::string root_;
    bool scanned_ = false;
    std::set<std::string> files_;
    std::map<std::string, eng::Value> plists_;
    std::set<std::string> malformed_;
    std::map<std::string, std::set<std::string>> frames_;  // frames list -> its frame names
    std::map<std::string, std::string> frameOwner_;        // frame name -> first list holding it
};

}  // namespace lint
