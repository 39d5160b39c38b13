// The table of player texts: English by default, the original Chinese wording character for
// character in Chinese, the language taken from --lang or the locale, and a missing key shown as
// itself with one log line.
#include "Strings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "eng/Log.h"

namespace {

// Checks the text table through the static Strings calls, which share one current language for the
// whole program. A test switches it with setLanguage before it reads, and TearDown puts English
// back, so a test that ends in Chinese cannot change what the next one sees. Lookup by key,
// filling of blanks, the list of keys and the reading of language names are checked separately.
class StringsTest : public ::testing::Test {
protected:
    void TearDown() override { Strings::setLanguage(Strings::Language::English); }
};

TEST_F(StringsTest, EnglishByDefaultAndTheOriginalWordingInChinese) {
    struct Case {
        const char* key;
        const char* english;
        const char* chinese;
    };
    const Case cases[] = {
        {"title.quit", "Are you sure you want to leave this lovely game?", "請注意：\n您確定要退出如此可\n愛的遊戲嗎？"},
        {"mystical.tooPoor", "Sorry~\nyou do not have\nenough gold left", "對不起~\n您的金幣餘\n额不足了"},
        {"mystical.bought", "Purchase complete!", "購買成功！"},
        {"load.saved", "Saved!", "Save complete！"},
        {"load.empty", "This slot is empty.", "Archive no content！"},
        {"tasks.congratulation", "Congratulations!", "Congratulation！"},
        {"home.videoTitle", "Note", "提示"},
        // Where the original was English, both languages show it.
        {"store.bought", "Purchased!", "Purchased!"},
        {"wardrobe.noFit", "Sorry, size does not fit!", "Sorry, size does not fit!"},
    };
    // Has to come before the loop: from the first row on, the language is whatever this test last
    // set.
    EXPECT_EQ(Strings::language(), Strings::Language::English);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Strings::setLanguage(Strings::Language::English);
        EXPECT_EQ(Strings::get(c.key), c.english);
        Strings::setLanguage(Strings::Language::Chinese);
        // The same key is read again right after the switch, so a text must follow the language at
        // the time of the call.
        EXPECT_EQ(Strings::get(c.key), c.chinese);
    }
    Strings::setLanguage(Strings::Language::Chinese);
    EXPECT_EQ(Strings::format("tasks.goldReceived", 300), "300 gold goins received！");
    EXPECT_EQ(Strings::format("home.videoFatigue", 7), "观看广告减少您7疲劳度");
    Strings::setLanguage(Strings::Language::English);
    EXPECT_EQ(Strings::format("tasks.goldReceived", 300), "300 gold coins received!");
}

TEST_F(StringsTest, TextsWithTwoBlanksFillThemInOrder) {
    EXPECT_EQ(Strings::format("save.restoredAtStart", {"March 3", "saves.bad"}),
              "Your save file was damaged. Your saves as they were on March 3 have been put back.\n"
              "The damaged file is kept as saves.bad");
    // Fewer values than blanks leave the rest as written; more are ignored.
    EXPECT_EQ(Strings::format("save.couldNotSave", {"the disk is full", "extra"}), "Could not save: the disk is full");
    Strings::setLanguage(Strings::Language::Chinese);
    // Here the blank stands at the very start of the text, with nothing before it.
    EXPECT_EQ(Strings::format("festival.first", "Ada"), "Ada得了第一名！");
}

TEST_F(StringsTest, EveryKeyHasEnglishAndKeysAreUnique) {
    std::set<std::string> seen;
    for (const std::string& key : Strings::keys()) {
        // insert returns false in `second` when the key is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(seen.insert(key).second) << key;
        EXPECT_FALSE(Strings::get(key).empty()) << key;
        // A key without a text comes back as itself, so a result equal to the key would mean its
        // entry is missing.
        EXPECT_NE(Strings::get(key), key) << key;
    }
}

TEST_F(StringsTest, AMissingKeyShowsItselfWithOneLine) {
    eng::LogCapture log;
    EXPECT_EQ(Strings::get("no.such.text"), "no.such.text");
    EXPECT_EQ(Strings::get("no.such.text"), "no.such.text");
    // Two lookups of the same key leave one line, so the second must not log again.
    EXPECT_EQ(log.count("no player text is called \"no.such.text\""), 1);
}

TEST_F(StringsTest, TheLanguageOfANameOrALocale) {
    struct Case {
        const char* name;
        bool known;
        Strings::Language language;
    };
    const Case cases[] = {
        {"en", true, Strings::Language::English},   {"zh", true, Strings::Language::Chinese},
        {"zh_TW.UTF-8", true, Strings::Language::Chinese}, {"en_GB.UTF-8", true, Strings::Language::English},
        {"C", true, Strings::Language::English},    {"fr", false, Strings::Language::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Strings::Language got = Strings::Language::English;
        EXPECT_EQ(Strings::parse(c.name, got), c.known);
        // When parse returns false, only that result is checked, not what it left in `got`.
        if (c.known) {
            EXPECT_EQ(got, c.language);
        }
    }
    EXPECT_EQ(Strings::fromLocale("zh_CN.UTF-8"), Strings::Language::Chinese);
    // fromLocale has no way to report failure, so an unsupported or empty locale gives English,
    // where parse answers false for "fr".
    EXPECT_EQ(Strings::fromLocale("de_DE.UTF-8"), Strings::Language::English);
    EXPECT_EQ(Strings::fromLocale(""), Strings::Language::English);
}

}  // namespace
