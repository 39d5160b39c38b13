// The hearth command line: accepted forms and the message for each fault.
#include <gtest/gtest.h>

#include "CommandLine.h"

using desktop::parseCommandLine;

// One long argument list sets many options at once, so a value taken by the wrong option shows up
// in a neighbouring check. The seed 4294967295 is 2^32 - 1, the largest an unsigned 32-bit number
// holds; the rejection table below tries 4294967296, one more, and expects an error.
TEST(CommandLine, ReadsEveryOption) {
    auto r = parseCommandLine({"--assets", "/a", "--data-dir", "/d", "--headless", "--screenshot",
                               "shot.png", "--after", "2.5", "--seed", "4294967295", "--size", "720x1280"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.assetsDir, "/a");
    EXPECT_EQ(r.options.dataDir, "/d");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.screenshotPath, "shot.png");
    EXPECT_DOUBLE_EQ(r.options.screenshotAfter, 2.5);
    // An assertion rather than an expectation, because the next line dereferences the optional,
    // which is undefined when it holds nothing.
    ASSERT_TRUE(r.options.seed.has_value());
    EXPECT_EQ(*r.options.seed, 4294967295u);
    EXPECT_EQ(r.options.windowWidth, 720);
    EXPECT_EQ(r.options.windowHeight, 1280);
    EXPECT_FALSE(r.options.verbose);
    EXPECT_TRUE(parseCommandLine({"--verbose"}).options.verbose);
    // The choices come with an autoplay strategy here because, without one, they are refused with
    // "--choices need --autoplay".
    EXPECT_EQ(parseCommandLine({"--headless", "--autoplay", "idle", "--choices", "random"}).options.autoplayChoices,
              "random");
    EXPECT_EQ(parseCommandLine({"--keys", "down,right,enter,back"}).options.keys,
              (std::vector<std::string>{"down", "right", "enter", "back"}));
}

// An empty command line is valid. The seed stays an empty optional rather than becoming 0, so "no
// seed" can be told from a seed of 0; a window width of 0 stands for no size given.
TEST(CommandLine, DefaultsWhenEmpty) {
    auto r = parseCommandLine({});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_TRUE(r.options.screenshotPath.empty());
    EXPECT_FALSE(r.options.afterGiven);
    EXPECT_EQ(r.options.windowWidth, 0);
}

TEST(CommandLine, RejectsBadInputWithAMessage) {
    // The fragment is searched for anywhere in the error, so a message may gain words around it,
    // but rewording the fragment itself fails its row.
    struct Case { std::vector<std::string> args; std::string fragment; };
    // Every row needs at least one argument, since the loop prints args[0] when a faulty line is
    // accepted. Several rows sit just past a limit: slot 4 follows the last slot, 3.
    const Case cases[] = {
        {{"--seed", "-1"}, "--seed wants"},
        {{"--seed", "4294967296"}, "--seed wants"},
        {{"--seed", "12abc"}, "--seed wants"},
        {{"--after", "soon", "--screenshot", "a.png"}, "--after wants"},
        {{"--after", "-3", "--screenshot", "a.png"}, "--after wants"},
        {{"--size", "100"}, "--size wants"},
        {{"--size", "10x10"}, "--size wants"},
        {{"--assets"}, "option --assets needs a value"},
        {{"--assets", ""}, "--assets wants a folder, not an empty text"},
        {{"--data-dir", ""}, "--data-dir wants a folder, not an empty text"},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"--open", ""}, "--open wants a screen name"},
        {{"--open", "home", "--slot", "4"}, "--slot wants"},
        {{"--slot", "1"}, "--slot needs --open"},
        {{"--open", "execute", "--plan"}, "option --plan needs a value"},
        {{"--headless", "--autoplay", "idle", "--choices", "middle"}, "--choices wants first, last or random"},
        {{"--headless", "--choices", "last"}, "--choices need --autoplay"},
        {{"--lang", "fr"}, "--lang wants en or zh"},
        {{"--keys", "down,jump"}, "--keys wants up, down, left, right, enter or back separated by commas, not \"jump\""},
        {{"--keys", ""}, "--keys wants up, down"},
        {{"--lang"}, "option --lang needs a value"},
    };
    // Expectations, not assertions, let the remaining rows run after one fails.
    for (const auto& c : cases) {
        auto r = parseCommandLine(c.args);
        EXPECT_FALSE(r.ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
    }
}

// Options belonging to the screen land in a map keyed without the leading dashes: "--plan" keeps
// its text, while the bare flag "--album-all" is stored as "1".
TEST(CommandLine, OpensAScreenWithItsOwnOptions) {
    auto r = parseCommandLine({"--open", "execute", "--slot", "2", "--plan", "1,29,48", "--album-all"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.openScreen, "execute");
    EXPECT_EQ(r.options.slot, 2);
    EXPECT_EQ(r.options.screenOptions.at("plan"), "1,29,48");
    EXPECT_EQ(r.options.screenOptions.at("album-all"), "1");
    // Without a slot the value is -1, which OpenRequest reads as a new game.
    EXPECT_EQ(parseCommandLine({"--open", "home"}).options.slot, -1);
}

TEST(CommandLine, TheLanguageIsTakenAsGiven) {
    for (const char* language : {"en", "zh"}) {
        auto r = parseCommandLine({"--lang", language});
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.options.language, language);
    }
    EXPECT_EQ(parseCommandLine({}).options.language, "") << "none given: the system's locale decides";
}
