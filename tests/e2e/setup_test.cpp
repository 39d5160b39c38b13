// The new-game screens: typing the name and the call, the blood type, the birthday and the end
// of the setup, played through taps and typed text.
#include "FrontEndDriving.h"
#include "EventLayer.h"
#include "NameEntry.h"
#include "ScreenTest.h"
#include "SetBirthLayer.h"
#include "SetCallLayer.h"
#include "SetNameLayer.h"
#include "TitleLayer.h"
#include "KivUtils.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"
#include "eng/TextBackend.h"

using frontend::runningLayer;
using frontend::tapTag;

// Drives the new-game screens and compares three places that must agree: the player record, the
// text on the labels and the state of the entry field. A test opens one screen by name, looks up
// the layer now running, acts through the driver and then runs a frame wherever the effect arrives
// with a scene change or an update. The text rules are tried from several sides: typed input, text
// written straight into the manager, and strings read back from the store. Later tests follow the
// buttons from the name to the birthday, the call and the first event.
class SetupTest : public ScreenTest {
protected:
    // Opens the name field and replaces what it holds by `text`, as a player at a keyboard does.
    void retypeName(const std::string& text) {
        // The field has to be open first, since text typed without an entry goes nowhere. A failed
        // ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(tapPicture("img_name.png"));
        // A name holds at most fifteen bytes, so twenty deletions empty the field whatever its
        // length. The surplus ones fall on an empty field.
        for (int i = 0; i < 20; ++i) driver.deleteBackward();
        driver.type(text);
    }
};

TEST_F(SetupTest, TheNameKeepsFifteenBytesAndNeverSplitsACharacter) {
    struct Case {
        std::string typed, name;
    };
    // The limit counts bytes, but the cut falls between characters: A and four three-byte
    // characters make 13 bytes, and a fifth would end at 16. The word "empty" stands for no name
    // and gives the default, Emma. Of an escape sequence only the control byte goes; its printable
    // rest stays. Some literals are split before a C because a hex escape would take that letter
    // in as another digit.
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO"},
        {"A王小明王小明", "A王小明王"},  // 19 bytes: the fifth character would be split at byte 15
        {"empty", "Emma"},
        {"Lily", "Lily"},
        // Control characters never enter: a terminal escape, a bell, DEL and a C1 control.
        {"Em\x1b[31mma", "Em[31mma"},
        {"A\aB\x7F\xC2\x85" "C", "ABC"},
        // Nor does broken UTF-8: a stray byte, an overlong slash, a lone surrogate.
        {"Ab\xFF\xC0\xAF\xED\xA0\x80" "c", "Abc"},
    };
    for (const Case& c : cases) {
        open("name");
        retypeName(c.typed);
        EXPECT_EQ(player->name, c.name) << c.typed;
        auto* screen = runningLayer<SetNameLayer>();
        // The label is checked as well as the player because the two can differ while an entry is
        // open.
        EXPECT_EQ(screen->nameLabel()->text(), c.name) << c.typed;
    }
}

// A text backend that draws everything but the emoji planes, as the installed fonts do.
class NoEmojiText : public eng::TextBackend {
public:
    // Real widths are needed here, because the caret's position is compared before and after
    // typing.
    eng::Size measure(const std::string& utf8, const eng::TextStyle& style) override {
        return eng::FallbackTextMetrics::measure(utf8, style);
    }
    eng::RefPtr<eng::Texture> render(const std::string&, const eng::TextStyle&, float) override { return nullptr; }
    // One character at or above 0x1F000 refuses the whole string, so keeping the drawable part of
    // a mixed insertion takes a question for each character.
    bool canDraw(const std::string& utf8, const std::string&) override {
        for (const auto& [cp, bytes] : KivUtils::characters(utf8))
            if (cp >= 0x1F000) return false;
        return true;
    }
};

TEST_F(SetupTest, ACharacterNoFontCanDrawIsRefusedAndTheCaretStaysPut) {
    NoEmojiText text;
    // The backend is a local object, so it has to be uninstalled before the test returns. Use
    // EXPECT rather than ASSERT in between, as an early return would skip that step.
    eng::TextBackend::install(&text);
    open("name");
    auto* screen = runningLayer<SetNameLayer>();
    retypeName("Lily");
    driver.stepFrames(1);
    const float caretAt = screen->entry()->caret()->position().x;
    // Lily and this four-byte character make 8 bytes, well within fifteen, so the length limit
    // cannot be what refuses it.
    driver.type("\xF0\x9F\x98\x80");  // U+1F600
    driver.stepFrames(1);
    EXPECT_EQ(player->name, "Lily");
    EXPECT_FLOAT_EQ(screen->entry()->caret()->position().x, caretAt);
    // What can be drawn of a mixed insertion enters; the rest does not.
    driver.type("\xF0\x9F\x8C\xB8" "a");
    driver.stepFrames(1);
    EXPECT_EQ(player->name, "Lilya");
    EXPECT_GT(screen->entry()->caret()->position().x, caretAt);
    eng::TextBackend::install(nullptr);
}

