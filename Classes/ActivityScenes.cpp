// The choice of a later period's opening scene by age group, level and turn (see ActivityScenes.h).
#include "ActivityScenes.h"

#include <cstdio>
#include <cstdlib>

bool ActivityScenes::readPoolName(const std::string& name, int& ageGroup, int& fromLevel) {
    int age = 0, level = 1, used = 0;
    if (std::sscanf(name.c_str(), "age %d%n", &age, &used) != 1) return false;
    const std::string rest = name.substr(static_cast<size_t>(used));
    if (!rest.empty()) {
        int more = 0;
        if (std::sscanf(rest.c_str(), " from level %d%n", &level, &more) != 1 || rest.size() != static_cast<size_t>(more))
            return false;
    }
    if (age < 1 || age > 3 || level < 1 || level > 4) return false;
    ageGroup = age;
    fromLevel = level;
    return true;
}

std::vector<int> ActivityScenes::candidates(const eng::Dictionary& table, const std::string& itemKey, int ageGroup,
                                            int level) {
    std::vector<int> ids;
    const eng::Value* pools = table.find(itemKey);
    if (!pools || !pools->isDictionary()) return ids;
    for (const auto& [name, scenes] : pools->asDictionary()) {
        int age = 0, fromLevel = 1;
        if (!readPoolName(name, age, fromLevel) || age != ageGroup || fromLevel > level) continue;
        for (const std::string& text : scenes.asStrings()) {
            const long id = std::strtol(text.c_str(), nullptr, 10);
            if (id > 0) ids.push_back(static_cast<int>(id));
        }
    }
    return ids;
}

int ActivityScenes::choose(const eng::Dictionary& table, const std::string& itemKey, int ageGroup, int level,
                           int periodsDone, int lastEvent) {
    const std::vector<int> ids = candidates(table, itemKey, ageGroup, level);
    if (ids.empty()) return 0;
    const size_t count = ids.size();
    size_t turn = static_cast<size_t>(periodsDone < 0 ? 0 : periodsDone) % count;
    // A pool that grows with her level or a new age group can bring the turn back to the scene
    // just played; the next one in line is played instead.
    if (ids[turn] == lastEvent && count > 1) turn = (turn + 1) % count;
    return ids[turn];
}
