// The shipped tables and property lists of assets/, read through the game's own loaders: the
// plain tables are packed into a temporary asset folder and read by GameManager, the property
// lists by eng::PropertyList. Checks that the files agree with each other and with the game's
// fixed numbers, and plays a few six-year plans by the schedule's rules to keep the balance honest.
#include "GameManager.h"

#include <cstdio>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CSVParse.h"
#include "KivUtils.h"
#include "Player.h"
#include "Settings.h"
#include "TestGuard.h"
#include "eng/Assets.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"
#include "eng/PropertyList.h"
#include "eng/Random.h"

namespace {

namespace fs = std::filesystem;

// Two steps up from the test data path, then into "assets": "/x/tests/data" leads to "/x/assets".
// A trailing slash in the macro would use up one of the two steps.
const fs::path kAssets = fs::path(HEARTH_TEST_DATA).parent_path().parent_path() / "assets";

// These are first-level keys. A subject takes four keys in a row, one for each level, so "5"
// stands for 5 to 8 and the next subject starts at "9".
const std::vector<std::string> kLessons = {"1", "5", "9", "13", "17", "21", "25"};
// "29" has a single level. Each of the others takes two keys, so "30" is followed by 31 for its
// second level. The tests rely on "29" standing first when they leave it out.
const std::vector<std::string> kJobs = {"29", "30", "32", "34", "36", "38", "40", "42", "44", "46"};

// Text without a number gives 0, which is why many checks below ask for a value above 0: they
// catch an empty or garbled entry too.
int toInt(const std::string& text) { return CSVParse::leadingInt(text); }

class DataTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = guard_.folder();
        fs::create_directories(folder_ / "csv");
        for (const char* table : {"reward", "task", "EndEvent"}) {
            std::ifstream in(kAssets / "csv" / (std::string(table) + ".txt"), std::ios::binary);
            ASSERT_TRUE(in) << table;
            std::stringstream plain;
            plain << in.rdbuf();
            std::ofstream(folder_ / "csv" / (std::string(table) + ".csv"), std::ios::binary)
                << CSVParse::packText(plain.str());
        }
        eng::Assets::instance().setSearchPaths({folder_.string(), (kAssets / "data").string()});
        Settings::instance().reload();
        manager_ = GameManager::sharedGameManager();
    }

    static eng::Dictionary plist(const std::string& name) { return eng::PropertyList::readDictionary(name); }
    // Wrapping the array in a Value gives access to asStrings(), which converts all elements at
    // once.
    static std::vector<std::string> plistArray(const std::string& name) {
        return eng::Value(eng::PropertyList::readArray(name)).asStrings();
    }
    // The reference points into the manager's table and lives no longer than the manager. The
    // tests assert hasReward() before they rely on a row.
    const eng::Dictionary& rewardRow(const std::string& id) const {
        return manager_->rewardTable.get(id).asDictionary();
    }
    bool hasReward(const std::string& id) const { return manager_->rewardTable.contains(id); }
    // Reads only the number before a "|", so for a range this is its first bound. Use bounds()
    // where the whole spread matters.
    int gold(const std::string& id) const { return toInt(rewardRow(id).get("goldChange").asString()); }
    // Smallest and largest value a field can resolve to (a range's upper bound is never drawn).
    static std::pair<int, int> bounds(const std::string& field) {
        std::vector<std::string> parts = KivUtils::split(field, "|");
        // A plain number is a range of one value, and an empty field becomes 0 to 0, meaning no
        // change.
        if (parts.size() != 2) return {toInt(field), toInt(field)};
        int lo = toInt(parts[0]), hi = toInt(parts[1]);
        // A range is written from the end that can be drawn to the one that cannot, and negative
        // ranges run downwards. "3|6" gives 3 to 5, while "-2|-5" gives -4 to -2, as -5 is the
        // excluded end. The result is smallest first in both cases.
        return hi >= 0 ? std::make_pair(lo, hi - 1) : std::make_pair(hi + 1, lo);
    }
    std::pair<int, int> bounds(const std::string& id, const std::string& column) const {
        return bounds(rewardRow(id).get(column).asString());
    }

    eng::LogCapture quiet_;  // the loaders log every column and row
    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    fs::path folder_;
    // Borrowed from GameManager's shared instance, so the fixture never deletes it.
    GameManager* manager_ = nullptr;
};

