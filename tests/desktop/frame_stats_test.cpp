// --frame-stats: percentiles by nearest rank and the screen of the worst frame, and the line a
// headless run prints at exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopApp.h"
#include "FrameStats.h"
#include "TestGuard.h"

TEST(FrameStats, MedianP99AndTheWorstFramesScreen) {
    const struct {
        const char* name;
        std::vector<double> times;
        std::string expected;
    } cases[] = {
        {"none", {}, "frame stats: 0 frames"},
        {"one", {4}, "frame stats: 1 frames, median 4.00 ms, p99 4.00 ms, worst 4.00 ms (B)"},
        {"even count: the lower middle", {1, 2, 3, 40}, "frame stats: 4 frames, median 2.00 ms, p99 40.00 ms, worst 40.00 ms (A)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desktop::FrameStats stats;
        for (size_t i = 0; i < c.times.size(); ++i) stats.add(c.times[i], c.times[i] >= 4 ? (i % 2 ? "A" : "B") : "C");
        EXPECT_EQ(stats.summary(), c.expected);
    }
    // A hundred frames: p99 is the 99th, not the one hitch.
    desktop::FrameStats stats;
    for (int i = 1; i <= 99; ++i) stats.add(1.0 + i / 100.0, "MainLayer");
    stats.add(58, "ExecuteLayer");
    EXPECT_EQ(stats.summary(), "frame stats: 100 frames, median 1.50 ms, p99 1.99 ms, worst 58.00 ms (ExecuteLayer)");
}

TEST(FrameStats, AHeadlessRunTimesEveryFrameAndSaysSoAtExit) {
    testsupport::TestGuard guard;  // the program sets the process's state up as it runs
    desktop::LaunchOptions options;
    options.headless = true;
    options.openScreen = "title";
    options.afterGiven = true;
    options.screenshotAfter = 0.5;
    options.frameStats = true;
    options.dataDir = guard.path("data");
    desktop::DesktopApp app(options);
    testing::internal::CaptureStdout();
    const int status = app.run();
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_NE(said.find("frame stats: 30 frames, median "), std::string::npos) << said;
    EXPECT_NE(said.find(" ms (TitleLayer)"), std::string::npos) << said;
}
