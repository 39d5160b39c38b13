// The story's trigger rows (assets/events/triggers.json) over six game years: a daughter who
// grows month by month is asked for events the way the screens ask (the home screen at the start
// of each month and again after each event it pushed, every passing day, every place, the national
// day) through the game's own trigger check. Every story event must happen once, in its year, and
// the rows must not starve each other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameManager.h"
#include "Player.h"
#include "Settings.h"
#include "TestGuard.h"
#include "TriggerDatabase.h"
#include "eng/Assets.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(HEARTH_TEST_DATA).parent_path().parent_path() / "assets";

const std::vector<std::string> kPlaces = {"out-castle", "out-square",  "out-shopping",  "out-forestpark",
                                          "out-blackstreet", "out-church", "out-alley", "out-rabbitbar",
                                          "out-foxshop", "out-lake"};

// Which relationship an arc's events move: the first digits of the event number.
std::string personOf(int id) {
    if (id / 100 == 12) return "boy1Feel";
    if (id / 100 == 15 || id == 5901) return "boy2Feel";
    if (id / 100 == 13) return "boy3Feel";
    if (id / 100 == 17 || id == 2018) return "girl1Feel";
    if (id / 100 == 18 || id == 2004) return "girl2Feel";
    if (id / 100 == 19 || id == 51001) return "girl3Feel";
    return "";
}

// The branches an event's answers end in ("fin" rows that name one), in the order of the script.
std::vector<int> branchesOf(int id) {
    std::vector<int> branches;
    std::ifstream in(kAssets / "csv" / ("event_" + std::to_string(id) + ".txt"));
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, ';');) fields.push_back(field);
        if (fields.size() > 4 && fields[1] == "fin" && !fields[4].empty()) branches.push_back(std::stoi(fields[4]));
    }
    return branches;
}

struct Happening {
    int year;   // game year 1..6
    int month;
    int order = 0;  // how many events came before it in that life
};

class StoryCalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = guard_.folder();
        std::ifstream in(kAssets / "events" / "triggers.json");
        std::stringstream source;
        source << in.rdbuf();
        std::string fault;
        ASSERT_TRUE(TriggerDatabase::parseSource(source.str(), "triggers.json", rows_, fault)) << fault;
        eng::Assets::instance().setSearchPaths({folder_.string()});
        Settings::instance().reload();
        ASSERT_TRUE(TriggerDatabase::write(rows_, Settings::instance().eventKey(),
                                           (folder_ / "database.sqlite").string(), fault))
            << fault;
        manager_ = GameManager::sharedGameManager();
    }

    // Six years; `sinPerYear` makes her wilder as she grows; she gives the first answer of every
    // question, or the last. Returns each event (and answer) and when it came.
    std::map<int, Happening> live(int sinPerYear, bool firstAnswers) {
        Player& p = *manager_->player;
        p.eventArray.clear();
        p.dataDict.clear();
        p.opinionDict.clear();
        p.classDic.clear();
        p.birth_months = 10;
        p.birth_days = 1;
        std::map<int, Happening> happened;
        std::map<std::string, int> feelings;
        auto see = [&](int id, int year, int month) {
            if (id == 0) return false;
            p.eventArray.push_back(std::to_string(id));
            const int order = static_cast<int>(happened.size());
            EXPECT_TRUE(happened.emplace(id, Happening{year, month, order}).second) << "event " << id << " happened twice";
            std::string person = personOf(id);
            if (!person.empty()) feelings[person] += 2;  // the arcs' rewards move a relationship by two
            std::vector<int> branches = branchesOf(id);
            if (!branches.empty()) {
                int answer = firstAnswers ? branches.front() : branches.back();
                p.eventArray.push_back(std::to_string(answer));
                happened.emplace(answer, Happening{year, month, order + 1});
            }
            for (const auto& [key, value] : feelings) p.opinionDict.set(key, std::to_string(value));
            return true;
        };
        for (int year = 1; year <= 6; ++year) {
            for (int month = 1; month <= 12; ++month) {
                int done = (year - 1) * 12 + month;  // months lived: one dance and one magic period each
                p.years = 2045 + year;
                p.months = month;
                p.days = 1;
                for (const char* key : {"physical_power", "brains", "force", "magic", "glamour", "temperament",
                                        "morality", "proper_pride", "feel", "thoughtfulness", "popularity"})
                    p.dataDict.set(key, std::to_string(20 + 8 * done) + ".0");
                p.dataDict.set("sin", std::to_string(sinPerYear * year) + ".0");
                for (const char* item : {"17", "9"})
                    p.classDic.set(item, eng::Value::Array{eng::Value("1"), eng::Value(std::to_string(done))});
                // The home screen: festivals on their first days, otherwise the events of "main",
                // asked again each time it reappears after one of them.
                if (month == 10) see(manager_->checkOneEvent("celebrations"), year, month);
                for (int again = 0; again < 12 && see(manager_->checkOneEvent("main"), year, month); ++again) {}
                for (int day = 1; day <= 28; ++day) {
                    p.days = day;
                    p.nowSubjectID = 5;
                    std::vector<std::string> found = manager_->checkEventWithScene("execute");
                    if (month == p.birth_months && day == p.birth_days) {
                        std::vector<std::string> more = manager_->checkEventWithScene("birthday");
                        found.insert(found.end(), more.begin(), more.end());
                    }
                    p.nowSubjectID = 0;
                    for (const std::string& id : found) see(std::stoi(id), year, month);
                }
                // An outing that visits every place once a month.
                p.days = 15;
                for (const std::string& place : kPlaces) {
                    int id = manager_->checkOneEvent(place.c_str());
                    // What the place plays when no trigger holds, where the story relies on it:
                    // the Inner City's opening, the witch's door on a stroll, the fight's outcome.
                    if (id == 0 && place == "out-castle" && !happened.count(61101)) id = 61101;
                    if (id == 0 && place == "out-alley" && !happened.count(2013)) id = 2013;
                    see(id, year, month);
                    if (id == 1603) see(sinPerYear == 0 ? 16031 : 16032, year, month);
                }
            }
        }
        return happened;
    }

    GameManager* manager_ = nullptr;
    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    fs::path folder_;
    std::vector<TriggerDatabase::Row> rows_;
};