TEST_F(DataTablesTest, RewardColumnsAreKnownKeysAndEveryRangeHasSomethingToDraw) {
    ASSERT_GT(manager_->rewardTable.size(), 150u);
    // A column outside this set is most likely a misspelt attribute, so the test reports it by row
    // and name.
    std::set<std::string> known = {"rewardID", "name", "goldChange"};
    known.insert(Player::attributeKeys().begin(), Player::attributeKeys().end());
    known.insert(Player::relationshipKeys().begin(), Player::relationshipKeys().end());
    for (const auto& [id, row] : manager_->rewardTable) {
        EXPECT_EQ(row.asDictionary().get("rewardID").asString(), id);
        EXPECT_FALSE(row.asDictionary().get("name").asString().empty()) << id;
        for (const auto& [column, value] : row.asDictionary()) {
            EXPECT_TRUE(known.count(column)) << "reward " << id << " column " << column;
            const std::string& text = value.asString();
            std::vector<std::string> parts = KivUtils::split(text, "|");
            if (parts.size() == 1) continue;
            ASSERT_EQ(parts.size(), 2u) << id << " " << column << " " << text;
            int lo = toInt(parts[0]), hi = toInt(parts[1]);
            // The number of values to draw, counted in the direction of the range: "3|6" has 3,
            // "-2|-5" also has 3, and "4|4" has 0 and fails.
            EXPECT_GT(hi >= 0 ? hi - lo : lo - hi, 0) << "reward " << id << " " << column << " " << text;
        }
    }
    // Column names and their display order: the change icons are numbered in this order.
    EXPECT_EQ(plist("AttributeName.plist").keys(),
              (std::vector<std::string>{"physical_power", "brains", "force", "magic", "glamour", "temperament",
                                        "morality", "proper_pride", "feel", "thoughtfulness", "sin", "popularity",
                                        "magic_value", "tired", "goldChange"}));
}

// Reward numbers 1 to 412 belong to food and 413 to 431 to appliances, with 423 barred from both
// lists. A price is a negative goldChange, so an article at 0 or above fails.
TEST_F(DataTablesTest, ShopCataloguesNameRowsOfTheirOwnRanges) {
    struct Catalogue {
        const char* file;
        int low, high;
    };
    for (const Catalogue& c : {Catalogue{"Food.plist", 1, 412}, Catalogue{"Appliance.plist", 413, 431}}) {
        eng::Dictionary articles = plist(c.file);
        EXPECT_GE(articles.size(), 9u) << c.file;
        for (const auto& [article, reward] : articles) {
            int id = toInt(reward.asString());
            EXPECT_TRUE(id >= c.low && id <= c.high && id != 423) << c.file << " " << article << " -> " << id;
            ASSERT_TRUE(hasReward(reward.asString())) << c.file << " " << article;
            EXPECT_LT(gold(reward.asString()), 0) << "an article has a price: " << id;
        }
    }
    bool cakeOnSale = false;  // a task pays for buying article 404
    // No early exit is needed: the flag stays true once a single entry matches.
    for (const auto& entry : plist("Food.plist")) cakeOnSale |= entry.second.asString() == "404";
    EXPECT_TRUE(cakeOnSale);

    eng::Dictionary things = plist("mstore.plist").get("things").asDictionary();
    EXPECT_GE(things.size(), 6u);
    for (const auto& [key, reward] : things) {
        ASSERT_TRUE(hasReward(reward.asString())) << "mystical goods " << key;
        EXPECT_LT(gold(reward.asString()), 0) << key;
    }
    manager_->player->newGameStart();
    // Compares whole key lists, order included, so the goods a new game sets up must follow the
    // property list entry by entry.
    EXPECT_EQ(manager_->player->mThingsDic.keys(), things.keys());
}

