// The scenes of daily life played headless to "fin": the schedule's scenes (every event the five
// schedule tables name), the talks at home, the town's places and the holidays, each along its first,
// second and third choices. Sources are packed from assets/csv into a temporary asset folder; the
// tables and album lists are read from assets/data.
#include "EventViewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EventLayer.h"
#include "GameManager.h"
#include "KivUtils.h"
#include "Player.h"
#include "ScriptPlaying.h"
#include "TestGuard.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/PropertyList.h"

namespace {

namespace fs = std::filesystem;
using desktop::EventViewer;

// The simulated step in seconds. Nothing waits on the real clock, so the 300 seconds that play()
// allows are at most about 9000 steps.
constexpr double kFrame = 1.0 / 30;

// Both ends are included, so addRange(ids, 61401, 61401) adds exactly one number.
void addRange(std::vector<int>& ids, int first, int last) {
    for (int id = first; id <= last; ++id) ids.push_back(id);
}

// Every number of daily life but the schedule's, which come from its tables.
std::vector<int> fixedNumbers() {
    std::vector<int> ids;
    addRange(ids, 6101, 6105);
    addRange(ids, 76111, 76115);
    addRange(ids, 76121, 76124);
    addRange(ids, 76131, 76135);
    addRange(ids, 77003, 77006);
    ids.push_back(114);
    addRange(ids, 6201, 6210);
    addRange(ids, 6301, 6306);
    addRange(ids, 104, 112);
    addRange(ids, 61102, 61142);  // 61101 opens Etiquette and belongs to the story
    addRange(ids, 61201, 61206);
    addRange(ids, 61301, 61308);
    addRange(ids, 61401, 61401);
    addRange(ids, 61501, 61504);
    addRange(ids, 61601, 61611);
    addRange(ids, 62401, 62406);
    addRange(ids, 61701, 61729);
    addRange(ids, 62101, 62113);
    for (int k = 1; k <= 8; ++k) addRange(ids, 3001 + 100 * k, 3004 + 100 * k);
    return ids;
}

class DailyLifeScriptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = guard_.folder();
        testsupport::prepareScriptFolder(folder_, true);
    }
    void TearDown() override { viewer_.reset(); }

    // The schedule's scenes: every event of the five tables that start them.
    static std::vector<int> scheduleNumbers() {
        std::set<int> ids;
        for (const char* table : {"FirstEvent.plist", "DailyEvent.plist", "EndEvent.plist", "runkup10.plist",
                                  "runkup30.plist"}) {
            eng::Dictionary entries = eng::PropertyList::readDictionary(table);
            EXPECT_FALSE(entries.empty()) << table;
            for (const auto& entry : entries) ids.insert(std::stoi(entry.second.asString()));
        }
        // The later openings and the closings by age group and level, and the outing's pools.
        for (const char* table : {"ActivityScenes.plist", "ClosingScenes.plist", "OutingScenes.plist"})
            for (const auto& item : eng::PropertyList::readDictionary(table))
                for (const auto& pool : item.second.asDictionary())
                    for (const std::string& id : pool.second.asStrings()) ids.insert(std::stoi(id));
        return std::vector<int>(ids.begin(), ids.end());
    }

    bool pack(int id) {
        std::string text = testsupport::readScriptSource(id);
        if (text.empty()) return false;
        testsupport::packScript(folder_, id, text);
        return true;
    }

    // Plays with the auto-tapper taking choice `pick` at every question; true when "fin" was reached.
    bool play(int id, int pick) {
        eng::Director::instance().reset();
        lines_.clear();
        viewer_ = std::make_unique<EventViewer>(testsupport::autotapping(id, std::vector<int>(16, pick)), [this](const std::string& line) { lines_.push_back(line); });
        return viewer_->start() && testsupport::runViewer(*viewer_, 300, kFrame);
    }

    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    fs::path folder_;
    std::unique_ptr<EventViewer> viewer_;
    // What the viewer reported during the latest play only.
    std::vector<std::string> lines_;
};

TEST_F(DailyLifeScriptsTest, EveryScenePlaysToItsEndAlongEachChoice) {
    std::vector<int> ids = scheduleNumbers();
    // A lower bound on the distinct schedule events, so that a table that lost its rows cannot let
    // the test pass by playing little.
    ASSERT_GE(ids.size(), 77u);
    for (int id : fixedNumbers()) ids.push_back(id);
    for (int id : ids) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(pack(id)) << "no script assets/csv/event_" << id << ".txt";
        // The row's first field is read only when the check fails, and then the row has at least
        // ten fields.
        for (const auto& row : EventLayer::readEventCSVWithID(id)) EXPECT_LE(row.size(), 9u) << row[0];
        // Declared outside the loop over picks: one question seen along the first choice is enough
        // to play the other two as well. A scene that asks is played three times, one that never
        // asks only once.
        bool asks = false;
        for (int pick = 1; pick <= 3; ++pick) {
            // A new capture for each play, so a fault logged along one choice is not blamed on the
            // next.
            eng::LogCapture log;
            ASSERT_TRUE(play(id, pick)) << "did not reach fin with choice " << pick;
            EXPECT_FALSE(log.contains("the event ends")) << "the script ran into a fault";
            ASSERT_GE(lines_.size(), 2u);
            EXPECT_EQ(lines_.back(), "event " + std::to_string(id) + " ended");
            for (const std::string& line : lines_) {
                EXPECT_EQ(line.find('$'), std::string::npos) << line;
                if (line.find(": chose ") != std::string::npos) asks = true;
            }
            if (!asks) break;  // without a question the other picks play the same rows
        }
    }
}

