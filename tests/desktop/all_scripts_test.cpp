// Every event script in assets/csv played headless to "fin" along every way its choices can go:
// the event viewer's auto-tapper taps the bubbles and captions as a player would and takes the
// choices of one path; each path played names the choices it met, and every other answer to each
// of them becomes a path of its own. Scripts are packed into a temporary asset folder per group.
#include "EventViewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "EventLayer.h"
#include "KivUtils.h"
#include "ScriptPlaying.h"
#include "TestGuard.h"
#include "eng/Director.h"
#include "eng/Log.h"

namespace {

namespace fs = std::filesystem;
using desktop::EventViewer;

constexpr double kFrame = 1.0 / 30;
constexpr size_t kDeepestChoice = 16;  // answers one path can give; a script asking more loops
constexpr size_t kGroupSize = 24;      // scripts per test, so that each stays well inside its time

std::vector<int> everyScript() {
    std::vector<int> ids;
    for (const auto& entry : fs::directory_iterator(testsupport::shippedSources() / "csv")) {
        int id = 0;
        std::string name = entry.path().filename().string();
        if (std::sscanf(name.c_str(), "event_%d.txt", &id) == 1 && name == "event_" + std::to_string(id) + ".txt")
            ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

struct Group {
    std::vector<int> ids;
};

void PrintTo(const Group& group, std::ostream* out) {
    *out << group.ids.size() << " scripts, " << group.ids.front() << " to " << group.ids.back();
}

std::vector<Group> groups() {
    std::vector<Group> result;
    std::vector<int> ids = everyScript();
    for (size_t i = 0; i < ids.size(); i += kGroupSize)
        result.push_back({std::vector<int>(ids.begin() + static_cast<long>(i),
                                           ids.begin() + static_cast<long>(std::min(ids.size(), i + kGroupSize)))});
    return result;
}

// The 1-based answers a "choose" row offers (those of three parts, as the event player counts them).
std::vector<int> answersOf(const std::vector<std::string>& row) {
    std::vector<int> answers;
    for (size_t column = 4; column <= 6; ++column)
        if (KivUtils::split(EventLayer::field(row, column), "||").size() == 3) answers.push_back(static_cast<int>(column) - 3);
    return answers;
}

class AllScriptsTest : public ::testing::TestWithParam<Group> {
protected:
    void SetUp() override {
        folder_ = guard_.folder();
        testsupport::prepareScriptFolder(folder_, true);
    }
    void TearDown() override { viewer_.reset(); }

    void pack(int id) { testsupport::packScript(folder_, id, testsupport::readScriptSource(id)); }

    // One path: the answers given in order (the first answer once they run out). Returns the rows
    // at which choices were met, in order; `ended` tells whether "fin" was reached cleanly.
    std::vector<int> play(int id, const std::vector<int>& answers, bool& ended) {
        eng::Director::instance().reset();
        lines_.clear();
        std::vector<int> given = answers;
        given.resize(kDeepestChoice, 1);
        viewer_ = std::make_unique<EventViewer>(testsupport::autotapping(id, given), [this](const std::string& line) { lines_.push_back(line); });
        ended = false;
        std::vector<int> met;
        eng::LogCapture log;  // also keeps quiet the pictures the temporary folder lacks
        if (!viewer_->start()) return met;
        testsupport::runViewer(*viewer_, 600, kFrame);
        for (const std::string& line : lines_) {
            int row = 0, answer = 0;
            if (std::sscanf(line.c_str(), "row %d: chose %d:", &row, &answer) == 2) met.push_back(row);
            EXPECT_EQ(line.find('$'), std::string::npos) << "a name was not filled in: " << line;
            EXPECT_EQ(line.find("cannot be taken"), std::string::npos) << line;
        }
        ended = viewer_->isFinished() && !lines_.empty() && lines_.back() == "event " + std::to_string(id) + " ended" &&
                !log.contains("the event ends");
        return met;
    }

    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    fs::path folder_;
    std::unique_ptr<EventViewer> viewer_;
    std::vector<std::string> lines_;
};

TEST_P(AllScriptsTest, EveryScriptPlaysToItsEndAlongEveryChoice) {
    for (int id : GetParam().ids) {
        SCOPED_TRACE("event " + std::to_string(id));
        pack(id);
        const std::vector<std::vector<std::string>> rows = EventLayer::readEventCSVWithID(id);
        ASSERT_FALSE(rows.empty());
        // Paths still to play, each the answers that lead into it; every answer to a choice a
        // played path met, other than the one it gave, starts one more.
        std::vector<std::vector<int>> waiting{{}};
        while (!waiting.empty()) {
            std::vector<int> answers = waiting.back();
            waiting.pop_back();
            std::string path;
            for (int a : answers) path += std::to_string(a);
            SCOPED_TRACE("answers \"" + path + "\" (then the first)");
            bool ended = false;
            std::vector<int> met = play(id, answers, ended);
            ASSERT_TRUE(ended) << (lines_.empty() ? std::string("nothing played") : lines_.back()) << "; "
                               << (viewer_ ? viewer_->whyNotEnded(false) : std::string());
            for (size_t i = answers.size(); i < met.size() && i < kDeepestChoice; ++i) {
                ASSERT_GE(met[i], 1);
                ASSERT_LE(static_cast<size_t>(met[i]), rows.size());
                for (int other : answersOf(rows[static_cast<size_t>(met[i] - 1)])) {
                    if (other == 1) continue;
                    std::vector<int> next(answers);
                    next.resize(i, 1);
                    next.push_back(other);
                    waiting.push_back(next);
                }
            }
        }
    }
}

std::string groupName(const ::testing::TestParamInfo<Group>& info) {
    return "events_" + std::to_string(info.param.ids.front()) + "_to_" + std::to_string(info.param.ids.back());
}

INSTANTIATE_TEST_SUITE_P(Scripts, AllScriptsTest, ::testing::ValuesIn(groups()), groupName);

}  // namespace