TEST_F(DataTablesTest, ClothesFitOneAgeGroupAndAreEnoughForTheLargestWardrobeTask) {
    // Shared by both files and all three groups. A clothes number may appear once in total, and
    // emplace() reports a second use by returning false.
    std::map<std::string, int> groupOf;  // clothes number -> age group
    for (const char* file : {"Clothes.plist", "Clothes_out.plist"}) {
        eng::Dictionary root = plist(file);
        for (int group = 1; group <= 3; ++group) {
            const eng::Value* list = root.find("clothes_" + std::to_string(group));
            // find() gives a pointer, and the check for null has to come before the dereference in
            // the loop below. A file without one of the three groups ends the test here.
            ASSERT_TRUE(list && list->isDictionary()) << file << " " << group;
            for (const auto& [number, reward] : list->asDictionary()) {
                EXPECT_GT(toInt(number), 0) << file;
                EXPECT_TRUE(groupOf.emplace(number, group).second) << "clothes " << number << " listed twice";
                EXPECT_GE(toInt(reward.asString()), 432) << number;
                EXPECT_NE(reward.asString(), "546") << "546 belongs to the default dress only";
                ASSERT_TRUE(hasReward(reward.asString())) << "clothes " << number;
                // The wardrobe shows the name on one line as it is.
                const std::string name = rewardRow(reward.asString()).get("name").asString();
                EXPECT_FALSE(name.empty());
                EXPECT_EQ(name.find('/'), std::string::npos) << name;
            }
            // Only the store's catalogue needs a minimum for each age group. The other file counts
            // towards the total alone.
            if (std::string(file) == "Clothes.plist") {
                EXPECT_GE(list->asDictionary().size(), 18u) << group;
            }
        }
    }
    // The default dress "0" owned from the start, plus one of everything the catalogues hold.
    EXPECT_GE(groupOf.size() + 1, 60u);
    ASSERT_TRUE(hasReward("546"));
    EXPECT_EQ(gold("546"), 0);
    // The clothes of a very first start are real clothes.
    for (const std::string& owned : manager_->player->clothesArray) {
        if (owned != "0") {
            EXPECT_TRUE(groupOf.count(owned)) << "owned clothes " << owned;
        }
    }
    // Clothes sold in the store cost gold; the starting ones (only in Clothes_out) are never sold.
    const eng::Dictionary sold = plist("Clothes.plist");
    for (int group = 1; group <= 3; ++group)
        for (const auto& entry : sold.get("clothes_" + std::to_string(group)).asDictionary())
            EXPECT_LT(gold(entry.second.asString()), 0) << entry.first;
}

