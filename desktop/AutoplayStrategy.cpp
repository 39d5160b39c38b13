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

const std::vector<std::string> kLessons = {"1", "5", "9", "13", "17", "21", "25"};
const std::vector<std::string> kJobs = {"29", "30", "32", "34", "36", "38", "40", "42", "44", "46"};

double number(const eng::Value& v) { return std::atof(v.asString().c_str()); }

int levelOf(const Player& player, const std::string& key) {
    const eng::Value& entry = player.classDic.get(key);
    return entry.isArray() && !entry.asArray().empty() ? entry.asArray()[0].asInt() : 0;
}

int periodsOf(const Player& player, const std::string& key) {
    const eng::Value& entry = player.classDic.get(key);
    return entry.isArray() && entry.asArray().size() > 1 ? entry.asArray()[1].asInt() : 0;
}

// The middle of a reward field: "3|7" gives 4.5 (drawn as 3 .. 6), "5" gives 5.
double fieldMiddle(const std::string& field) {
    if (field.empty()) return 0;
    size_t bar = field.find('|');
    if (bar == std::string::npos) return std::atof(field.c_str());
    double lo = std::atof(field.substr(0, bar).c_str()), hi = std::atof(field.substr(bar + 1).c_str());
    return (lo + hi - (hi > lo ? 1 : -1)) / 2;
}

// The reward row of one period of the item at its level (the planner's and the days' own rule).
const eng::Dictionary* rowOfItem(const GameManager& manager, const Player& player, const std::string& key) {
    static const eng::Dictionary classes = eng::PropertyList::readDictionary("Class.plist");
    int level = std::max(1, levelOf(player, key));
    std::string activity = classes.get(std::to_string(std::atoi(key.c_str()) + level - 1)).asString();
    const eng::Value& row = manager.rewardTable.get(activity);
    return row.isDictionary() ? &row.asDictionary() : nullptr;
}

double gainOf(const GameManager& manager, const Player& player, const std::string& key, const std::string& attribute) {
    const eng::Dictionary* row = rowOfItem(manager, player, key);
    return row ? fieldMiddle(row->get(attribute).asString()) : 0;
}

// The gold of one day of the item (negative for a cost); a job books twice its row's figure.
int dailyGold(const GameManager& manager, const Player& player, const std::string& key) {
    const eng::Dictionary* row = rowOfItem(manager, player, key);
    int g = row ? row->get("goldChange").asInt() : 0;
    return g > 0 ? 2 * g : g;
}

}  // namespace

const std::vector<std::string>& AutoplayStrategy::names() {
    static const std::vector<std::string> all = {"balanced", "scholar", "warrior", "mage",   "dancer",
                                                 "artist",   "worker",  "idle",    "random", "ending:N"};
    return all;
}

std::optional<AutoplayStrategy> AutoplayStrategy::named(const std::string& name, uint32_t seed) {
    if (name.rfind("ending:", 0) == 0) {
        char* end = nullptr;
        long row = std::strtol(name.c_str() + 7, &end, 10);
        if (name.size() == 7 || *end != '\0' || row < 1 || row > 999) return std::nullopt;
        AutoplayStrategy s(name, seed);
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
        if (levelOf(player, key) > 0) open.push_back(key);
    return open;
}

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
    if (targetEnding_ > 0) return endingLesson(manager, player);
    if (name_ == "random") return favourite(player, kLessons, kLessons);
    // Balanced: the lesson that lifts her weakest main attribute the most.
    static const std::vector<std::string> mains = {"brains", "force", "magic", "glamour", "temperament", "morality", "feel"};
    std::string weakest = mains.front();
    for (const std::string& a : mains)
        if (number(player.dataDict.get(a)) < number(player.dataDict.get(weakest))) weakest = a;
    std::string best = "1";
    double bestGain = -1;
    for (const std::string& key : openItems(player, kLessons)) {
        double gain = gainOf(manager, player, key, weakest);
        if (gain > bestGain) bestGain = gain, best = key;
    }
    return best;
}

std::string AutoplayStrategy::pickJob(const GameManager& manager, const Player& player) {
    if (name_ == "scholar") return favourite(player, {"42", "32"}, kJobs);
    if (name_ == "warrior") return favourite(player, {"44", "36", "30"}, kJobs);
    if (name_ == "mage") return favourite(player, {"46", "32"}, kJobs);
    if (name_ == "dancer") return favourite(player, {"40", "38"}, kJobs);
    if (name_ == "artist") return favourite(player, {"38", "34"}, kJobs);
    if (name_ == "random") return favourite(player, kJobs, kJobs);
    // The best-paying open job.
    std::string best = "29";
    int bestGold = -1000000;
    for (const std::string& key : openItems(player, kJobs)) {
        int g = dailyGold(manager, player, key);
        if (g > bestGold) bestGold = g, best = key;
    }
    return best;
}

std::string AutoplayStrategy::pickRest(const Player& player, bool allowOuting) {
    if (allowOuting && !player.isIll() && next() % 3 == 0) return "49";
    return "48";
}

