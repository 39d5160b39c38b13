// The log: levels, the terminal threshold, captures that see every level, and lines holding binary.
#include <gtest/gtest.h>

#include <string>

#include "eng/Log.h"

using namespace eng;

namespace {
// Saves the threshold when built and puts it back when the scope ends, also when a failed ASSERT
// returns early. Declare it before the first setLogThreshold call, or it saves the changed value
// and the setting leaks into later tests.
struct ThresholdGuard {
    LogLevel saved = logThreshold();
    ~ThresholdGuard() { setLogThreshold(saved); }
};
}  // namespace

TEST(Log, ThePlainCallIsADebugLineAndCapturesSeeEveryLevel) {
    ThresholdGuard guard;
    // Debug, info and warning lines rank below this threshold, so finding them in the capture
    // shows that captures bypass it.
    setLogThreshold(LogLevel::Error);
    LogCapture capture;
    log("column name");
    logf("strLine = %d", 7);
    logWarning("a warning");
    logWarningf("warning %s", "two");
    logErrorf("error %d", 3);
    log(LogLevel::Info, "info");
    logf(LogLevel::Info, "info %d", 2);
    ASSERT_EQ(capture.lines(), (std::vector<std::string>{"column name", "strLine = 7", "a warning", "warning two",
                                                         "error 3", "info", "info 2"}));
    EXPECT_EQ(capture.levels(), (std::vector<LogLevel>{LogLevel::Debug, LogLevel::Debug, LogLevel::Warning,
                                                       LogLevel::Warning, LogLevel::Error, LogLevel::Info,
                                                       LogLevel::Info}));
    EXPECT_EQ(capture.levelOf("warning two"), LogLevel::Warning);
    // A long line is kept whole.
    logf("%s", std::string(3000, 'x').c_str());
    EXPECT_EQ(capture.lines().back().size(), 3000u);
}

TEST(Log, StandardErrorShowsWarningsByDefaultAndDebugWhenAsked) {
    ThresholdGuard guard;
    setLogThreshold(LogLevel::Warning);
    testing::internal::CaptureStderr();
    log("quiet debug");
    logf(LogLevel::Info, "quiet info");
    logWarning("loud warning");
    logError("loud error");
    std::string shown = testing::internal::GetCapturedStderr();
    // Warnings and errors carry a level prefix on the terminal, while the debug line shown further
    // down has none.
    EXPECT_EQ(shown, "warning: loud warning\nerror: loud error\n");

    setLogThreshold(LogLevel::Debug);
    testing::internal::CaptureStderr();
    log("now shown");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "now shown\n");
}

TEST(Log, LevelNamesAndBinaryKeptOffTheTerminal) {
    LogLevel level = LogLevel::Error;
    EXPECT_TRUE(parseLogLevel("DEBUG", &level));
    EXPECT_EQ(level, LogLevel::Debug);
    EXPECT_TRUE(parseLogLevel("warn", &level));
    EXPECT_EQ(level, LogLevel::Warning);
    EXPECT_FALSE(parseLogLevel("loud", &level));
    // An unknown name returns false and leaves the output untouched, so the level from the parse
    // before remains.
    EXPECT_EQ(level, LogLevel::Warning);
    EXPECT_STREQ(logLevelName(LogLevel::Info), "info");

    EXPECT_EQ(printableLogText("plain\ttext \xe5\x8d\x81"), "plain\ttext \xe5\x8d\x81");
    // The length is given because a zero byte would end a plain C string: a, escape, [2J, b, zero,
    // 0xFF and carriage return make 9 bytes.
    EXPECT_EQ(printableLogText(std::string("a\x1b[2Jb\x00\xff\r", 9)), "a\\x1B[2Jb\\x00\\xFF\\x0D");
    EXPECT_EQ(printableLogText("\xe5\x8d"), "\\xE5\\x8D");  // a broken sequence
}