// A name read from the store is held to the same rule as a typed one.
TEST_F(SetupTest, AStoredNameWithControlCharactersReadsBackWithout) {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    player->newGameStart();
    player->name = "Emma";
    player->call = "Papa";
    // The clean profile is saved first; saving after the two writes below would replace the
    // damaged strings.
    ASSERT_TRUE(player->saveProfile(1));
    store.setString("name_1", "Em\x1b]0;owned\x07ma\xFF");
    store.setString("call_1", "Pa\npa");
    player->loadModelProfile(1);
    // Escape, bell and the stray 0xFF are gone, while the printable "]0;owned" between them stays.
    // The line break in the call goes the same way.
    EXPECT_EQ(player->name, "Em]0;ownedma");
    EXPECT_EQ(player->call, "Papa");
}

TEST_F(SetupTest, TheEveryFrameRuleCutsWhatAHostWroteIntoInputText) {
    open("name");
    // Writing to inputText bypasses the entry, so the cut can only come from the frame that
    // follows.
    manager->inputText = "ABCDEFGHIJKLMNOPQRST";
    driver.stepFrames(1);
    EXPECT_EQ(player->name, "ABCDEFGHIJKLMNO");
    manager->inputText = "empty";
    driver.stepFrames(1);
    EXPECT_EQ(player->name, "Emma");
    // The two-byte character fills bytes 3 and 4, so a limit of 3 would split it and the result
    // stops at 2 bytes.
    EXPECT_EQ(NameEntry::cutToWholeCharacters("ab\xC3\xA9", 3), "ab");
    EXPECT_EQ(NameEntry::withoutLastCharacter("a\xE7\x8E\x8B"), "a");
}

TEST_F(SetupTest, BackspaceTakesAWholeCharacterAndEnterOrATapElsewhereEndsTheEntry) {
    open("name");
    auto* screen = runningLayer<SetNameLayer>();
    // Capturing starts before the tap, because the lines looked for are written as the field
    // opens.
    eng::LogCapture log;
    ASSERT_TRUE(tapPicture("img_name.png"));
    EXPECT_TRUE(log.contains("SetName:Emma"));
    EXPECT_TRUE(log.contains("length:4"));
    EXPECT_TRUE(log.contains("Name:Emma"));
    ASSERT_TRUE(screen->entry()->isOpen());
    EXPECT_TRUE(eng::Director::instance().isTextInputActive());
    // An input method's candidates open by the field.
    const eng::Rect area = eng::Director::instance().textInputArea();
    EXPECT_FLOAT_EQ(area.size.width, 440);
    EXPECT_TRUE(area.contains(eng::SceneDriver::worldCenter(*driver.findByPicture("img_name.png"))));
    // Opening the field keeps the old name, so typed text is added at its end.
    driver.type("王");
    EXPECT_EQ(player->name, "Emma王");
    driver.stepSeconds(0.2);
    EXPECT_TRUE(screen->entry()->caret()->isVisible());
    EXPECT_GT(screen->entry()->caret()->position().x, screen->nameLabel()->position().x);
    // A single backspace removes all three bytes of the character.
    driver.deleteBackward();
    EXPECT_EQ(player->name, "Emma");
    driver.commitText();
    EXPECT_FALSE(screen->entry()->isOpen());
    EXPECT_FALSE(screen->entry()->caret()->isVisible());
    driver.type("X");  // no entry open: nothing is typed
    EXPECT_EQ(player->name, "Emma");

    ASSERT_TRUE(tapPicture("img_name.png"));
    ASSERT_TRUE(screen->entry()->isOpen());
    // Everything deleted and the field left: the default comes back.
    for (int i = 0; i < 4; ++i) driver.deleteBackward();
    // The field may stand empty during the entry, yet the player already has the default name, so
    // the record holds a usable name even then.
    EXPECT_EQ(screen->nameLabel()->text(), "");
    EXPECT_EQ(player->name, "Emma");
    driver.tap({320, 40});
    EXPECT_FALSE(screen->entry()->isOpen());
    EXPECT_FALSE(eng::Director::instance().isTextInputActive());
    // The entry is closed at once, but the label is only checked for the default after another
    // frame.
    driver.stepFrames(1);
    EXPECT_EQ(screen->nameLabel()->text(), "Emma");
}

