// Resolving the data folder from the override, the environment and the user's home folder.
// Depends on getenv and, when HOME is unset, the password database.
#include "eng/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace eng {
namespace {

std::string& overrideSlot() {
    static std::string path;
    return path;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string homeFolder() {
    std::string home = environment("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

std::string joined(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace

void DataDirectory::setOverride(const std::string& path) { overrideSlot() = path; }

const std::string& DataDirectory::overridePath() { return overrideSlot(); }

std::string DataDirectory::path() {
    if (!overrideSlot().empty()) return overrideSlot();
    std::string fromEnvironment = environment(kEnvironmentVariable);
    if (!fromEnvironment.empty()) return fromEnvironment;
#ifdef __APPLE__
    return joined(homeFolder(), "Library/Application Support/hearth");
#else
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    std::string xdg = environment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return joined(xdg, "hearth");
    return joined(homeFolder(), ".local/share/hearth");
#endif
}

std::string DataDirectory::storePath() { return joined(path(), kStoreFileName); }

}  // namespace eng
