// Asset lookup: names are resolved against an ordered list of search folders.
// A missing file is never fatal: an empty path or empty contents, and the caller logs.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eng {

class Assets {
public:
    static Assets& instance();

    void setSearchPaths(std::vector<std::string> folders);
    void addSearchPath(const std::string& folder);
    const std::vector<std::string>& searchPaths() const { return paths_; }

    // The full path of the first folder holding `name` (an absolute existing name is kept);
    // empty when no folder has it.
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPath(name).empty(); }
    // Whole-file read of an asset; nullopt when it is missing or unreadable.
    std::optional<std::string> read(const std::string& name) const;

    // A missing or unreadable file is named once, not each time a screen asks for it again:
    // true the first time `cause` is reported since the search paths were last set.
    bool firstReport(const std::string& cause) const { return reported_.insert(cause).second; }
    // The warning `line`, at most once in the same sense.
    void warnOnce(const std::string& line) const;

    // Whole-file read of a path on disk.
    static std::optional<std::string> readFile(const std::string& path);

private:
    std::vector<std::string> paths_;
    mutable std::set<std::string> reported_;  // causes already named for these search paths
};

}  // namespace eng
