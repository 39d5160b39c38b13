// The event viewer headless: its printed lines, its auto-taps on bubbles, captions and choices,
// the --choose list, and every shipped script played to its end along every choice.
// Scripts are packed with CSVParse::packText into a temporary asset folder.
#include "EventViewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "EventLayer.h"
#include "Player.h"
#include "ScriptPlaying.h"
#include "TestGuard.h"
#include "eng/Director.h"
#include "eng/Log.h"

namespace {

namespace fs = std::filesystem;
using desktop::EventViewer;
using desktop::EventViewerOptions;

// The fixture points the asset search path at an empty folder of the test's own and puts the
// engine's shared objects back to a fresh state around each test. A test writes its script there
// with pack(), then play() runs a viewer on it, frame by frame on virtual time, while the printed
// lines collect in lines_. The assertions read those lines, the captured log and whyNotEnded().
// play() neither clears lines_ nor resets the director, so a test that plays more than once does
// both between runs.
constexpr double kFrame = 1.0 / 60;

class EventViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = guard_.folder();
        testsupport::prepareScriptFolder(folder_, false);
    }
    void TearDown() override { viewer_.reset(); }

    void pack(int id, const std::string& plain) { testsupport::packScript(folder_, id, plain); }

    // Plays with the auto-tapper until the event ends or `limit` seconds pass; true when it ended.
    bool play(int id, std::vector<int> choices, double limit = 600) {
        EventViewerOptions options;
        options.eventID = id;
        options.autotap = true;
        options.choices = std::move(choices);
        viewer_ = std::make_unique<EventViewer>(options, [this](const std::string& line) { lines_.push_back(line); });
        return viewer_->start() && testsupport::runViewer(*viewer_, limit, kFrame);
    }

    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    fs::path folder_;
    std::unique_ptr<EventViewer> viewer_;
    std::vector<std::string> lines_;
};

// A pick is a single digit from 1 to 3, which is why "12" is refused rather than read as twelve,
// and one bad entry rejects the whole list.
TEST_F(EventViewerTest, ChoiceListsAreParsed) {
    struct Case {
        const char* text;
        std::optional<std::vector<int>> picks;
    };
    const Case cases[] = {
        {"2,1,3", std::vector<int>{2, 1, 3}},
        {"1", std::vector<int>{1}},
        {"", std::nullopt},
        {"2,,1", std::nullopt},
        {"4", std::nullopt},
        {"1,x", std::nullopt},
        {"12", std::nullopt},
    };
    // An optional without a value never equals one holding a vector, so an empty list returned for
    // bad text would fail here.
    for (const Case& c : cases) EXPECT_EQ(EventViewer::parseChoices(c.text), c.picks) << c.text;
}

TEST_F(EventViewerTest, PrintsEachRowAndTapsThroughPagesCaptionsAndChoices) {
    // The header line is itself played as row 1, with its last three columns as arguments. A
    // choice reads reward||text||jump: "Stay" leads to row 6, "Loop" back to row 2, and "bad" does
    // not have that form.
    pack(7100,
         "row;command;jump;note;a;b;c\n"
         "2;scene;0;;3;;The square\n"
         "3;say;0;;1;Hello, $girlname.|It is me, $myname.\n"
         "4;word;0;;Line one|Line two\n"
         "5;choose;0;;0||Stay||6;0||Loop||2;bad\n"
         "6;fin\n");
    // The first pass takes choice 2 and jumps back to row 2; the second takes choice 1 and goes on
    // to row 6. Rows 2 to 5 are therefore printed twice.
    ASSERT_TRUE(play(7100, {2, 1}));
    const std::vector<std::string> expected = {
        "event 7100: playing csv/event_7100.csv, tapping for the player",
        "row 1: command a; b; c",
        "row 2: scene 3; ; The square",
        "row 3: say 1: Hello, Emma. | It is me, Pops.",
        "row 4: word Line one|Line two",
        "row 5: choose 1) Stay 2) Loop 3) (no choice)",
        "row 5: chose 2: Loop",
        "row 2: scene 3; ; The square",
        "row 3: say 1: Hello, Emma. | It is me, Pops.",
        "row 4: word Line one|Line two",
        "row 5: choose 1) Stay 2) Loop 3) (no choice)",
        "row 5: chose 1: Stay",
        "row 6: fin",
        "event 7100 ended",
    };
    EXPECT_EQ(lines_, expected);
}

TEST_F(EventViewerTest, AChoiceThatCannotBeTakenFallsBackToTheFirst) {
    pack(7101, "row;command\n2;choose;0;;0||Only||3;x;y\n3;fin\n");
    ASSERT_TRUE(play(7101, {3}));
    EXPECT_EQ(lines_[3], "row 2: choice 3 cannot be taken; taking the first that can");
    EXPECT_EQ(lines_[4], "row 2: chose 1: Only");
}

