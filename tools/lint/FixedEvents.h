// The event IDs that the game's screens start by number (not through a trigger), each with a
// short note of who starts it. Ending events come from the ending table and are added by the caller.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lint {

class FixedEvents {
public:
    // (event ID, who starts it), in ascending order of the groups below.
    static const std::vector<std::pair<int, std::string>>& all();
    // The events that the national day's "celebrations" trigger may choose.
    static const std::vector<int>& celebrationEvents();
    // The holiday events of a vacation: the only scripts whose pictures belong in the album's
    // holiday list (which tasks count).
    static bool isHolidayEvent(int id);
};

}  // namespace lint