TEST_F(DailyLifeScriptsTest, EachHolidayShowsItsOwnAlbumPicture) {
    // Holiday "3Ks" (year number K, season s) shows picture 60 + 4 (K - 1) + s, once in the album.
    eng::LogCapture quiet;  // the temporary folder holds no pictures: their misses are expected
    eng::Value::Array listed = eng::PropertyList::readArray("cg_holiday.plist");
    ASSERT_EQ(listed.size(), 32u);
    for (int k = 1; k <= 8; ++k) {
        for (int s = 1; s <= 4; ++s) {
            // For example k = 2, s = 3 is event 3203 with picture 60 + 4 + 3 = 67; the last, event
            // 3804, shows picture 92.
            const int id = 3000 + 100 * k + s;
            const std::string picture = std::to_string(60 + 4 * (k - 1) + s);
            SCOPED_TRACE(id);
            ASSERT_TRUE(pack(id));
            std::vector<std::string> shown;
            for (const auto& row : EventLayer::readEventCSVWithID(id))
                if (row.size() > 4 && row[1] == "cgin") shown.push_back(row[4]);
            // Comparing whole lists demands exactly one "cgin" row: a second picture fails just as
            // a wrong one does.
            EXPECT_EQ(shown, std::vector<std::string>{picture});
            ASSERT_TRUE(play(id, 1));
            const eng::Value::Array& album = GameManager::sharedGameManager()->player->imageDict.get("holiday").asArray();
            EXPECT_TRUE(KivUtils::containsString(album, picture));
        }
    }
    // All 32 plays share one player, so the album adds up over the loop; 32 entries at the end
    // mean each picture was added once and nothing else came in.
    EXPECT_EQ(GameManager::sharedGameManager()->player->imageDict.get("holiday").asArray().size(), 32u);
}

TEST_F(DailyLifeScriptsTest, EachNewYearShowsAPictureOfItsOwnAtHerAge) {
    // On the first of January of year Y she is 12 + (Y - 2046): event pictures 1-20 show her at
    // 12-13, 21-40 at 14-15, 41-60 at 16-17.
    eng::LogCapture quiet;  // the temporary folder holds no pictures
    std::set<int> events, pictures;
    for (int year = 2047; year <= 2051; ++year) {
        const int id = GameManager::newYearEvent(year);
        SCOPED_TRACE(id);
        EXPECT_TRUE(events.insert(id).second) << "two Januaries play one night";
        ASSERT_TRUE(pack(id));
        std::vector<int> shown;
        for (const auto& row : EventLayer::readEventCSVWithID(id))
            if (row.size() > 4 && row[1] == "cgin") shown.push_back(std::stoi(row[4]));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(pictures.insert(shown[0]).second) << "picture " << shown[0] << " is another year's";
        const int age = 12 + (year - 2046);
        const int group = age <= 13 ? 1 : age <= 15 ? 2 : 3;
        EXPECT_GE(shown[0], 20 * (group - 1) + 1);
        EXPECT_LE(shown[0], 20 * group);
        ASSERT_TRUE(play(id, 1));
        const eng::Value::Array& album = GameManager::sharedGameManager()->player->imageDict.get("event").asArray();
        EXPECT_TRUE(KivUtils::containsString(album, std::to_string(shown[0])));
    }
}

TEST_F(DailyLifeScriptsTest, NoTwoScenesShareALine) {
    std::vector<int> ids = scheduleNumbers();
    for (int id : fixedNumbers()) ids.push_back(id);
    std::map<std::string, int> firstSeen;
    for (int id : ids) {
        std::string text = testsupport::readScriptSource(id);
        std::stringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            std::vector<std::string> fields = KivUtils::split(line, ";");
            if (fields.size() < 6 || fields[1] != "say") continue;
            for (const std::string& page : KivUtils::split(fields[5], "|")) {
                if (page.size() < 16) continue;  // a short reply such as "Thank you." may well recur
                auto seen = firstSeen.emplace(page, id);
                EXPECT_TRUE(seen.second || seen.first->second == id)
                    << "event " << id << " repeats a line of event " << seen.first->second << ": " << page;
            }
        }
    }
}

}  // namespace