TEST_F(DataTablesTest, ScheduleItemsLeadToActivitiesTheRulesExpect) {
    eng::Dictionary classes = plist("Class.plist");
    auto activity = [&](int key) { return toInt(classes.get(std::to_string(key)).asString()); };
    struct Item {
        std::vector<std::string> keys;
        int levels, low, high;
    };
    const Item items[] = {{kLessons, 4, 11, 74}, {{"29"}, 1, 80, 80},
                          {{"30", "32", "34", "36", "38", "40", "42", "44", "46"}, 2, 81, 98}};
    std::set<int> activities;
    for (const Item& item : items) {
        for (const std::string& keyText : item.keys) {
            int key = toInt(keyText);
            for (int level = 1; level <= item.levels; ++level) {
                int a = activity(key + level - 1);
                // The planner prices "Class.plist"[key] + level - 1; the execution plays the entry of key + level - 1.
                EXPECT_EQ(a, activity(key) + level - 1) << "item " << key << " level " << level;
                EXPECT_TRUE(a >= item.low && a <= item.high) << key << " -> " << a;
                EXPECT_TRUE(activities.insert(a).second) << "activity " << a << " used twice";
                const std::string id = std::to_string(a);
                ASSERT_TRUE(hasReward(id)) << id;
                EXPECT_GT(bounds(id, "tired").first, 0) << "every lesson and job tires her: " << id;
                if (item.low == 11) {
                    EXPECT_LT(gold(id), 0) << "lessons cost gold: " << id;
                    EXPECT_LE(gold(id), gold(std::to_string(activity(key))));
                } else {
                    EXPECT_GT(gold(id), 0) << "jobs pay: " << id;
                }
                int raised = 0;
                for (const std::string& attribute : Player::attributeKeys())
                    if (attribute != "tired" && bounds(id, attribute).first > 0) ++raised;
                EXPECT_GE(raised, 1) << id;
            }
        }
    }
    // Lessons of one subject share an animation and a lack-of-money event: ten activity numbers each.
    for (size_t i = 0; i < kLessons.size(); ++i) EXPECT_EQ(activity(toInt(kLessons[i])), 11 + 10 * static_cast<int>(i));
    EXPECT_EQ(activity(48), 206);
    EXPECT_EQ(activity(49), 207);  // the outing, barred while she is ill
    EXPECT_EQ(activity(50), 332);  // the vacation
    EXPECT_LT(bounds("206", "tired").second, 0) << "rest lowers fatigue";
    EXPECT_LT(gold("332"), 0) << "the vacation costs what its tile shows: its row's price";
    for (const auto& [key, activityText] : classes) EXPECT_TRUE(hasReward(activityText.asString())) << "item " << key;
    EXPECT_TRUE(hasReward("100")) << "the filler of a period without money";

    // Every item a new game keeps locked says how it opens.
    eng::Dictionary locks = plist("LockClasses.plist");
    manager_->player->newGameStart();
    int locked = 0;
    for (const auto& [key, progress] : manager_->player->classDic) {
        if (progress.asStrings().at(0) != "0") continue;
        ++locked;
        EXPECT_FALSE(locks.get(key).asString().empty()) << "lock text of " << key;
    }
    EXPECT_EQ(locked, 8);
}

TEST_F(DataTablesTest, EventTablesHoldEveryItemThatCanReachThem) {
    // Seven lessons, ten jobs and the rest make 18 items. Each of the first three tables must hold
    // exactly these.
    std::vector<std::string> played = kLessons;
    played.insert(played.end(), kJobs.begin(), kJobs.end());
    played.push_back("48");
    // Starts at the second job because "29" has one level and no rank to rise to. With the lessons
    // this makes 16 ranked items.
    std::vector<std::string> rankedJobs(kJobs.begin() + 1, kJobs.end());
    std::vector<std::string> ranked = kLessons;
    ranked.insert(ranked.end(), rankedJobs.begin(), rankedJobs.end());
    const std::pair<const char*, std::vector<std::string>> tables[] = {
        {"FirstEvent.plist", played}, {"DailyEvent.plist", played}, {"EndEvent.plist", played},
        {"runkup10.plist", ranked},   {"runkup30.plist", kLessons}};
    // The lack-of-money events of the lessons are started by the rules, never by a table.
    const std::set<std::string> lackOfMoney = {"4103", "4203", "4303", "4403", "4504", "4604", "4704", "62301"};
    // Kept across all five tables, so an event number may not be reused even between two different
    // files.
    std::set<std::string> seen;
    for (const auto& [file, keys] : tables) {
        eng::Dictionary table = plist(file);
        // With the size right and each expected key giving an event below, no unexpected key can
        // hide in the table.
        EXPECT_EQ(table.size(), keys.size()) << file;
        for (const std::string& key : keys) {
            const std::string event = table.get(key).asString();
            EXPECT_GT(toInt(event), 0) << file << " " << key;
            EXPECT_FALSE(lackOfMoney.count(event)) << file << " " << key;
            EXPECT_TRUE(seen.insert(event).second) << "event " << event << " in two places";
        }
    }
}

