// Assets: search-path lookup and whole-file reads.
#include "eng/Assets.h"

#include "eng/Log.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace eng {
namespace {
// Resolves asset names to paths by trying the search folders in order, and loads whole files as
// raw bytes. A name that resolves to no regular file and a file that cannot be opened both reach
// the caller of read as nullopt.
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

Assets& Assets::instance() {
    static Assets assets;
    return assets;
}

void Assets::setSearchPaths(std::vector<std::string> folders) {
    paths_ = std::move(folders);
    reported_.clear();  // another folder, other faults
}

void Assets::addSearchPath(const std::string& folder) {
    paths_.push_back(folder);
    reported_.clear();
}

void Assets::warnOnce(const std::string& line) const {
    if (firstReport(line)) logWarning(line);
}

std::string Assets::fullPath(const std::string& name) const {
    if (name.empty()) return {};
    if (name[0] == '/') return isRegularFile(name) ? name : std::string();
    for (const auto& folder : paths_) {
        // For "a.png", the folders "art" and "art/" both give "art/a.png"; an empty folder leaves
        // the name relative to the working directory.
        std::string candidate = folder.empty() ? name : (folder.back() == '/' ? folder + name : folder + "/" + name);
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

std::optional<std::string> Assets::read(const std::string& name) const {
    std::string path = fullPath(name);
    if (path.empty()) return std::nullopt;
    return readFile(path);
}

std::optional<std::string> Assets::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file sets failbit on out, not badbit on in, so it yields an empty string.
    if (in.bad()) return std::nullopt;
    return out.str();
}

}  // namespace eng
