// Where the player's data lives: the folder of the key-value store and its file name.
// The command line's --data-dir beats the HEARTH_DATA_DIR environment variable, which beats
// the platform's per-user data folder. Depends only on the C++ library and the environment.
#pragma once

#include <string>

namespace eng {

class DataDirectory {
public:
    static constexpr const char* kStoreFileName = "hearth.sqlite";
    static constexpr const char* kEnvironmentVariable = "HEARTH_DATA_DIR";

    // Set from --data-dir; an empty path removes the override.
    static void setOverride(const std::string& path);
    static const std::string& overridePath();

    // The data folder (not created here; the store creates it when it opens):
    // the override, else $HEARTH_DATA_DIR, else $XDG_DATA_HOME/hearth, else ~/.local/share/hearth.
    static std::string path();
    // The store file inside path().
    static std::string storePath();
};

}  // namespace eng
