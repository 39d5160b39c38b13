// FixedEvents: the numbers as the screens use them; ranges are written as first and last.
#include "FixedEvents.h"

namespace lint {

namespace {

// Both ends are included, so 116 to 117 adds two pairs with the same note, a single event is
// written with first equal to last, and a first above last adds nothing.
void addRange(std::vector<std::pair<int, std::string>>& out, int first, int last, const std::string& who) {
    for (int id = first; id <= last; ++id) out.emplace_back(id, who);
}

// The list keeps the order of these calls, and the IDs jump up and down between groups (77006
// comes before 116), so a search that needs sorted IDs must sort them first. The holiday loop
// gives 3101 to 3104 for K 1 up to 3801 to 3804 for K 8; isHolidayEvent must accept the same 32
// IDs.
std::vector<std::pair<int, std::string>> build() {
    std::vector<std::pair<int, std::string>> e;
    addRange(e, 101, 101, "new game, after the prologue");
    addRange(e, 102, 102, "end of the new-game setup");
    addRange(e, 114, 114, "new year");
    addRange(e, 77003, 77006, "new year");
    addRange(e, 116, 117, "birthday at 14 and 16");
    addRange(e, 2012, 2012, "birthday");
    // These IDs do not follow one another, so each is added as a range of one.
    for (int id : {4103, 4203, 4303, 4403, 4504, 4604, 4704, 62301}) addRange(e, id, id, "period short of money");
    addRange(e, 62302, 62302, "end of a period short of money");
    addRange(e, 2020, 2020, "vacation");
    // Holidays "3K0S" (season S 1 to 4): 2046 and 2047 draw from K 1 to 4, later years use K 4 to 8.
    for (int k = 1; k <= 8; ++k) addRange(e, 3001 + k * 100, 3004 + k * 100, "holiday of a vacation");
    addRange(e, 6101, 6105, "talk at home");
    addRange(e, 76111, 76115, "talk at home");
    addRange(e, 76121, 76124, "talk at home");
    addRange(e, 76131, 76135, "talk at home");
    addRange(e, 6201, 6210, "talk at home");
    addRange(e, 6301, 6306, "talk at home");
    addRange(e, 104, 112, "talk at home");
    addRange(e, 2021, 2021, "illness at home");
    addRange(e, 2022, 2024, "hospital");
    addRange(e, 2014, 2015, "store visit during an event");
    addRange(e, 2016, 2016, "town map, outing over");
    addRange(e, 8404, 8405, "town map");
    addRange(e, 61101, 61142, "Inner City and the castle audiences");
    addRange(e, 61201, 61206, "Public Square");
    addRange(e, 61301, 61308, "Church");
    addRange(e, 61401, 61401, "Forest Park");
    addRange(e, 61501, 61504, "Business Street");
    addRange(e, 61601, 61611, "Skid Row");
    addRange(e, 62401, 62406, "Skid Row");
    addRange(e, 61701, 61729, "Enchanted Alley and divination");
    addRange(e, 2013, 2013, "Enchanted Alley, the mystical store");
    addRange(e, 20131, 20135, "Enchanted Alley and the mystical store");
    addRange(e, 16031, 16032, "the fight");
    addRange(e, 62101, 62113, "the deeper forest's places");
    addRange(e, 61801, 61803, "national day");
    addRange(e, 61901, 61901, "spring festival");
    addRange(e, 61903, 61909, "spring festival results");
    addRange(e, 2025, 2025, "contest introduction");
    for (int id : {1712, 1713, 1721, 1811, 1812, 1813, 1910, 1911, 1912}) addRange(e, id, id, "contest follow-up");
    addRange(e, 935, 935, "ending when no row of the ending table holds");
    return e;
}

}  // namespace

bool FixedEvents::isHolidayEvent(int id) {
    // Splits the ID into its "3K0S" parts: 3204 gives 32 - 30 = kind 2 and season 4, a holiday;
    // 3105 gives season 5 and 3901 gives kind 9, which are not.
    const int kind = id / 100 - 30, season = id % 100;
    return id >= 3000 && id < 4000 && kind >= 1 && kind <= 8 && season >= 1 && season <= 4;
}

const std::vector<std::pair<int, std::string>>& FixedEvents::all() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const std::vector<std::pair<int, std::string>> events = build();
    return events;
}

// None of these IDs is in all(), so a caller that wants every started event has to take both
// lists.
const std::vector<int>& FixedEvents::celebrationEvents() {
    static const std::vector<int> ids = {1402, 1411, 1711, 1718, 1815};
    return ids;
}

}  // namespace lint