TEST_F(DataTablesTest, TasksAndEndingsAreCompleteAndTheFallbackComesLast) {
    ASSERT_EQ(manager_->taskTable.size(), 40u);
    for (int n = 1; n <= 40; ++n) {
        const eng::Dictionary& row = manager_->taskTable.get(std::to_string(n)).asDictionary();
        EXPECT_FALSE(row.get("title").asString().empty()) << n;
        EXPECT_FALSE(row.get("details").asString().empty()) << n;
        EXPECT_GT(toInt(row.get("gold").asString()), 0) << n;
    }

    const std::vector<eng::Dictionary>& rows = manager_->endingRows;
    ASSERT_GE(rows.size(), 30u);
    ASSERT_LE(rows.size(), 40u);
    const std::set<std::string> ignored = {"endID", "priority", "opinion", "num"};
    std::set<int> ids;
    for (size_t i = 0; i < rows.size(); ++i) {
        const eng::Dictionary& row = rows[i];
        int id = toInt(row.get("endID").asString());
        EXPECT_TRUE(ids.insert(id).second) << "ending " << id << " twice";
        int conditions = 0;
        for (const auto& [column, value] : row) {
            if (value.asString().empty() || ignored.count(column)) continue;
            int v = toInt(value.asString());
            if (column == "event" && v == 0) continue;
            ++conditions;
            if (column == "others_num") {
                EXPECT_TRUE(v >= 4 && v <= 9) << id;
                int opinion = toInt(row.get("opinion").asString());
                // Relationships are counted in half hearts; a row of hearts holds ten.
                EXPECT_TRUE(opinion > 0 && opinion <= 20) << id;
            } else if (column == "class") {
                EXPECT_TRUE(v >= 1 && v <= 20) << id;
                EXPECT_GT(toInt(row.get("num").asString()), 0) << id;
            } else if (column != "event") {
                // An attribute bound a planned game can meet: well below the cap (the General's
                // stamina of 870 is what sets a lifelong fighter apart), above the floor.
                EXPECT_LE(v, 900) << id << " " << column;
                EXPECT_GE(v, -150) << id << " " << column;
            }
        }
        if (id == 35) {
            EXPECT_EQ(conditions, 0) << "the fallback ending holds for anyone";
            EXPECT_EQ(i + 1, rows.size()) << "rows after an unconditional row are never reached";
        } else {
            EXPECT_GT(conditions, 0) << "ending " << id;
        }
    }
    EXPECT_TRUE(ids.count(35));
    EXPECT_TRUE(ids.count(6)) << "the ending with the rival choice";
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(static_cast<size_t>(*ids.rbegin()), ids.size()) << "ending numbers leave no gaps";
    // The album shows one tile, one name and one picture per ending, by position.
    EXPECT_EQ(plistArray("endname.plist").size(), ids.size());
    EXPECT_EQ(plistArray("cg_end.plist").size(), ids.size());
    EXPECT_EQ(plistArray("charactername.plist").size(), 9u);
    EXPECT_EQ(plistArray("classname.plist").size(), 20u);
}

TEST_F(DataTablesTest, AlbumListsAreDisjointAndHoldWhatTheTasksCount) {
    // One set for all three lists, so a picture found in two of them fails at the second
    // insertion, as does a repeat within one list.
    std::set<std::string> all;
    for (const char* file : {"cg_event.plist", "cg_holiday.plist", "cg_end.plist"})
        for (const std::string& number : plistArray(file)) {
            EXPECT_GT(toInt(number), 0) << file;
            EXPECT_TRUE(all.insert(number).second) << "picture " << number << " in two lists";
        }
    EXPECT_GE(plistArray("cg_holiday.plist").size(), 24u);
    EXPECT_TRUE(all.count("41"));
    // A number absent from the set is in none of the three lists, so this one line covers events,
    // holidays and endings together.
    EXPECT_FALSE(all.count("110")) << "picture 110 is the one PNG, and the album opens JPEGs";
    eng::Dictionary wardrobe = plist("Wardrobe.plist");
    EXPECT_GE(wardrobe.get("eye").asArray().size(), 2u);
    EXPECT_GE(wardrobe.get("hair").asArray().size(), 2u);
}