std::string AutoplayStrategy::endingLesson(const GameManager& manager, const Player& player) {
    // The row's subject first, until it has its periods; then the lesson that closes the largest
    // gap to the row's attribute bounds.
    const eng::Dictionary* row = nullptr;
    for (const eng::Dictionary& r : manager.endingRows)
        if (r.get("endID").asInt() == targetEnding_) row = &r;
    if (!row) return favourite(player, kLessons, kLessons);
    static const std::map<int, std::string> subjects = {
        {1, "1"},   {2, "5"},   {3, "9"},   {4, "13"},  {5, "17"},  {6, "21"},  {7, "25"},
        {8, "29"},  {9, "48"},  {10, "30"}, {11, "34"}, {12, "32"}, {13, "36"}, {14, "38"},
        {15, "40"}, {16, "42"}, {17, "44"}, {18, "46"}, {19, "49"}, {20, "50"}};
    int subject = row->get("class").asInt();
    auto it = subjects.find(subject);
    if (it != subjects.end() && levelOf(player, it->second) > 0 && periodsOf(player, it->second) < row->get("num").asInt())
        return it->second;
    static const std::vector<std::string> attributes = {"physical_power", "brains", "force", "magic", "glamour",
                                                        "temperament", "morality", "proper_pride", "feel",
                                                        "thoughtfulness", "popularity", "sin"};
    std::vector<std::string> candidates = openItems(player, kLessons);
    for (const std::string& job : openItems(player, kJobs)) candidates.push_back(job);
    std::string best = candidates.empty() ? "48" : candidates.front();
    double bestScore = -1e9;
    for (const std::string& key : candidates) {
        double score = 0;
        for (const std::string& a : attributes) {
            std::string bound = row->get(a).asString();
            if (bound.empty()) continue;
            double v = std::atof(bound.c_str()), have = number(player.dataDict.get(a)), gain = gainOf(manager, player, key, a);
            if (v >= 0 && have < v) score += gain * (v - have);
            if (v < 0 && gain > 0) score -= gain * 20;  // a bound from above: keep it low
        }
        if (score > bestScore) bestScore = score, best = key;
    }
    return best;
}

std::array<std::string, 3> AutoplayStrategy::planMonth(const GameManager& manager, const Player& player) {
    ++monthsPlanned_;
    const double tired = number(player.dataDict.get("tired")), stamina = number(player.dataDict.get("physical_power"));
    const bool ill = player.isIll();
    std::array<std::string, 3> plan;
    if (ill) {
        plan = {"48", "48", player.gold >= 3000 ? "50" : "48"};
        return plan;
    }
    if (name_ == "idle") return {"48", "48", next() % 4 == 0 ? "49" : "48"};
    const bool worn = tired > stamina * 0.55 || tired > 60;
    if (name_ == "worker") {
        plan = {pickJob(manager, player), pickJob(manager, player), worn ? "48" : pickJob(manager, player)};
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
                       : monthsPlanned_ % 4 == 0 ? pickRest(player, true) : pickLesson(manager, player);
    }
    return plan;
}

int AutoplayStrategy::eventChoice(int, int count) {
    if (count <= 1) return 0;
    if (name_ == "random" || name_ == "balanced") return static_cast<int>(next() % static_cast<uint32_t>(count));
    return 0;
}

int AutoplayStrategy::talkTopic() { return 1 + static_cast<int>(next() % 3); }

int AutoplayStrategy::townPlace(const Player&) {
    if (name_ == "mage") return next() % 2 ? 14 : 12;
    if (name_ == "warrior") return next() % 2 ? 9 : 10;
    if (name_ == "scholar") return next() % 2 ? 5 : 12;
    static const int places[] = {5, 7, 8, 9, 10, 12, 14};
    return places[next() % 7];
}

int AutoplayStrategy::forestPlace() {
    static const int places[] = {23, 24, 25};
    return places[next() % 3];
}

std::string AutoplayStrategy::placeChoice(const std::vector<std::string>& offered, const Player& player) {
    auto has = [&](const std::string& p) { return std::find(offered.begin(), offered.end(), p) != offered.end(); };
    if (has("divine_1.png")) return player.gold >= 400 ? "divine_1.png" : "nodivine_1.png";
    if (has("divine100_1.png")) return name_ == "random" && player.gold >= 400 ? "divine100_1.png" : "blackstreet1.png";
    if (has("witch1.png")) return next() % 2 ? "witch1.png" : "goaround1.png";
    if (has("wolf1.png")) return next() % 3 == 0 ? "wolf1.png" : "goaround1.png";
    if (has("choos_1.png")) return next() % 2 ? "choos_1.png" : "choos_2.png";
    // The castle's audiences: the highest the popularity allows.
    std::string best;
    for (const std::string& p : offered)
        if (p.rfind("wc_", 0) == 0 && p > best) best = p;
    if (!best.empty()) return best;
    return offered.empty() ? std::string() : offered.front();
}

int AutoplayStrategy::contest(const Player& player) {
    if (name_ == "idle") return 4;
    if (name_ == "dancer") return 1;
    if (name_ == "warrior") return 2;
    if (name_ == "mage") return 3;
    auto sum = [&](const char* a, const char* b) { return number(player.dataDict.get(a)) + number(player.dataDict.get(b)); };
    double dance = sum("glamour", "temperament"), shoot = sum("physical_power", "force"), magic = sum("brains", "magic");
    if (dance >= shoot && dance >= magic) return 1;
    return shoot >= magic ? 2 : 3;
}

int AutoplayStrategy::nationalDay() { return name_ == "idle" ? 2 : 1; }

bool AutoplayStrategy::wantsToShop(const Player& player) {
    if (name_ == "idle" || name_ == "worker") return false;
    return player.gold > 1500 && next() % 3 == 0;
}

bool AutoplayStrategy::buys(int price, bool clothes, const Player& player) {
    if (price <= 0 || price > player.gold / 3) return false;
    return clothes || next() % 2 == 0;
}

int AutoplayStrategy::rival() { return 1 + static_cast<int>(next() % 2); }

}  // namespace desktop
