// Asset lookup: names are resolved against an ordered list of search folders.
// A missing file is never fatal: an empty path or empty contents, and the caller logs.
#pragma once

#include <optional>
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

    // Whole-file read of a path on disk.
    static std::optional<std::string> readFile(const std::string& path);

private:
    std::vector<std::string> paths_;
};

}  // namespace eng