// One game played by the schedule's rules: each period's activity from "Class.plist" at the
// item's level, the day's gold booked as its row says, a period short of money when its first
// day cannot be paid and idle from the day the purse runs dry (its changes shared between the
// days paid and the idle ones), levels after every tenth period, attributes clamped to 0 .. 999.
class SixYears {
public:
    using Plan = std::function<std::vector<std::string>(const SixYears&)>;

    // Starting a new game resets the shared player, and the simulation then works on its own
    // copies of the attributes and gold. Several games can therefore follow each other in one
    // test, each from the same starting values.
    explicit SixYears(GameManager* manager) : manager_(manager), classes_(eng::PropertyList::readDictionary("Class.plist")) {
        manager->player->newGameStart();
        for (const std::string& key : Player::attributeKeys())
            attributes[key] = manager->player->dataDict.get(key).asDouble();
        gold = manager->player->gold;
    }

    void play(const Plan& plan) {
        for (year = 2046; year <= 2051; ++year) {
            for (month = 1; month <= 12; ++month) {
                if (month == 3) festivals[year] = attributes;
                const bool ill = attributes["physical_power"] < attributes["tired"];
                if (ill && !illSince) illSince = year * 100 + month;
                illMonths += ill;
                // While she is ill the planner offers rest only.
                std::vector<std::string> items = ill ? std::vector<std::string>{"48", "48", "48"} : plan(*this);
                for (size_t p = 0; p < 3; ++p) playPeriod(items.at(p), p);
            }
        }
    }

    std::map<std::string, double> attributes;
    std::map<int, std::map<std::string, double>> festivals;  // attributes on the first of March
    long long gold = 0;
    int shortPeriods = 0, firstShort = 0, illSince = 0, illMonths = 0, year = 0, month = 0;
    double mainAttributes() const {
        double sum = 0;
        for (const char* key : {"brains", "force", "magic", "glamour", "temperament", "morality", "feel"}) sum += attributes.at(key);
        return sum;
    }

private:
    void playPeriod(const std::string& key, size_t period) {
        int& level = levels_[key];
        if (level == 0) level = 1;
        int activity = toInt(classes_.get(std::to_string(toInt(key) + level - 1)).asString());
        if (activity == 207) return;
        if (activity == 332) {
            const long long price = -toInt(manager_->rewardTable.get("332").asDictionary().get("goldChange").asString());
            if (gold >= price) gold -= price;
            return;
        }
        int dayGold = toInt(manager_->rewardTable.get(std::to_string(activity)).asDictionary().get("goldChange").asString());
        bool paid = !(activity <= 98 && gold + dayGold < 0);
        if (!paid) {
            ++shortPeriods;
            if (!firstShort) firstShort = year * 100 + month;
            activity = 100;
        }
        int days = period < 2 ? 10 : (month == 2 ? (year % 4 == 0 ? 9 : 8) : (month == 4 || month == 6 || month == 9 || month == 11 ? 10 : 11));
        int paidDays = 0;
        for (int d = 0; paid && d < days && !(activity <= 98 && gold + dayGold < 0); ++d, ++paidDays)
            gold = std::max(0LL, gold + dayGold);
        if (paid && paidDays < days) {
            ++shortPeriods;
            if (!firstShort) firstShort = year * 100 + month;
        }
        const double share = paid ? static_cast<double>(paidDays) / days : 0;
        eng::Dictionary change = manager_->getRewardDicByRewardID(std::to_string(activity));
        eng::Dictionary idle = manager_->getRewardDicByRewardID("100");
        for (auto& [key2, value] : attributes) {
            const std::string text = change.get(key2).asString(), idleText = idle.get(key2).asString();
            double delta = paid && !text.empty() ? share * std::stod(text) : 0;
            if (share < 1 && !idleText.empty()) delta += (1 - share) * std::stod(idleText);
            if (!text.empty() || !idleText.empty()) value = std::min(999.0, std::max(0.0, value + delta));
        }
        if (!paid) return;
        if (++done_[key] % 10 == 0) {
            int top = activity <= 74 ? 4 : (activity >= 81 && activity <= 98 ? 2 : 1);
            level = std::min(top, level + 1);
        }
    }

