// GameManager's task rules: which of the forty tasks the game itself marks as achieved, and
// whether any achieved task still waits for its gold. The screens mark tasks 1, 2, 4, 5, 9 and 10.
// Depends on Player (eventArray, dataDict, classDic, clothesArray, imageDict, _TaskDic).
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GameManager.h"
#include "KivUtils.h"

namespace {

using Condition = std::function<bool(const Player&)>;

// One seen event out of the list is enough: task 13 is met by 1811 or 61701, and 61701 alone meets
// task 14 as well. The list is captured by value because the condition outlives this call in the
// static table.
Condition seenAny(std::vector<int> events) {
    return [events](const Player& p) {
        return std::any_of(events.begin(), events.end(), [&](int id) { return p.hasSeenEvent(id); });
    };
}

// Only the pointer to the key is kept, so it must outlive the condition, as a string literal does.
// The bound is inclusive: brains at 100 meets task 6, at 99 not.
Condition attributeAtLeast(const char* key, int least) {
    return [key, least](const Player& p) { return p.dataDict.get(key).asInt64() >= least; };
}

// Looks at the gold held when the check runs, not at what was ever earned.
Condition goldAtLeast(int least) {
    return [least](const Player& p) { return p.gold >= least; };
}

// The periods done are the second element of the item's [level, periods] entry.
Condition periodsAtLeast(const char* item, int least) {
    return [item, least](const Player& p) {
        const eng::Value::Array& entry = p.classDic.get(item).asArray();
        // The size is tested first, so an entry with fewer than two elements fails the condition
        // instead of being read past its end. With [1, 3] under "32", task 11 is met.
        return entry.size() >= 2 && entry[1].asInt64() >= least;
    };
}

// Counts entries without comparing them, so a duplicate would count twice.
Condition clothesAtLeast(size_t least) {
    return [least](const Player& p) { return p.clothesArray.size() >= least; };
}

Condition holidayPicturesAtLeast(size_t least) {
    return [least](const Player& p) { return p.imageDict.get("holiday").asArray().size() >= least; };
}

// Names are compared whole, so "41" does not match "141"; a hit in one of the three lists is
// enough.
Condition albumHolds(const char* picture) {
    return [picture](const Player& p) {
        for (const char* list : {"event", "holiday", "end"}) {
            std::vector<std::string> pictures = p.imageDict.get(list).asStrings();
            if (std::find(pictures.begin(), pictures.end(), picture) != pictures.end()) return true;
        }
        return false;
    };
}

// Built on the first call and shared afterwards. A task number without an entry here is never
// marked by checkTaskComplicated.
const std::map<int, Condition>& taskConditions() {
    static const std::map<int, Condition> conditions = {
        {3, seenAny({1701})},
        {6, attributeAtLeast("brains", 100)},
        {7, seenAny({5701})},
        {8, seenAny({2004})},
        {11, periodsAtLeast("32", 3)},
        {12, seenAny({61605})},
        {13, seenAny({1811, 61701})},
        {14, seenAny({61701})},
        {15, seenAny({62302, 61401})},
        {16, seenAny({61401})},
        {17, attributeAtLeast("feel", 200)},
        {18, seenAny({1605})},
        {19, seenAny({1807, 4204})},
        {20, seenAny({4204})},
        {21, seenAny({1911, 1906})},
        {22, seenAny({1906})},
        {23, goldAtLeast(50000)},
        {24, seenAny({2013})},
        {25, seenAny({4504, 2009})},
        {26, seenAny({2009})},
        {27, goldAtLeast(100000)},
        {28, clothesAtLeast(12)},
        {29, periodsAtLeast("34", 12)},
        {30, holidayPicturesAtLeast(6)},
        {31, clothesAtLeast(36)},
        {32, albumHolds("41")},
        {33, clothesAtLeast(60)},
        {34, seenAny({1411})},
        {35, attributeAtLeast("thoughtfulness", 400)},
        {36, holidayPicturesAtLeast(12)},
        {37, attributeAtLeast("temperament", 600)},
        {38, seenAny({1505})},
        {39, holidayPicturesAtLeast(24)},
        {40, seenAny({2007})},
    };
    return conditions;
}

}  // namespace

// Moves a task only from "0" to "1" and never back, so gold spent later does not undo task 23, and
// repeated calls leave other states alone.
void GameManager::checkTaskComplicated() {
    if (!player) return;
    const std::map<int, Condition>& conditions = taskConditions();
    for (auto& [number, state] : player->_TaskDic) {
        if (state.asString() != "0") continue;
        // Only plain decimal numbers name a task; anything else has no condition.
        auto it = conditions.find(KivUtils::intOf(number));
        // Turning the number back into text rejects keys that merely parse to a task: "03" read as
        // 3 gives "3", which differs.
        if (it == conditions.end() || std::to_string(it->first) != number) continue;
        if (it->second(*player)) state = eng::Value("1");
    }
}

// Reads only the stored states, so a condition newly met counts once checkTaskComplicated has run.
// An empty task table gives false.
bool GameManager::isTaskArchieved() {
    if (!player) return false;
    return std::any_of(player->_TaskDic.begin(), player->_TaskDic.end(),
                       [](const eng::Dictionary::Entry& entry) { return entry.second.asString() == "1"; });
}