TEST_F(SetupTest, BloodTypeOThenNextGivesTheOStartingAttributes) {
    open("name");
    ASSERT_TRUE(tapPicture("button_blood_o1.png"));
    EXPECT_EQ(player->bloodtype, "O");
    // The picture ending in 2 marks the chosen type and the one ending in 1 the others. A is the
    // type a new game starts with, so finding a1 and no a2 shows that the old choice was released.
    EXPECT_NE(driver.findByPicture("button_blood_o2.png"), nullptr);
    EXPECT_NE(driver.findByPicture("button_blood_a1.png"), nullptr);
    EXPECT_EQ(driver.findByPicture("button_blood_a2.png"), nullptr);
    ASSERT_TRUE(tapPicture("button_next.png"));
    driver.stepFrames(1);
    ASSERT_NE(runningLayer<SetBirthLayer>(), nullptr);
    // The attributes are already set when the birthday screen appears, before anything is
    // confirmed there.
    const std::pair<const char*, int> expected[] = {{"height", 146}, {"weight", 40}, {"physical_power", 70},
                                                    {"brains", 96}, {"temperament", 92}, {"morality", 20}};
    for (const auto& [key, value] : expected) EXPECT_EQ(player->dataDict.get(key).asInt(), value) << key;
}

TEST_F(SetupTest, January31ThenAprilLeavesApril1AndFebruaryOffersTwentyEightDays) {
    open("birthday");
    auto* screen = runningLayer<SetBirthLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->dayCount(), 31);
    // Day and month buttons are tagged with a base plus their number, counted from 1.
    ASSERT_TRUE(tapTag(driver, SetBirthLayer::kDayTagBase + 31));
    EXPECT_EQ(player->birth_days, 31);
    ASSERT_TRUE(tapTag(driver, SetBirthLayer::kMonthTagBase + 4));
    EXPECT_EQ(player->birth_months, 4);
    // April has no 31st, and the day goes back to 1 rather than to the nearest valid day, 30.
    EXPECT_EQ(player->birth_days, 1);
    EXPECT_EQ(screen->dayCount(), 30);
    ASSERT_TRUE(tapTag(driver, SetBirthLayer::kMonthTagBase + 2));
    EXPECT_EQ(screen->dayCount(), 28);
    ASSERT_TRUE(tapTag(driver, SetBirthLayer::kDayTagBase + 14));
    EXPECT_EQ(player->birth_days, 14);
    ASSERT_TRUE(tapPicture("button_plan_cofirm.png"));
    driver.stepFrames(1);
    EXPECT_NE(runningLayer<SetCallLayer>(), nullptr);
    // February 14 lies in Aquarius.
    EXPECT_EQ(player->constellation, "Aquarius");
    // 2048 divides by 4 and is a leap year; 2100 divides by 100 but not by 400, so February keeps
    // 28 days.
    EXPECT_EQ(SetBirthLayer::getDayCount(2048, 2), 29);
    EXPECT_EQ(SetBirthLayer::getDayCount(2100, 2), 28);
}

TEST_F(SetupTest, TheCallTakesAnOfferOrTypedTextAndDoneSavesAndPlaysEvent102) {
    open("call");
    auto* screen = runningLayer<SetCallLayer>();
    EXPECT_EQ(screen->callLabel()->text(), "Pops");
    ASSERT_TRUE(tapTag(driver, SetCallLayer::kCallTagBase + 2));
    EXPECT_EQ(player->call, "Honey");
    EXPECT_EQ(screen->callLabel()->text(), "Honey");
    eng::LogCapture log;
    ASSERT_TRUE(frontend::tapNode(driver, screen->callLabel()));  // the label lies over the field
    EXPECT_TRUE(log.contains("setName"));
    ASSERT_TRUE(screen->entry()->isOpen());
    for (int i = 0; i < 5; ++i) driver.deleteBackward();
    driver.type("empty");
    EXPECT_EQ(player->call, "Pops");
    // Five deletions clear the field whether it holds the typed word, five letters, or the default
    // Pops, four.
    for (int i = 0; i < 5; ++i) driver.deleteBackward();
    driver.type("Dad");
    driver.commitText();
    EXPECT_EQ(player->call, "Dad");

    // This test starts at the call screen, so the name is set directly.
    player->name = "Lily";
    ASSERT_TRUE(tapPicture("button_done.png"));
    driver.stepFrames(1);
    // Done saves to slot 0, hence the suffix of both keys.
    EXPECT_EQ(player->store().getString("call_0"), "Dad");
    EXPECT_EQ(player->store().getString("name_0"), "Lily");
    auto* event = runningLayer<EventLayer>();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->eventID(), 102);
    EXPECT_EQ(manager->afterEventTarget, 2);
}

TEST_F(SetupTest, CloseReturnsToTheTitleWithoutSavingAndBackRebuildsTheNameScreen) {
    open("birthday");
    ASSERT_TRUE(tapPicture("button_plan_cancel.png"));
    driver.stepFrames(1);
    ASSERT_NE(runningLayer<SetNameLayer>(), nullptr);
    // Going back leaves the defaults of a new game in place: Emma and type A.
    EXPECT_EQ(player->name, "Emma");
    EXPECT_EQ(player->bloodtype, "A");
    ASSERT_TRUE(tapPicture("button_close.png"));
    driver.stepFrames(1);
    EXPECT_NE(runningLayer<TitleLayer>(), nullptr);
    EXPECT_FALSE(player->store().getBool("playerInfo"));
}
