// Where the game's data is read from: an explicit --assets folder alone, else the share folder
// beside an installed program, the build's output and the configured share folder in that order. A choice that lacks the game's data is refused
// with the folder and the files it lacks, so a modder's missing table is never hidden.
#pragma once

#include <string>
#include <vector>

namespace desktop {

struct AssetFolderChoice {
    std::vector<std::string> folders;  // the search folders, in order
    std::string error;                 // empty when the folders hold the game's data
    bool ok() const { return error.empty(); }
};

// The files without which no game can be played: the tables, the trigger database, the schedule.
const std::vector<std::string>& requiredGameData();

// `explicitFolder` empty: the `defaults` that exist, in order. Otherwise that folder alone.
AssetFolderChoice chooseAssetFolders(const std::string& explicitFolder, const std::vector<std::string>& defaults);

// The data folder of an installed program, `relative` to the folder its file is in (for
// <prefix>/bin/hearth, "../share/hearth/assets"), wherever the prefix was put at install time;
// empty when the program's own path cannot be read.
std::string folderBesideProgram(const std::string& relative);

}  // namespace desktop