TEST_F(StoryCalendarTest, EveryStoryEventHappensOnceInItsYear) {
    std::map<int, Happening> good = live(0, true);
    std::map<int, Happening> wild = live(60, false);
    std::map<int, Happening> wildButWarm = live(60, true);
    ASSERT_GE(rows_.size(), 60u);
    for (const TriggerDatabase::Row& row : rows_) {
        int id = std::stoi(row.event);
        bool happened = good.count(id) || wild.count(id) || wildButWarm.count(id);
        EXPECT_TRUE(happened) << "event " << id << " never happens";
    }
    // Anchors of the story's calendar.
    auto when = [&](int id) { return good.count(id) ? good.at(id) : Happening{0, 0, 0}; };
    EXPECT_EQ(when(2001).year, 1);
    EXPECT_EQ(when(2001).month, 1) << "the first morning is the first morning";
    EXPECT_EQ(when(1402).year, 1);
    EXPECT_EQ(when(1402).month, 10) << "the first national day";
    for (int meeting : {1501, 1701, 1801, 1901, 1301}) EXPECT_EQ(when(meeting).year, 1) << meeting;
    EXPECT_EQ(when(1407).year, 6) << "the last winter";
    EXPECT_EQ(when(1206).year, 6);
    for (int id : {1603, 1505, 2007}) EXPECT_GE(when(id).year, 4) << id;
    // Each arc in its order (two scenes of one arc may fall in one month: at home, then in town).
    for (auto [before, after] : std::vector<std::pair<int, int>>{
             {1201, 1202}, {1204, 1205}, {1502, 1503}, {1505, 1506}, {1303, 1304}, {1702, 1703},
             {1803, 1807}, {1906, 1903}, {1601, 1605}, {1602, 1603}, {5501, 5601}}) {
        Happening a = when(before), b = when(after);
        EXPECT_LT(a.order, b.order) << before << " before " << after;
    }
    // The wild road: the late night, then the night she does not come home; the good one has neither.
    EXPECT_TRUE(wild.count(2005) && wild.count(120));
    EXPECT_FALSE(good.count(2005) || good.count(120));
}

}  // namespace
