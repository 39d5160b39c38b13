// An ending row read as a goal for the automatic player, with the earlier rows kept out: the
// table is walked in order and the first row that holds wins, so a plan that meets its own row
// but also a broader one before it never sees its ending.
// Depends on AutoplayGoal.h, GameManager (endingRows) and Player.
#include "AutoplayGoal.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "GameManager.h"
#include "Player.h"
#include "eng/PropertyList.h"

namespace desktop {

namespace {

const char* const kPersons[] = {"boy1Feel", "boy2Feel", "boy3Feel", "girl1Feel", "girl2Feel", "girl3Feel"};

// One condition of a row: an attribute or relationship bound, a subject's periods, or an event.
struct Condition {
    enum Kind { Value, Periods, Event } kind;
    std::string key;  // attribute, relationship or item key
    double bound;     // Value: the bound; Periods: the least count; Event: the event number
    bool upper;       // Value: at most the bound; Event: must not have been seen
};

std::vector<Condition> conditionsOf(const eng::Dictionary& row) {
    std::vector<Condition> out;
    for (const std::string& a : Player::endingAttributeKeys()) {
        std::string cell = row.get(a).asString();
        if (cell.empty()) continue;
        int v = std::atoi(cell.c_str());
        out.push_back({Condition::Value, a, static_cast<double>(v < 0 ? -v : v), v < 0});
    }
    int person = row.get("others_num").asInt();
    if (!row.get("others_num").asString().empty() && person >= 4 && person <= 9)
        out.push_back({Condition::Value, kPersons[person - 4], static_cast<double>(row.get("opinion").asInt()), false});
    std::string item = AutoplayGoal::subjectItem(row.get("class").asInt());
    if (!row.get("class").asString().empty() && !item.empty())
        out.push_back({Condition::Periods, item, static_cast<double>(row.get("num").asInt()), false});
    int event = row.get("event").asInt();
    if (event != 0) out.push_back({Condition::Event, "", static_cast<double>(event < 0 ? -event : event), event < 0});
    return out;
}

double valueOf(const Player& player, const std::string& key) {
    const eng::Value& v = key.find("Feel") != std::string::npos ? player.opinionDict.get(key) : player.dataDict.get(key);
    return std::atof(v.asString().c_str());
}

// Events the player's own choices bring about (a contest won, a deal taken, a fight fought, a
// door opened): the cheapest conditions to keep from holding.
bool chosenEvent(int event) {
    static const std::set<int> chosen = {61903, 61904, 61905, 61609, 61703, 16031, 2013, 2020, 1505};
    return chosen.count(event) > 0;
}

// What a period of the item at its first level raises or lowers (signs of its reward row).
std::map<std::string, double> itemGains(const GameManager& manager, const std::string& key) {
    static const eng::Dictionary classes = eng::PropertyList::readDictionary("Class.plist");
    std::map<std::string, double> gains;
    const eng::Value& row = manager.rewardTable.get(classes.get(key).asString());
    if (!row.isDictionary()) return gains;
    for (const auto& [column, value] : row.asDictionary()) {
        if (column == "rewardID" || column == "name" || column == "goldChange" || column == "tired") continue;
        double v = std::atof(value.asString().c_str());
        if (v != 0) gains[column] = v;
    }
    return gains;
}

// The most a period of any lesson or job raises the attribute by, at the first level.
double bestGain(const GameManager& manager, const std::string& attribute) {
    static const char* const items[] = {"1",  "5",  "9",  "13", "17", "21", "25", "29", "30", "32",
                                        "34", "36", "38", "40", "42", "44", "46"};
    double best = 0;
    for (const char* item : items) {
        std::map<std::string, double> gains = itemGains(manager, item);
        auto it = gains.find(attribute);
        if (it != gains.end()) best = std::max(best, it->second);
    }
    return best;
}

}  // namespace

std::string AutoplayGoal::subjectItem(int subject) {
    static const char* const items[] = {"1",  "5",  "9",  "13", "17", "21", "25", "29", "48", "30",
                                        "34", "32", "36", "38", "40", "42", "44", "46", "49", "50"};
    return subject >= 1 && subject <= 20 ? items[subject - 1] : std::string();
}

bool AutoplayGoal::empty() const {
    return ownConditions == 0;
}

AutoplayGoal AutoplayGoal::forEnding(const GameManager& manager, const Player& player, int endID) {
    AutoplayGoal goal;
    size_t target = manager.endingRows.size();
    for (size_t i = 0; i < manager.endingRows.size(); ++i)
        if (manager.endingRows[i].get("endID").asInt() == endID) target = i;
    if (target == manager.endingRows.size()) return goal;

    for (const Condition& c : conditionsOf(manager.endingRows[target])) {
        ++goal.ownConditions;
        if (c.kind == Condition::Value) (c.upper ? goal.atMost : goal.atLeast)[c.key] = c.bound;
        if (c.kind == Condition::Periods) goal.periodsAtLeast[c.key] = static_cast<int>(c.bound);
        if (c.kind == Condition::Event) (c.upper ? goal.avoided : goal.wanted).insert(static_cast<int>(c.bound));
    }
    // A contest is won when both its attributes are above 600.
    static const std::map<int, std::pair<const char*, const char*>> contests = {
        {61903, {"glamour", "temperament"}}, {61904, {"physical_power", "force"}}, {61905, {"brains", "magic"}}};
    for (const auto& [event, attributes] : contests) {
        if (!goal.wanted.count(event)) continue;
        for (const char* a : {attributes.first, attributes.second}) {
            goal.atLeast[a] = std::max(goal.atLeast[a], 640.0);
            goal.byLastFestival.insert(a);
        }
    }
    // Skid Row offers its deal only to a girl of some charm and grace (both 100).
    if (goal.wanted.count(61609))
        for (const char* a : {"glamour", "temperament"}) goal.atLeast[a] = std::max(goal.atLeast[a], 110.0);
    const AutoplayGoal own = goal;

    for (size_t i = 0; i < target; ++i) {
        // The condition of the earlier row that is farthest from holding and that the target
        // leaves free; a row that the target itself already excludes needs nothing.
        bool excluded = false, found = false;
        double bestSlack = -1e9;
        Condition best{};
        for (const Condition& c : conditionsOf(manager.endingRows[i])) {
            double slack = -1e9;
            if (c.kind == Condition::Value && !c.upper) {
                auto mostIt = own.atMost.find(c.key);
                if (mostIt != own.atMost.end() && mostIt->second < c.bound) excluded = true;
                auto leastIt = own.atLeast.find(c.key);
                if (leastIt != own.atLeast.end() && leastIt->second >= c.bound) continue;
                double floor = std::max(valueOf(player, c.key), leastIt != own.atLeast.end() ? leastIt->second : 0.0);
                slack = (c.bound - floor) / std::max(c.bound, 1.0);
                // A relationship moves only by events, but the answers in them are the plan's: a
                // friendship still short of the bound is kept there rather than hoping that a story
                // event never comes.
                if (c.key.find("Feel") != std::string::npos) slack = slack > 0 ? 0.45 + 0.5 * slack : slack * 0.8;
            } else if (c.kind == Condition::Value) {
                auto leastIt = own.atLeast.find(c.key);
                if (leastIt != own.atLeast.end() && leastIt->second > c.bound) excluded = true;
                auto mostIt = own.atMost.find(c.key);
                if (mostIt != own.atMost.end() && mostIt->second <= c.bound) continue;
                slack = (valueOf(player, c.key) - c.bound) / std::max(c.bound, 50.0);
            } else if (c.kind == Condition::Periods) {
                auto it = own.periodsAtLeast.find(c.key);
                if (it != own.periodsAtLeast.end() && it->second >= c.bound) continue;
                int done = player.periodsOf(c.key);
                slack = done >= c.bound ? -1e6 : (c.bound - done) / c.bound + 1.0;  // fully in the plan's hands
                // ... unless the subject is what the target itself needs it for.
                for (const auto& [attribute, amount] : itemGains(manager, c.key))
                    if (amount > 0 && own.atLeast.count(attribute) && amount >= 0.6 * bestGain(manager, attribute)) slack -= 1.5;
            } else if (!c.upper) {
                int e = static_cast<int>(c.bound);
                if (own.avoided.count(e)) excluded = true;
                if (own.wanted.count(e)) continue;
                slack = player.hasSeenEvent(e) ? -1e6 : chosenEvent(e) ? 2.0 : 0.4;
            } else {
                int e = static_cast<int>(c.bound);
                if (own.wanted.count(e) || player.hasSeenEvent(e)) excluded = true;
                if (own.avoided.count(e)) continue;
                slack = -0.5;  // hard to bring about on purpose
            }
            if (slack > bestSlack) bestSlack = slack, best = c, found = true;
        }
        if (excluded || !found) continue;
        if (best.kind == Condition::Value && !best.upper) {
            auto it = goal.atMost.find(best.key);
            double cap = best.bound - 1;
            goal.atMost[best.key] = it == goal.atMost.end() ? cap : std::min(it->second, cap);
        } else if (best.kind == Condition::Value) {
            goal.atLeast[best.key] = std::max(goal.atLeast[best.key], best.bound + 1);
        } else if (best.kind == Condition::Periods) {
            auto it = goal.periodsAtMost.find(best.key);
            int cap = static_cast<int>(best.bound) - 1;
            goal.periodsAtMost[best.key] = it == goal.periodsAtMost.end() ? cap : std::min(it->second, cap);
        } else if (!best.upper) {
            goal.avoided.insert(static_cast<int>(best.bound));
        } else {
            goal.wanted.insert(static_cast<int>(best.bound));
        }
    }
    return goal;
}

double AutoplayGoal::worth(const std::map<std::string, double>& change, const Player& player,
                           const std::map<std::string, double>& rates, int periodsLeft) const {
    double total = 0;
    for (const auto& [key, amount] : change) {
        if (amount == 0) continue;
        // A relationship point is as hard to come by as a period of a lesson.
        const double scale = key.find("Feel") != std::string::npos ? 12.0 : 1.0;
        const double have = valueOf(player, key);
        auto least = atLeast.find(key);
        if (least != atLeast.end()) {
            double aim = least->second * 1.06 + (scale > 1 ? 1 : 10);
            auto rate = rates.find(key);
            if (have < aim && rate != rates.end() && rate->second > 0.5 && periodsLeft > 0 && scale == 1) {
                // The last festival is in March of the last year, nine months before the end.
                int left = byLastFestival.count(key) ? std::max(1, periodsLeft - 27) : periodsLeft;
                double pressure = (aim - have) / (rate->second * left);
                total += amount * (8.0 / rate->second) * std::min(3.0, 0.3 + 3 * pressure);
            } else if (have < aim) {
                total += amount * scale * std::min(2.0, 0.3 + (aim - have) / std::max(aim, 1.0));
            }
        }
        auto most = atMost.find(key);
        if (most != atMost.end()) {
            double margin = scale > 1 ? 2 : std::max(25.0, most->second * 0.15);
            bool near = have + margin > most->second;
            if (amount > 0) total -= amount * scale * (near ? 4.0 : 0.3);
            if (amount < 0 && near) total -= amount * scale;
        }
    }
    return total;
}

}  // namespace desktop