    GameManager* manager_;
    eng::Dictionary classes_;
    std::map<std::string, int> levels_, done_;
};

TEST_F(DataTablesTest, BalanceMoneyAndFatigueBindAndAPlannedDancerReachesTheFestivalThresholds) {
    eng::Random::instance().seed(20460101);
    // Lessons only, no rest: ill within the first year, out of money within the second.
    SixYears scholar(manager_);
    scholar.play([](const SixYears&) { return std::vector<std::string>{"17", "13", "1"}; });
    EXPECT_NE(scholar.illSince, 0);
    EXPECT_LT(scholar.illSince, 204612);
    EXPECT_NE(scholar.firstShort, 0);
    EXPECT_LT(scholar.firstShort, 204801);
    EXPECT_GT(scholar.shortPeriods, 100);

    // Jobs and rest only: the household gold grows.
    SixYears worker(manager_);
    worker.play([](const SixYears& g) {
        return std::vector<std::string>{"30", "32", g.attributes.at("tired") > 30 ? "48" : "29"};
    });
    EXPECT_EQ(worker.illSince, 0);
    EXPECT_GT(worker.gold, 8888 * 2);

    // A lesson and a job every period and never a rest: ill three months at least; the same plan
    // resting when she is tired is ill twice at most.
    auto lessonsAndWork = [](bool rests) {
        return [rests](const SixYears& g) {
            const bool tired = rests && g.attributes.at("tired") > g.attributes.at("physical_power") * 0.55;
            return std::vector<std::string>{g.gold >= 1500 ? "1" : "30", "30", tired ? "48" : (g.gold >= 1500 ? "21" : "32")};
        };
    };
    SixYears restless(manager_), resting(manager_);
    restless.play(lessonsAndWork(false));
    resting.play(lessonsAndWork(true));
    EXPECT_GE(restless.illMonths, 3);
    EXPECT_LE(resting.illMonths, 2);

    // A dancer who dances every month, works every month, rests when tired and takes Etiquette
    // when the purse allows: never ill, on the podium in the middle years.
    SixYears dancer(manager_);
    dancer.play([](const SixYears& g) {
        std::string third = g.attributes.at("tired") > 30 ? "48" : (g.gold < 2000 ? "29" : "13");
        return std::vector<std::string>{"17", "30", third};
    });
    EXPECT_EQ(dancer.illSince, 0);
    EXPECT_GT(dancer.festivals[2049]["glamour"], 400);
    EXPECT_GT(dancer.festivals[2049]["temperament"], 400);
    // Lessons cost more than a job pays: on lessons and work alone she is second by the last
    // festival; the title needs the gifts, tasks, clothes and events of a whole game.
    EXPECT_GT(dancer.festivals[2051]["glamour"], 500);
    EXPECT_GT(dancer.festivals[2051]["temperament"], 500);
    EXPECT_GT(dancer.shortPeriods, 0) << "money binds";
    // ... and her attributes meet the dancer's ending.
    const eng::Dictionary& ballerina = manager_->endingTable.get("11").asDictionary();
    for (const char* key : {"glamour", "temperament"}) {
        ASSERT_FALSE(ballerina.get(key).asString().empty());
        EXPECT_GE(dancer.attributes[key], toInt(ballerina.get(key).asString())) << key;
    }
}

}  // namespace
