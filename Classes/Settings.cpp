// Settings: defaults < asset-folder "settings.json" < environment.
#include "Settings.h"

#include <cstdlib>
#include <optional>

#include "JsonText.h"
#include "eng/Assets.h"
#include "eng/Log.h"

// Serves three texts from one shared object; each getter first compares the asset search paths
// with those of the last load and reloads when they differ. A reload writes the defaults, lets the
// JSON file replace single entries, then the environment, so the later source wins. The getters
// return references into the object, so a later reload changes the text behind them.
Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

const std::string& Settings::csvKey() {
    refreshIfStale();
    return csvKey_;
}

const std::string& Settings::eventKey() {
    refreshIfStale();
    return eventKey_;
}

const std::string& Settings::shareLink() {
    refreshIfStale();
    return shareLink_;
}

void Settings::refreshIfStale() {
    if (!loaded_ || loadedFor_ != eng::Assets::instance().searchPaths()) reload();
}

void Settings::reload() {
    csvKey_ = kDefaultCsvKey;
    eventKey_ = kDefaultEventKey;
    shareLink_ = kDefaultShareLink;
    const eng::Assets& assets = eng::Assets::instance();
    // The paths are noted before the file is looked up, and loaded_ is set whatever the file
    // holds, so a broken file is logged once per load and not at every read.
    loadedFor_ = assets.searchPaths();
    loaded_ = true;
    std::string path = assets.fullPath(kFileName);
    if (!path.empty()) {
        std::optional<std::string> text = eng::Assets::readFile(path);
        if (text)
            applyFile(path, *text);
        else
            eng::logWarningf("%s: cannot be read, using the built-in settings", path.c_str());
    }
    applyEnvironment();
}

void Settings::applyFile(const std::string& path, const std::string& text) {
    Json::Value root;
    // Returning here leaves the defaults that reload() wrote; the environment is still applied
    // afterwards.
    if (!JsonText::read(text, root) || !root.isObject()) {
        eng::logWarningf("%s: not a JSON object, using the built-in settings", path.c_str());
        return;
    }
    struct Entry {
        const char* key;
        std::string* target;
    };
    const Entry entries[] = {{"csvKey", &csvKey_}, {"eventKey", &eventKey_}, {"shareLink", &shareLink_}};
    for (const Entry& entry : entries) {
        // An absent key keeps its default silently, while a present one of the wrong kind, such as
        // a number, keeps it with a warning.
        if (!root.isMember(entry.key)) continue;
        const Json::Value& value = root[entry.key];
        if (value.isString() && !value.asString().empty())
            *entry.target = value.asString();
        else
            eng::logWarningf("%s: \"%s\" is not a non-empty text, ignored", path.c_str(), entry.key);
    }
}

void Settings::applyEnvironment() {
    struct Entry {
        const char* name;
        std::string* target;
    };
    const Entry entries[] = {{"HEARTH_CSV_KEY", &csvKey_},
                             {"HEARTH_EVENT_KEY", &eventKey_},
                             {"HEARTH_SHARE_LINK", &shareLink_}};
    for (const Entry& entry : entries) {
        const char* value = std::getenv(entry.name);
        if (value && *value) *entry.target = value;
    }
}
