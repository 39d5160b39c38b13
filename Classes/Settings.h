// The game's few built-in settings: the two cipher keys and the share link.
// Defaults, overridden by "settings.json" in the asset folder, overridden by the environment.
// Depends on eng::Assets (to find the file), eng::Log and JsonCpp.
#pragma once

#include <string>
#include <vector>

class Settings {
public:
    static constexpr const char* kDefaultCsvKey = "Qw3tRz8KpLm2Xv5B";
    static constexpr const char* kDefaultEventKey = "4e19f7a0c2d85b36e1a9074fd2c6b85e";
    static constexpr const char* kDefaultShareLink = "https://www.example.com/hearth";
    static constexpr const char* kFileName = "settings.json";

    static Settings& instance();

    // Each read first re-reads the settings when the asset search paths have changed since the
    // last read, so the file of the folder in use is the one that counts.
    const std::string& csvKey();      // RC4 key of the tables and scripts
    const std::string& eventKey();    // RC4 key of the trigger conditions
    const std::string& shareLink();   // link handed to the host's share call

    // Defaults, then the file, then HEARTH_CSV_KEY / HEARTH_EVENT_KEY / HEARTH_SHARE_LINK.
    // Empty or ill-typed values are ignored (an empty cipher key would decode nothing).
    void reload();

private:
    Settings() = default;
    void refreshIfStale();
    void applyFile(const std::string& path, const std::string& text);
    void applyEnvironment();

    bool loaded_ = false;
    std::vector<std::string> loadedFor_;  // asset search paths at the last read
    std::string csvKey_;
    std::string eventKey_;
    std::string shareLink_;
};
