// Choosing and checking the asset folders of a run.
#include "AssetFolders.h"

#include <filesystem>
#include <system_error>

namespace desktop {

namespace {

// The error_code overload keeps a failed lookup from throwing, so a missing or unreadable path
// simply counts as no folder.
bool isFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

bool isFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// An empty list gives an empty text; the comma goes in only once something has been written, so
// two names become "a, b".
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The required files that no folder of the list holds.
std::vector<std::string> lacking(const std::vector<std::string>& folders) {
    std::vector<std::string> missing;
    for (const std::string& name : requiredGameData()) {
        bool found = false;
        // Once found is true the || skips further disk lookups. One folder holding the file is
        // enough, so the data may be spread over several folders.
        for (const std::string& folder : folders) found = found || isFile(folder + "/" + name);
        if (!found) missing.push_back(name);
    }
    return missing;
}

}  // namespace

const std::vector<std::string>& requiredGameData() {
    // Built once on the first call, so the returned reference stays valid for later callers. The
    // order here is also the order in which error messages list missing files.
    static const std::vector<std::string> names = {"csv/reward.csv", "csv/task.csv", "csv/EndEvent.csv",
                                                   "database.sqlite", "Class.plist"};
    return names;
}

AssetFolderChoice chooseAssetFolders(const std::string& explicitFolder, const std::vector<std::string>& defaults) {
    AssetFolderChoice choice;
    if (!explicitFolder.empty()) {
        if (!isFolder(explicitFolder)) {
            choice.error = "the assets folder \"" + explicitFolder + "\" does not exist";
            return choice;
        }
        // Set before the check, so a refused choice still carries its folder: test ok(), not
        // whether folders is empty.
        choice.folders = {explicitFolder};
        std::vector<std::string> missing = lacking(choice.folders);
        // With five required files, five missing reads as a wrong folder, while one to four
        // missing reads as an incomplete one and names just those.
        if (missing.size() == requiredGameData().size()) {
            choice.error = "the assets folder \"" + explicitFolder + "\" holds no game data (no " + joined(missing) + ")";
        } else if (!missing.empty()) {
            choice.error = "the assets folder \"" + explicitFolder + "\" lacks " + joined(missing) +
                           " (a folder given with --assets is used alone)";
        }
        return choice;
    }
    for (const std::string& candidate : defaults)
        if (isFolder(candidate)) choice.folders.push_back(candidate);
    if (choice.folders.empty()) {
        // Without data every screen would be empty and every file "cannot open": stop here instead.
        choice.error = "no game data folder found; tried " + joined(defaults) + " (give one with --assets DIR)";
        return choice;
    }
    std::vector<std::string> missing = lacking(choice.folders);
    if (!missing.empty())
        choice.error = "the game data folders " + joined(choice.folders) + " lack " + joined(missing) +
                       " (give a whole one with --assets DIR)";
    return choice;
}

// For /opt/h/bin/hearth and "../share/hearth/assets" this gives /opt/h/share/hearth/assets. The
// path is tidied as text only, so the folder may not exist; chooseAssetFolders drops such a
// default, and an empty one too.
std::string folderBesideProgram(const std::string& relative) {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || program.empty()) return "";
    return (program.parent_path() / relative).lexically_normal().string();
}

}  // namespace desktop
