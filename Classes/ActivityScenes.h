// The opening scene of a later period of a lesson, job or rest: chosen from "ActivityScenes.plist"
// by her age group and the item's level, turn by turn, so a long game does not replay one scene.
// Depends on the engine's dictionaries only; ExecuteLayer reads the table and keeps the last choice.
#pragma once

#include <string>
#include <vector>

#include "eng/Dictionary.h"

class ActivityScenes {
public:
    // The file the table is read from; item key -> {"age G" or "age G from level L" -> [event IDs]}.
    static constexpr const char* kTableName = "ActivityScenes.plist";
    // The scenes that close a period, by the same pools and turns; an item without a pool for her
    // age closes with its "EndEvent" scene.
    static constexpr const char* kClosingTableName = "ClosingScenes.plist";
    // The outing's prompts and strolls, by the same pools and turns: key "map" is the town map's
    // prompt before a later visit ("map first" before the first, "map over" after the last), "forest"
    // the walk in Forest Park, "castle" the castle gate, "crows" the gang on the Skid Row steps.
    static constexpr const char* kOutingTableName = "OutingScenes.plist";
    static constexpr const char* kOutingKeys[] = {"map first", "map", "map over", "forest", "castle", "crows"};

    // A pool's name read as its age group and lowest level; false for any other name.
    static bool readPoolName(const std::string& name, int& ageGroup, int& fromLevel);

    // The scenes of `itemKey` open to her at that age group and level: the pools of her age group
    // whose lowest level she has reached, in file order. Empty when the table has none.
    static std::vector<int> candidates(const eng::Dictionary& table, const std::string& itemKey, int ageGroup,
                                       int level);

    // The scene of a period whose periods-done count (before this one) is `periodsDone`: the
    // candidates taken in turn, and the next one when that would replay `lastEvent`. 0 when the
    // table has no scene for her, so the caller falls back on "DailyEvent".
    static int choose(const eng::Dictionary& table, const std::string& itemKey, int ageGroup, int level,
                      int periodsDone, int lastEvent);
};
