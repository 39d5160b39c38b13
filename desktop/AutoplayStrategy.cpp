// The automatic player's choices. Plans follow the strategy's favourite lessons and jobs, rest
// when she is tired, and keep enough gold to pay for the lessons; "ending:N" plans toward the
// conditions of row N of the ending table.
// Depends on AutoplayStrategy.h, GameManager, Player and eng/PropertyList.h.
#include "AutoplayStrategy.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "GameManager.h"
#include "Player.h"
#include "eng/PropertyList.h"

namespace desktop {

namespace {

// Each key is the item's first-level entry in the class list, and rowOfItem adds the level to it,
// so these strings must stay plain numbers. Rest "48", outing "49" and holiday "50" are left out
// on purpose: openItems over these lists then yields only work and study, and the planners add the
// other three themselves.
const std::vector<std::string> kLessons = {"1", "5", "9", "13", "17", "21", "25"};
const std::vector<std::string> kJobs = {"29", "30", "32", "34", "36", "38", "40", "42", "44", "46"};


// The middle of a reward field: "3|7" gives 4.5 (drawn as 3 .. 6), "5" gives 5.
double fieldMiddle(const std::string& field) {
    if (field.empty()) return 0;
    size_t bar = field.find('|');
    if (bar == std::string::npos) return std::atof(field.c_str());
    double lo = std::atof(field.substr(0, bar).c_str()), hi = std::atof(field.substr(bar + 1).c_str());
    // The second bound is never drawn, so the middle is shifted half a step toward the first. This
    // works for losses as well: "-3|-7" gives (-10 + 1) / 2 = -4.5.
    return (lo + hi - (hi > lo ? 1 : -1)) / 2;
}

// The reward row of one period of the item at its level (the planner's and the days' own rule).
const eng::Dictionary* rowOfItem(const GameManager& manager, const Player& player, const std::string& key) {
    static const eng::Dictionary classes = eng::PropertyList::readDictionary("Class.plist");
    int level = std::max(1, player.levelOf(key));
    std::string activity = classes.get(std::to_string(std::atoi(key.c_str()) + level - 1)).asString();
    const eng::Value& row = manager.rewardTable.get(activity);
    return row.isDictionary() ? &row.asDictionary() : nullptr;
}

double gainOf(const GameManager& manager, const Player& player, const std::string& key, const std::string& attribute) {
    const eng::Dictionary* row = rowOfItem(manager, player, key);
    return row ? fieldMiddle(row->get(attribute).asString()) : 0;
}

// The gold of one day of the item (negative for a cost), as the days book it.
int dailyGold(const GameManager& manager, const Player& player, const std::string& key) {
    const eng::Dictionary* row = rowOfItem(manager, player, key);
    return row ? row->get("goldChange").asInt() : 0;
}

}  // namespace

const std::vector<std::string>& AutoplayStrategy::names() {
    static const std::vector<std::string> all = {"balanced", "scholar", "warrior", "mage",   "dancer",
                                                 "artist",   "worker",  "idle",    "random", "tireless",
                                                 "ending:N"};
    return all;
}

std::optional<AutoplayStrategy> AutoplayStrategy::named(const std::string& name, uint32_t seed) {
    if (name.rfind("ending:", 0) == 0) {
        char* end = nullptr;
        long row = std::strtol(name.c_str() + 7, &end, 10);
        // Refuses a bare "ending:" (seven characters), trailing text such as "ending:12x", and
        // rows outside 1 to 999. Whether the ending table has the row is not checked here:
        // forEnding returns an empty goal for an unknown one, and the plan becomes the quiet life
        // at home.
        if (name.size() == 7 || *end != '\0' || row < 1 || row > 999) return std::nullopt;
        AutoplayStrategy s(name, seed);
        // A target above 0 is what sends planMonth to planTowardEnding and lets eventChoice weigh
        // rewards against the goal.
        s.targetEnding_ = static_cast<int>(row);
        return s;
    }
    for (const std::string& known : names()) {
        if (known == name && known != "ending:N") return AutoplayStrategy(name, seed);
    }
    return std::nullopt;
}

std::vector<std::string> AutoplayStrategy::openItems(const Player& player, const std::vector<std::string>& keys) const {
    std::vector<std::string> open;
    for (const std::string& key : keys)
        if (player.levelOf(key) > 0) open.push_back(key);
    return open;
}

// Draws evenly among the open items of `wanted`, and turns to `fallback` only when none of them is
// open. With nothing open at all it answers rest, which also keeps the modulo below from dividing
// by zero.
std::string AutoplayStrategy::favourite(const Player& player, const std::vector<std::string>& wanted,
                                        const std::vector<std::string>& fallback) {
    std::vector<std::string> open = openItems(player, wanted);
    if (open.empty()) open = openItems(player, fallback);
    if (open.empty()) return "48";
    return open[next() % open.size()];
}

std::string AutoplayStrategy::pickLesson(const GameManager& manager, const Player& player) {
    if (name_ == "scholar") return favourite(player, {"1", "25", "13"}, kLessons);
    if (name_ == "warrior") return favourite(player, {"5", "1"}, kLessons);
    if (name_ == "mage") return favourite(player, {"9", "25"}, kLessons);
    if (name_ == "dancer") return favourite(player, {"17", "13"}, kLessons);
    if (name_ == "artist") return favourite(player, {"21", "17"}, kLessons);
    if (name_ == "random") return favourite(player, kLessons, kLessons);
    // Balanced: the lesson that lifts her weakest main attribute the most.
    static const std::vector<std::string> mains = {"brains", "force", "magic", "glamour", "temperament", "morality", "feel"};
    std::string weakest = mains.front();
    for (const std::string& a : mains)
        if (player.dataDict.get(a).asDouble() < player.dataDict.get(weakest).asDouble()) weakest = a;
    std::string best = "1";
    double bestGain = -1;
    for (const std::string& key : openItems(player, kLessons)) {
        double gain = gainOf(manager, player, key, weakest);
        if (gain > bestGain) bestGain = gain, best = key;
    }
    return best;
}

// Named styles draw from their own jobs first. The worker and the balanced plan fall through to
// the comparison by pay.
std::string AutoplayStrategy::pickJob(const GameManager& manager, const Player& player) {
    if (name_ == "scholar") return favourite(player, {"42", "32"}, kJobs);
    if (name_ == "warrior") return favourite(player, {"44", "36", "30"}, kJobs);
    if (name_ == "mage") return favourite(player, {"46", "32"}, kJobs);
    if (name_ == "dancer") return favourite(player, {"40", "38"}, kJobs);
    if (name_ == "artist") return favourite(player, {"38", "34"}, kJobs);
    if (name_ == "random") return favourite(player, kJobs, kJobs);
    // The best-paying open job.
    std::string best = "29";
    // Low enough that even a job with a negative figure beats it; equal pay keeps the earlier job,
    // and "29" stands when no job is open.
    int bestGold = -1000000;
    for (const std::string& key : openItems(player, kJobs)) {
        int g = dailyGold(manager, player, key);
        if (g > bestGold) bestGold = g, best = key;
    }
    return best;
}

std::string AutoplayStrategy::pickRest(const Player& player, bool allowOuting) {
    // Half of her free periods in town, as a girl of her age would spend them.
    if (allowOuting && !player.isIll() && next() % 2 == 0) return "49";
    return "48";
}

// Expected changes of one event reward, with ranges taken at their middle and zeros dropped; an
// unknown id gives an empty map. Gold stays in, unlike in itemChange, but worth() passes over any
// key the goal has no bound for.
std::map<std::string, double> AutoplayStrategy::rewardChange(const GameManager& manager,
                                                              const std::string& rewardID) const {
    std::map<std::string, double> change;
    const eng::Value& row = manager.rewardTable.get(rewardID);
    if (!row.isDictionary()) return change;
    for (const auto& [key, value] : row.asDictionary()) {
        if (key == "rewardID" || key == "name") continue;
        double middle = fieldMiddle(value.asString());
        if (middle != 0) change[key] = middle;
    }
    return change;
}

// Gold is left out because planTowardEnding scores it separately with its own weight; counting it
// here as well would mix two scales. A locked item gives its first-level row.
std::map<std::string, double> AutoplayStrategy::itemChange(const GameManager& manager, const Player& player,
                                                            const std::string& key) const {
    std::map<std::string, double> change;
    const eng::Dictionary* row = rowOfItem(manager, player, key);
    if (!row) return change;
    for (const auto& [k, value] : *row) {
        if (k == "rewardID" || k == "name" || k == "goldChange") continue;
        double middle = fieldMiddle(value.asString());
        if (middle != 0) change[k] = middle;
    }
    return change;
}

// The bounds that keep earlier rows out depend on her current state, so the goal is rebuilt before
// each use in planning and in events. The reference points into goal_ and shows the new goal after
// the next call. The town, forest, contest and festival choices read goal_ as the last refresh
// left it.
const AutoplayGoal& AutoplayStrategy::refreshGoal(const GameManager& manager, const Player& player) {
    goal_ = AutoplayGoal::forEnding(manager, player, targetEnding_);
    return *goal_;
}

std::array<std::string, 3> AutoplayStrategy::planTowardEnding(const GameManager& manager, const Player& player) {
    const AutoplayGoal& goal = refreshGoal(manager, player);
    // The ending of whoever matches nothing else: a quiet life at home, like the idle plan.
    if (goal.empty()) return {"48", "48", next() % 4 == 0 ? "49" : "48"};
    const double tired = player.dataDict.get("tired").asDouble(), stamina = player.dataDict.get("physical_power").asDouble();
    const bool worn = tired > stamina * 0.55 || tired > 60;
    std::vector<std::string> candidates = openItems(player, kLessons);
    for (const std::string& job : openItems(player, kJobs)) candidates.push_back(job);
    // Rest, outings and holidays count as subjects of the table too.
    for (const char* key : {"48", "49", "50"})
        if (goal.periodsAtLeast.count(key)) candidates.push_back(key);
    std::map<std::string, int> planned;
    std::array<std::string, 3> plan = {"48", "48", "48"};
    long gold = player.gold;
    // The town holds the events, relationships and locked lessons of a goal: go out more
    // often when the goal needs any of them.
    const int active = worn ? 2 : 3;
    bool needsTown = !goal.wanted.empty();
    for (const auto& entry : goal.atLeast) needsTown = needsTown || entry.first.find("Feel") != std::string::npos;
    wantedLocked_.clear();
    for (const char* key : {"13", "34", "36", "38", "40", "42", "44", "46"})
        if (player.levelOf(key) == 0 && goal.worth(itemChange(manager, player, key), player) > 3) wantedLocked_.insert(key);
    needsTown = needsTown || !wantedLocked_.empty();
    for (const auto& entry : goal.periodsAtLeast)
        if (player.levelOf(entry.first) == 0 && entry.first != "48" && entry.first != "49" && entry.first != "50")
            wantedLocked_.insert(entry.first);
    needsTown = needsTown || !wantedLocked_.empty();
    const int outingEvery = needsTown ? 2 : 4;
    // The best gain of a period by attribute among what she can take, and the periods left.
    std::map<std::string, double> rates;
    for (const std::string& key : candidates)
        for (const auto& [attribute, amount] : itemChange(manager, player, key))
            rates[attribute] = std::max(rates[attribute], amount);
    const int periodsLeft = std::max(1, ((2051 - player.years) * 12 + 12 - player.months + 1) * 3);
    // A holiday away from town, when the row asks for one.
    if (goal.wanted.count(2020) && !player.hasSeenEvent(2020) && gold >= 2500 && active == 3) {
        plan[2] = "50";
        gold -= 1500;
    }
    const int planned3 = plan[2] == "50" ? 2 : active;
    for (int period = 0; period < planned3; ++period) {
        auto outingCap = goal.periodsAtMost.find("49");
        bool outingAllowed = outingCap == goal.periodsAtMost.end() || player.periodsOf("49") + planned["49"] < outingCap->second;
        if (period == 1 && monthsPlanned_ % outingEvery == 0 && outingAllowed) {
            plan[period] = "49";
            continue;
        }
        std::string best = "48";
        double bestScore = -1e9;
        for (const std::string& key : candidates) {
            int done = player.periodsOf(key) + planned[key];
            auto cap = goal.periodsAtMost.find(key);
            if (cap != goal.periodsAtMost.end() && done >= cap->second) continue;
            long periodGold = 10L * dailyGold(manager, player, key);
            // Keep a reserve: a lesson that cannot be paid at a period's start is lost.
            if (periodGold < 0 && gold + periodGold < 400) continue;
            double score = goal.worth(itemChange(manager, player, key), player, rates, periodsLeft);
            auto need = goal.periodsAtLeast.find(key);
            if (need != goal.periodsAtLeast.end() && done < need->second + 2) score += 1000;
            double goldWeight = gold < 1500 ? 0.05 : gold < 4000 ? 0.015 : 0.004;
            score += goldWeight * static_cast<double>(periodGold);
            if (score > bestScore) bestScore = score, best = key;
        }
        plan[period] = best;
        ++planned[best];
        gold += 10L * dailyGold(manager, player, best);
    }
    return plan;
}

std::array<std::string, 3> AutoplayStrategy::planMonth(const GameManager& manager, const Player& player) {
    ++monthsPlanned_;
    const double tired = player.dataDict.get("tired").asDouble(), stamina = player.dataDict.get("physical_power").asDouble();
    const bool ill = player.isIll();
    std::array<std::string, 3> plan;
    if (ill) {
        bool holiday = player.gold >= 3000 && !(goal_ && goal_->avoided.count(2020));
        plan = {"48", "48", holiday ? "50" : "48"};
        return plan;
    }
    if (name_ == "idle") return {"48", "48", next() % 4 == 0 ? "49" : "48"};
    if (targetEnding_ > 0) return planTowardEnding(manager, player);
    const bool worn = tired > stamina * 0.55 || tired > 60;
    // Tireless: the balanced plan's lessons and jobs in every period, never a rest unless she is ill.
    if (name_ == "tireless") {
        const bool broke = player.gold < 400;
        plan = {broke ? pickJob(manager, player) : pickLesson(manager, player), pickJob(manager, player),
                broke || monthsPlanned_ % 2 == 0 ? pickJob(manager, player) : pickLesson(manager, player)};
        return plan;
    }
    if (name_ == "worker") {
        plan = {pickJob(manager, player), pickJob(manager, player), worn ? pickRest(player, true) : pickJob(manager, player)};
        return plan;
    }
    // A lesson costs gold every day: with little gold the month earns first.
    bool poor = player.gold < 400;
    plan[0] = poor ? pickJob(manager, player) : pickLesson(manager, player);
    plan[1] = name_ == "random" ? (next() % 2 ? pickLesson(manager, player) : pickJob(manager, player))
                                : pickJob(manager, player);
    if (worn) {
        // A summer holiday now and then when the purse allows it, else a rest at home.
        plan[2] = player.months >= 6 && player.months <= 8 && player.gold > 4000 && next() % 2 ? "50" : "48";
    } else {
        plan[2] = poor ? pickJob(manager, player)
                       : monthsPlanned_ % 2 == 0 ? pickRest(player, true) : pickLesson(manager, player);
    }
    return plan;
}

int AutoplayStrategy::eventChoice(int, const std::vector<std::vector<std::string>>& rewards,
                                  const GameManager& manager, const Player& player) {
    const int count = static_cast<int>(rewards.size());
    if (count <= 1) return 0;
    if (choices_ == "first") return 0;
    if (choices_ == "last") return count - 1;
    if (choices_ == "random") return static_cast<int>(next() % static_cast<uint32_t>(count));
    if (name_ == "random" || name_ == "balanced" || name_ == "tireless")
        return static_cast<int>(next() % static_cast<uint32_t>(count));
    if (targetEnding_ == 0) return 0;
    // The choice whose rewards bring her nearest the goal: the relationship the ending needs,
    // away from the one an earlier ending would catch.
    const AutoplayGoal& goal = refreshGoal(manager, player);
    int best = 0;
    double bestWorth = -1e9;
    for (int i = 0; i < count; ++i) {
        std::map<std::string, double> change;
        for (const std::string& id : rewards[static_cast<size_t>(i)])
            for (const auto& [key, amount] : rewardChange(manager, id)) change[key] += amount;
        double worth = goal.worth(change, player);
        if (worth > bestWorth + 1e-9) bestWorth = worth, best = i;
    }
    return best;
}

int AutoplayStrategy::talkTopic() { return 1 + static_cast<int>(next() % 3); }

int AutoplayStrategy::townPlace(const Player& player) {
    static const int places[] = {5, 7, 8, 9, 10, 12, 14};
    // A girl with a calling goes where it is two times in three, and anywhere in town otherwise.
    bool anywhere = next() % 3 == 0;
    if (name_ == "mage" && !anywhere) return next() % 2 ? 14 : 12;
    if (name_ == "warrior" && !anywhere) return next() % 2 ? 9 : 10;
    if (name_ == "scholar" && !anywhere) return next() % 2 ? 5 : 12;
    if (!goal_) return places[next() % 7];
    // Each place by what the goal finds there: the people whose stories play there, the events
    // the row needs, the jobs and the lesson it opens.
    std::map<int, double> weight;
    for (int place : places) weight[place] = 1;
    static const std::map<std::string, std::vector<std::pair<int, double>>> people = {
        {"boy1Feel", {{5, 8}}},          {"boy2Feel", {{7, 3}, {12, 3}, {5, 2}}}, {"boy3Feel", {{7, 4}, {9, 4}}},
        {"girl1Feel", {{7, 5}}},         {"girl2Feel", {{9, 6}}},                 {"girl3Feel", {{14, 5}, {7, 2}}}};
    for (const auto& [key, at] : people) {
        bool wanted = goal_->atLeast.count(key) && player.opinionDict.get(key).asDouble() < goal_->atLeast.at(key);
        bool capped = goal_->atMost.count(key) > 0;
        for (const auto& [place, w] : at) {
            if (wanted) weight[place] += w;
            if (capped && !wanted) weight[place] *= 0.3;
        }
    }
    static const std::map<int, int> eventPlaces = {{2013, 14}, {61703, 14}, {61609, 10}, {16031, 9}, {1505, 12}};
    for (const auto& [event, place] : eventPlaces) {
        if (goal_->wanted.count(event)) weight[place] += 8;
        if (goal_->avoided.count(event) && event == 1505) weight[place] = 0;
    }
    static const std::map<std::string, int> opens = {{"13", 5}, {"34", 8}, {"36", 9}, {"38", 8},
                                                     {"40", 10}, {"42", 7}, {"44", 5}, {"46", 14}};
    for (const std::string& key : wantedLocked_) weight[opens.at(key)] += 6;
    double total = 0;
    for (const auto& entry : weight) total += entry.second;
    double draw = static_cast<double>(next() % 10000) / 10000.0 * total;
    for (const auto& [place, w] : weight) {
        if (draw < w) return place;
        draw -= w;
    }
    return places[0];
}

int AutoplayStrategy::forestPlace(const Player& player) {
    static const int places[] = {23, 24, 25};
    if (goal_ && goal_->atLeast.count("boy3Feel") && player.opinionDict.get("boy3Feel").asDouble() < goal_->atLeast.at("boy3Feel"))
        return next() % 4 ? 23 : places[next() % 3];
    return places[next() % 3];
}

// The offered picture names tell which scene is open, and the answer is one of those names. Scenes
// are tested in turn and the first that matches decides.
std::string AutoplayStrategy::placeChoice(const std::vector<std::string>& offered, const Player& player) {
    auto has = [&](const std::string& p) { return std::find(offered.begin(), offered.end(), p) != offered.end(); };
    // Without a goal both helpers answer false, and the scenes below fall back to gold, style or
    // chance.
    auto wants = [&](int event) { return goal_ && goal_->wanted.count(event) > 0; };
    auto avoids = [&](int event) { return goal_ && goal_->avoided.count(event) > 0; };
    if (has("divine_1.png")) return player.gold >= 400 ? "divine_1.png" : "nodivine_1.png";
    if (has("divine100_1.png"))
        return (name_ == "random" || wants(61609)) && player.gold >= 400 ? "divine100_1.png" : "blackstreet1.png";
    if (has("witch1.png")) {
        // The fortune teller's booth, or a stroll down the lane that may find the witch's door.
        if (wantedLocked_.count("46") && !wants(61703)) return "goaround1.png";
        // Tested before the opposite case, so a goal that wants both 61703 and 2013 goes to the
        // booth.
        if (wants(61703) || avoids(2013)) return "witch1.png";
        if (wants(2013) || avoids(61703)) return "goaround1.png";
        return next() % 2 ? "witch1.png" : "goaround1.png";
    }
    if (has("wolf1.png")) {
        bool bard = goal_ && goal_->atLeast.count("boy3Feel") > 0;
        // One time in two when the goal has a least value for boy3Feel, otherwise one time in
        // three.
        return next() % (bard ? 2 : 3) == 0 ? "wolf1.png" : "goaround1.png";
    }
    if (has("choos_1.png")) {
        // Wanting 16031 outranks avoiding it, and a goal that avoids 16032 takes the same answer.
        if (wants(16031) || avoids(16032)) return "choos_1.png";
        if (avoids(16031)) return "choos_2.png";
        return next() % 2 ? "choos_1.png" : "choos_2.png";
    }
    // The castle's audiences: the highest the popularity allows.
    std::string best;
    // Names are compared as text, and the greatest one with the "wc_" prefix is kept.
    for (const std::string& p : offered)
        if (p.rfind("wc_", 0) == 0 && p > best) best = p;
    if (!best.empty()) return best;
    // An unknown scene gets its first answer; an empty offer gives an empty string.
    return offered.empty() ? std::string() : offered.front();
}

int AutoplayStrategy::contest(const Player& player) {
    if (name_ == "idle") return 4;
    if (name_ == "dancer") return 1;
    if (name_ == "warrior") return 2;
    if (name_ == "mage") return 3;
    if (goal_ && goal_->empty()) return 4;
    // A contest whose title the goal must not have is still entered while she cannot win it
    // (both attributes above 600).
    static const char* const pairs[][2] = {{"glamour", "temperament"}, {"physical_power", "force"}, {"brains", "magic"}};
    auto avoided = [&](int c) {
        bool canWin = player.dataDict.get(pairs[c - 1][0]).asDouble() > 590 && player.dataDict.get(pairs[c - 1][1]).asDouble() > 590;
        return goal_ && goal_->avoided.count(61902 + c) > 0 && canWin;
    };
    if (goal_) {
        // The contest the row wants won.
        for (int c = 1; c <= 3; ++c)
            if (goal_->wanted.count(61902 + c)) return c;
        // Each contest's champion is one of the three girls: meeting her there is her story.
        static const char* const girls[] = {"girl1Feel", "girl2Feel", "girl3Feel"};
        for (int c = 1; c <= 3; ++c)
            if (goal_->atLeast.count(girls[c - 1]) && !avoided(c)) return c;
        if (goal_->atMost.count("popularity") || goal_->atMost.count("proper_pride")) return 4;
    }
    auto sum = [&](const char* a, const char* b) { return player.dataDict.get(a).asDouble() + player.dataDict.get(b).asDouble(); };
    double dance = sum("glamour", "temperament"), shoot = sum("physical_power", "force"), magic = sum("brains", "magic");
    if (avoided(1)) dance = -1;
    if (avoided(2)) shoot = -1;
    if (avoided(3)) magic = -1;
    if (dance < 0 && shoot < 0 && magic < 0) return 4;
    if (dance >= shoot && dance >= magic) return 1;
    return shoot >= magic ? 2 : 3;
}

int AutoplayStrategy::nationalDay() {
    // A goal that caps popularity gives the same answer as the idle style.
    if (goal_ && goal_->atMost.count("popularity")) return 2;
    return name_ == "idle" ? 2 : 1;
}

bool AutoplayStrategy::wantsToShop(const Player& player) {
    if (name_ == "idle" || name_ == "worker") return false;
    // The draw is made only when she has more than 1500 gold; then she shops one time in three.
    return player.gold > 1500 && next() % 3 == 0;
}

bool AutoplayStrategy::buys(int price, bool clothes, const Player& player) {
    // A single purchase may take at most a third of her gold, rounded down: with 1000 gold a price
    // of 333 passes and 334 does not. Prices of 0 or less are refused.
    if (price <= 0 || price > player.gold / 3) return false;
    // Clothes within that limit are always bought, other goods one time in two.
    return clothes || next() % 2 == 0;
}

int AutoplayStrategy::rival() { return 1 + static_cast<int>(next() % 2); }

}  // namespace desktop