TEST_F(EventViewerTest, AnEventThatDoesNotReachItsEndSaysWhy) {
    // A "choose" row with no choice that can be taken ends the event at once, with one line.
    pack(7103, "row;command\n2;choose;0;;x;y;z\n3;fin\n");
    eng::LogCapture log;
    // The play counts as finished although the script never reached "fin"; only the last line and
    // whyNotEnded() tell the two apart.
    ASSERT_TRUE(play(7103, {}));
    EXPECT_EQ(log.count("\"choose\" has no choice"), 1);
    EXPECT_EQ(lines_.back(), "event 7103 stopped before its end: row 2: \"choose\" has no choice of the form "
                             "reward||text||jump");
    // A fault is reported whether or not the stop was asked for, unlike the timeout below, where
    // the argument decides.
    EXPECT_NE(viewer_->whyNotEnded(true), "");
    EXPECT_NE(viewer_->whyNotEnded(false), "");

    // One still waiting when the time runs out has not ended either, unless the stop was asked for.
    pack(7104, "row;command\n2;say;0;;1;a|b|c|d|e\n3;fin\n");
    eng::Director::instance().reset();
    lines_.clear();
    // At 1.5 seconds the run gets about 90 frames, too few to tap through five pages, so the event
    // is still waiting in row 2.
    EXPECT_FALSE(play(7104, {}, 1.5));
    EXPECT_EQ(viewer_->whyNotEnded(true), "");
    EXPECT_EQ(viewer_->whyNotEnded(false), "still at row 2 when the time ran out");

    eng::Director::instance().reset();
    lines_.clear();
    // The same script with the default limit reaches its end, which shows that only the time was
    // lacking above.
    ASSERT_TRUE(play(7104, {}));
    EXPECT_EQ(viewer_->whyNotEnded(false), "");
    EXPECT_EQ(lines_.back(), "event 7104 ended");
}

TEST_F(EventViewerTest, MissingScriptsAndEventZeroDoNotStart) {
    EventViewerOptions options;
    options.eventID = 0;
    EventViewer zero(options, [this](const std::string& line) { lines_.push_back(line); });
    EXPECT_FALSE(zero.start());
    options.eventID = 7102;
    EventViewer missing(options, [this](const std::string& line) { lines_.push_back(line); });
    EXPECT_FALSE(missing.start());
    EXPECT_EQ(lines_, (std::vector<std::string>{"event 0 is no event",
                                                "event 7102: no script rows in csv/event_7102.csv"}));
    // SetUp reset the director, so a scene found here would have been put up by one of the failed
    // starts.
    EXPECT_EQ(eng::Director::instance().runningScene(), nullptr);
}

// Every shipped script, once per choice position: the k-th run takes choice k wherever it can
// (a row with fewer choices falls back to its first), so each branch is played at least once.
TEST_F(EventViewerTest, TheStoryScriptsPlayToTheirEndAlongEveryChoice) {
    const fs::path sources = testsupport::shippedSources() / "csv";
    std::vector<int> ids;
    for (const auto& entry : fs::directory_iterator(sources)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("event_", 0) == 0 && entry.path().extension() == ".txt")
            ids.push_back(std::stoi(name.substr(6)));
    }
    std::sort(ids.begin(), ids.end());
    ASSERT_GE(ids.size(), 100u);
    for (int id : ids) {
        SCOPED_TRACE(id);
        const std::string text = testsupport::readScriptSource(id);
        ASSERT_FALSE(text.empty());
        pack(id, text);
        size_t chooseRows = 0, widest = 1;
        // A ";" inside a text would cut it short and shift the columns after it.
        for (const auto& row : EventLayer::readEventCSVWithID(id)) {
            EXPECT_LE(row.size(), 9u) << row[0];
            if (row.size() > 1 && row[1] == "choose") {
                ++chooseRows;
                size_t choices = 0;
                for (size_t column = 4; column < row.size() && column <= 6; ++column) choices += !row[column].empty();
                widest = std::max(widest, choices);
            }
        }
        for (size_t k = 1; k <= widest; ++k) {
            SCOPED_TRACE("choice " + std::to_string(k));
            eng::Director::instance().reset();
            lines_.clear();
            eng::LogCapture log;
            ASSERT_TRUE(play(id, std::vector<int>(chooseRows, static_cast<int>(k))));
            EXPECT_FALSE(log.contains("the event ends")) << "the script ran into a fault";
            EXPECT_EQ(lines_.back(), "event " + std::to_string(id) + " ended");
            // The last row played is "fin", bare or naming the branch it ends ("fin 12051").
            const std::string& last = lines_[lines_.size() - 2];
            const size_t fin = last.find(": fin");
            ASSERT_NE(fin, std::string::npos) << last;
            EXPECT_TRUE(last.size() == fin + 5 || last.compare(fin + 5, 1, " ") == 0) << last;
            for (const std::string& line : lines_) EXPECT_EQ(line.find('$'), std::string::npos) << line;
        }
    }
}

}  // namespace
