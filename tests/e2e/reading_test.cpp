// Reading an event as a player would: the History button, Page Up and the wheel open the month's
// lines (with the choice taken) and closing goes back to the same page; Auto turns pages after a
// time that grows with their length; Skip and a held Ctrl run through rows read before and stop
// at choices and new rows; a tap stops both; the settings pop-up keeps the text and auto speeds,
// which set how captions rise and how long Auto waits.
// Small scripts are packed into a folder laid over the shipped assets, so the real pictures show.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CSVParse.h"
#include "EventLayer.h"
#include "FrontEndDriving.h"
#include "HistoryPanel.h"
#include "LoadLayer.h"
#include "ReadRecord.h"
#include "ReaderControls.h"
#include "ReaderSettings.h"
#include "ScreenTest.h"
#include "SettingLayer.h"
#include "TitleLayer.h"
#include "eng/TextLabel.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWalk = 990001;     // two pages, narration, a choice of three ways, then the end
constexpr int kCaption = 990002;  // a caption of two lines, then a page
constexpr int kPages = 990003;    // a short page, a long one, then another
constexpr int kLong = 990004;     // sixteen rows of a page each
constexpr int kWrapped = 990005;  // twelve rows of one to four lines, names and narration
constexpr int kPlaces = 990006;   // a page in each of two places, a caption, then a choice

const char kHeading[] = "row;command;jump;note;a;b;c;d;e\n";
const char kWalkRows[] =
    "2;say;0;;2;First page of hers|Second page of hers\n"
    "3;say;0;;aside;The narrator speaks.\n"
    "4;choose;0;;0||Go left||5;0||Go right||7;0||Stay||9\n"
    "5;say;0;;1;Left it is.\n"
    "6;say;9;;2;Left, together.\n"
    "7;say;0;;1;Right it is.\n"
    "8;say;0;;2;Right, together.\n"
    "9;say;0;;2;The end of the walk.\n"
    "10;fin;0;\n";
std::string words(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += i == 0 ? "word" : " word";
    return text;
}
const std::string kLongPage = words(12);  // 59 characters

class ReadingTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        folder_ = guard_.folder();
        fs::create_directories(folder_ / "csv");
        eng::Assets::instance().setSearchPaths({folder_.string(), HEARTH_SHIPPED_ASSETS});
        ScreenOpeners::prepareNewGame();
        writeScript(kWalk, kWalkRows);
        writeScript(kCaption, "2;word;0;;One line|Two lines\n3;say;0;;2;After the caption.\n4;fin;0;\n");
        writeScript(kPages, "2;say;0;;2;Hi.|" + kLongPage + "\n3;say;0;;2;More.\n4;fin;0;\n");
        std::string rows;
        for (int row = 2; row <= 17; ++row)
            rows += std::to_string(row) + ";say;0;;2;Line of row " + std::to_string(row) + "\n";
        writeScript(kLong, rows + "18;fin;0;\n");
        std::string wrapped;
        for (int row = 2; row <= 13; ++row)
            wrapped += std::to_string(row) + ";say;0;;" + (row % 3 == 0 ? "aside" : "2") + ";" +
                       words(3 + 7 * (row % 5)) + "\n";
        writeScript(kWrapped, wrapped + "14;fin;0;\n");
        writeScript(kPlaces,
                    "2;scene;0;;10\n3;say;0;;2;In the first place.\n4;scene;0;;12\n5;say;0;;2;In the second.\n"
                    "6;word;0;;A caption alone\n7;choose;0;;0||Yes||8;0||No||8\n8;fin;0;\n");
    }

    void writeScript(int id, const std::string& rows) {
        std::ofstream(folder_ / "csv" / ("event_" + std::to_string(id) + ".csv"), std::ios::binary | std::ios::trunc)
            << CSVParse::packText(kHeading + rows);
    }

    // Plays the script as a whole screen up to its first row of words.
    EventLayer* play(int id) {
        eng::RefPtr<eng::Scene> scene = EventLayer::sceneWithID(id);
        eng::Director& director = eng::Director::instance();
        if (director.runningScene()) {
            director.replaceScene(scene);
        } else {
            director.runWithScene(scene);
        }
        layer_ = dynamic_cast<EventLayer*>(scene->children().front().get());
        driver.stepSeconds(0.6);  // past the heading row
        return layer_;
    }
    ReaderControls& controls() { return *layer_->readerControls(); }
    // Goes to a screen as the game's own buttons do, without the preparing that open() does.
    void show(const eng::RefPtr<eng::Scene>& scene) {
        eng::Director::instance().replaceScene(scene);
        driver.stepFrames(1);
    }

    void tap(eng::Node* node) { ASSERT_TRUE(frontend::tapNode(driver, node)); }
    void tapBubble() { tap(layer_->bubble()); }
    void tapChoice(int position) { tap(layer_->tapTarget(position)); }
    // Reads the walk from its first page to its end, taking the left way.
    void readTheWalkLeft() {
        tapBubble();
        tapBubble();
        tapBubble();
        tapChoice(0);
        driver.stepFrames(2);
        tapBubble();
        tapBubble();
        tapBubble();
        driver.stepSeconds(1);
        ASSERT_TRUE(layer_->isFinished());
    }
    // A tap on the room, away from the bubble and the buttons.
    void tapBeside() { driver.tap(eng::Vec2(160, 700)); }

    // Every text a node and its children show, depth first.
    static void collectTexts(const eng::Node& node, std::vector<std::string>& out) {
        if (!node.text().empty()) out.push_back(node.text());
        for (const eng::RefPtr<eng::Node>& child : node.children()) collectTexts(*child, out);
    }
    std::vector<std::string> historyTexts() {
        std::vector<std::string> texts;
        if (controls().history()) collectTexts(*controls().history()->scrollView(), texts);
        return texts;
    }
    bool historyShows(const std::string& text) {
        for (const std::string& t : historyTexts())
            if (t == text) return true;
        return false;
    }

    // The first line of the history that the view's top edge cuts in two, or "" when none: each
    // label's lines stand a line's step apart from its top.
    std::string lineCutAtTheTop() {
        HistoryPanel* history = controls().history();
        if (!history) return "no history";
        const float top = history->scrollView()->viewRect().maxY();
        for (const eng::RefPtr<eng::Node>& child : history->scrollView()->container()->children()) {
            auto* label = dynamic_cast<eng::TextLabel*>(child.get());
            if (!label) continue;
            const eng::Rect box = frontend::worldBox(*label);
            if (box.maxY() <= top + 0.5f || box.minY() >= top - 0.5f) continue;
            const float width = label->style().box.width, size = label->style().fontSize;
            const float first = EventLayer::wrappedTextHeight("A", width, size);
            const float step = EventLayer::wrappedTextHeight("A\nA", width, size) - first;
            const float lines = (box.maxY() - top) / step;
            if (std::abs(lines - std::round(lines)) * step > 0.5f) return label->text();
        }
        return "";
    }

    // Steps until the event waits on another row or page; the seconds that took (or `limit`).
    double secondsUntilTurned(double limit = 20) {
        const int row = layer_->currentRowNumber();
        const size_t page = layer_->pageIndex();
        double waited = 0;
        while (waited < limit && layer_->currentRowNumber() == row && layer_->pageIndex() == page) {
            driver.stepSeconds(0.05);
            waited += 0.05;
        }
        return waited;
    }

    // The reading rows of the settings pop-up on the running screen, or null.
    static ReadingSettingsRows* findRows(eng::Node& node) {
        if (auto* settings = dynamic_cast<SettingLayer*>(&node)) return settings->readingRows();
        for (const eng::RefPtr<eng::Node>& child : node.children())
            if (ReadingSettingsRows* rows = findRows(*child)) return rows;
        return nullptr;
    }
    ReadingSettingsRows* readingRows() {
        eng::Scene* scene = eng::Director::instance().runningScene();
        return scene ? findRows(*scene) : nullptr;
    }

    fs::path folder_;
    EventLayer* layer_ = nullptr;
};

TEST_F(ReadingTest, HistoryOpensByButtonPageUpOrWheelShowsTheLinesAndClosesOnTheSamePage) {
    play(kWalk);
    tapBubble();
    tapBubble();
    ASSERT_EQ(layer_->currentRowNumber(), 3);
    const std::string shown = layer_->bubbleText()->text();

    struct Way {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
    };
    const Way ways[] = {
        {"the button, then Close", [&] { tap(controls().historyButton()); },
         [&] { tap(controls().history()->closeButton()); }},
        {"Page Up, then the back key", [&] { driver.pressKey(eng::Key::PageUp); }, [&] { driver.back(); }},
        {"the wheel up, then down past the last line", [&] { driver.scrollWheel(eng::Vec2(320, 500), 1); },
         [&] { driver.scrollWheel(eng::Vec2(320, 500), -1); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.open();
        ASSERT_TRUE(controls().historyOpen());
        EXPECT_TRUE(historyShows("Emma"));
        EXPECT_TRUE(historyShows("First page of hers\nSecond page of hers"));
        EXPECT_TRUE(historyShows("The narrator speaks."));
        EXPECT_TRUE(controls().history()->atLastLine());
        // The event waits under its history: neither Enter nor a tap turns its page.
        driver.confirmKey();
        tapBeside();
        driver.stepSeconds(1);
        EXPECT_EQ(layer_->currentRowNumber(), 3);
        way.close();
        driver.stepFrames(1);
        EXPECT_FALSE(controls().historyOpen());
        EXPECT_EQ(layer_->currentRowNumber(), 3);
        EXPECT_EQ(layer_->bubbleText()->text(), shown);
    }

    // The choice taken shows as chosen, beside the ones left.
    tapBubble();
    ASSERT_EQ(layer_->waitingFor(), EventLayer::Wait::Choice);
    tapChoice(1);
    driver.stepFrames(2);
    ASSERT_EQ(layer_->currentRowNumber(), 7);
    driver.pressKey(eng::Key::PageUp);
    ASSERT_TRUE(controls().historyOpen());
    EXPECT_TRUE(historyShows("A. Go left"));
    EXPECT_TRUE(historyShows("B. Go right  (Chosen)"));
    EXPECT_TRUE(historyShows("C. Stay"));
    EXPECT_TRUE(historyShows("Right it is."));
}

TEST_F(ReadingTest, AHistoryTallerThanItsViewOpensAtTheLastLineAndPageKeysTurnIt) {
    play(kLong);
    for (int row = 2; row < 17; ++row) tapBubble();
    ASSERT_EQ(layer_->currentRowNumber(), 17);
    driver.pressKey(eng::Key::PageUp);
    ASSERT_TRUE(controls().historyOpen());
    HistoryPanel& history = *controls().history();
    ASSERT_FALSE(history.atFirstLine()) << "sixteen lines are taller than the view";
    EXPECT_TRUE(history.atLastLine());
    driver.pressKey(eng::Key::PageUp);
    EXPECT_FALSE(history.atLastLine());
    driver.scrollWheel(eng::Vec2(320, 500), 20);
    EXPECT_TRUE(history.atFirstLine());
    driver.pressKey(eng::Key::PageDown);
    driver.pressKey(eng::Key::PageDown);
    EXPECT_TRUE(history.atLastLine());
    EXPECT_TRUE(controls().historyOpen());
}

// Whole lines stand under the history's title: at the last line as it opens, after every turn by
// the page keys or the wheel, and once a finger's drag has come to rest; the ends are still reached.
TEST_F(ReadingTest, NoLineOfTheHistoryShowsCutUnderItsTitle) {
    struct Case {
        int event;
        int rows;
    };
    for (const Case& c : {Case{kLong, 16}, Case{kWrapped, 12}}) {
        SCOPED_TRACE(c.event);
        play(c.event);
        for (int row = 1; row < c.rows; ++row) tapBubble();
        driver.pressKey(eng::Key::PageUp);
        ASSERT_TRUE(controls().historyOpen());
        HistoryPanel& history = *controls().history();
        ASSERT_FALSE(history.atFirstLine()) << "taller than the view";
        EXPECT_TRUE(history.atLastLine());
        EXPECT_EQ(lineCutAtTheTop(), "") << "at the last line";
        for (int turn = 0; turn < 6 && !history.atFirstLine(); ++turn) {
            driver.pressKey(eng::Key::PageUp);
            EXPECT_EQ(lineCutAtTheTop(), "") << "after Page Up " << turn + 1;
        }
        EXPECT_TRUE(history.atFirstLine());
        for (int turn = 0; turn < 4; ++turn) {
            driver.scrollWheel(eng::Vec2(320, 500), -1);
            EXPECT_EQ(lineCutAtTheTop(), "") << "after the wheel " << turn + 1;
        }
        for (int turn = 0; turn < 6 && !history.atLastLine(); ++turn) {
            driver.pressKey(eng::Key::PageDown);
            EXPECT_EQ(lineCutAtTheTop(), "") << "after Page Down " << turn + 1;
        }
        EXPECT_TRUE(history.atLastLine());
        // A finger's drag, short or long, settles on a whole line once it comes to rest.
        for (const float drag : {-90.0f, -53.0f, 75.0f, 211.0f}) {
            driver.drag(eng::Vec2(320, 500), eng::Vec2(320, 500 + drag));
            driver.stepSeconds(2);
            EXPECT_EQ(lineCutAtTheTop(), "") << "after a drag of " << drag << " points";
        }
        history.close();
        driver.stepFrames(1);
    }
}

// Frame by frame from an event's first row to its end: in every frame that shows a bubble, a
// caption or a choice, the reading buttons show too, standing above the bubble, and in no other.
TEST_F(ReadingTest, TheButtonsShowInTheFrameTheirBubbleCaptionOrChoiceDoes) {
    for (const int event : {kWalk, kCaption, kPages, kPlaces}) {
        SCOPED_TRACE(event);
        eng::RefPtr<eng::Scene> scene = EventLayer::sceneWithID(event);
        eng::Director::instance().replaceScene(scene);
        layer_ = dynamic_cast<EventLayer*>(scene->children().front().get());
        ASSERT_NE(layer_, nullptr);
        int waited = 0;           // frames the current wait has lasted
        int late = 0, early = 0;  // frames with the words but not the buttons, and the other way round
        std::string firstLate, firstEarly;
        for (int frame = 0; frame < 3000 && !layer_->isFinished(); ++frame) {
            driver.stepFrames(1);
            const EventLayer::Wait wait = layer_->waitingFor();
            const bool bubble = driver.visibleInScene(*layer_->bubble());
            if (bubble || wait != EventLayer::Wait::None) {
                const bool buttons = driver.visibleInScene(*controls().historyButton()) &&
                                     driver.visibleInScene(*controls().skipButton());
                if (!buttons && late++ == 0)
                    firstLate = "frame " + std::to_string(frame) + ", row " +
                                std::to_string(layer_->currentRowNumber()) + ", wait " +
                                std::to_string(static_cast<int>(wait));
                if (buttons && bubble) {
                    const eng::Rect b = frontend::worldBox(*layer_->bubble());
                    const eng::Rect h = frontend::worldBox(*controls().historyButton());
                    EXPECT_GE(h.minY(), b.maxY() - 1) << "frame " << frame;
                }
            } else if (driver.visibleInScene(*controls().historyButton()) && early++ == 0) {
                firstEarly = "frame " + std::to_string(frame) + ", row " + std::to_string(layer_->currentRowNumber());
            }
            // Each wait is read for a few frames, then tapped on (a choice takes its first answer).
            waited = wait == EventLayer::Wait::None ? 0 : waited + 1;
            if (waited == 8) {
                tap(layer_->tapTarget(0));
                waited = 0;
            }
        }
        EXPECT_TRUE(layer_->isFinished());
        EXPECT_EQ(late, 0) << "frames without the buttons; the first: " << firstLate;
        EXPECT_EQ(early, 0) << "frames with the buttons alone; the first: " << firstEarly;
    }
}

TEST_F(ReadingTest, TheHistoryHoldsThisMonthsEventsAndANewMonthStartsItAgain) {
    play(kWalk);
    tapBubble();
    tapBubble();
    driver.stepFrames(1);

    // Asked for while the caption rises, the history opens once the event waits on its page.
    play(kCaption);
    tap(controls().historyButton());
    EXPECT_FALSE(controls().historyOpen());
    tap(layer_->tapTarget());  // the caption
    driver.stepFrames(2);
    ASSERT_EQ(layer_->currentRowNumber(), 3);
    ASSERT_TRUE(controls().historyOpen());
    EXPECT_TRUE(historyShows("The narrator speaks.")) << "an earlier event of the month";
    EXPECT_TRUE(historyShows("One line\nTwo lines"));
    EXPECT_TRUE(historyShows("After the caption."));
    tap(controls().history()->closeButton());

    player->months += 1;
    play(kCaption);
    tap(layer_->tapTarget());
    driver.stepFrames(2);
    driver.pressKey(eng::Key::PageUp);
    EXPECT_FALSE(historyShows("The narrator speaks."));
    EXPECT_TRUE(historyShows("After the caption."));
}

TEST_F(ReadingTest, LoadingAnotherGameOfTheSameMonthOrStartingANewOneEmptiesTheHistory) {
    struct Way {
        const char* name;
        std::function<void()> leave;  // from the event just read to another game, by taps
    };
    const Way ways[] = {
        {"another save slot loaded",
         [&] {
             show(LoadLayer::createScene(false));
             ASSERT_TRUE(frontend::tapTag(driver, 2));
             driver.stepSeconds(0.5);
             ASSERT_TRUE(tapPicture("button_confirm.png"));  // over the game being played
             driver.stepSeconds(1);
             ASSERT_EQ(player->name, "Bea");
         }},
        {"a new game from the title",
         [&] {
             show(TitleLayer::scene());
             ASSERT_TRUE(tapPicture("button_newgame.png"));
             driver.stepSeconds(0.5);
             tapPicture("button_confirm.png");  // asked only when a game was started before
             driver.stepSeconds(0.5);
             ASSERT_EQ(player->name, "");
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ScreenOpeners::prepareNewGame();
        player->name = "Bea";
        player->saveProfile(2);
        player->name = "Ada";
        player->saveProfile(1);
        play(kWalk);
        tapBubble();
        tapBubble();
        ASSERT_EQ(layer_->currentRowNumber(), 3);

        way.leave();
        const int month = player->months;
        play(kCaption);
        ASSERT_EQ(player->months, month) << "the same month of another game";
        tap(layer_->tapTarget());
        driver.stepFrames(2);
        driver.pressKey(eng::Key::PageUp);
        ASSERT_TRUE(controls().historyOpen());
        EXPECT_TRUE(historyShows("After the caption."));
        EXPECT_FALSE(historyShows("The narrator speaks.")) << "a line of the game left";
    }
}

TEST_F(ReadingTest, AutoTurnsPagesAfterATimeThatGrowsWithTheirLengthAndATapStopsIt) {
    play(kPages);
    tap(controls().autoButton());
    ASSERT_TRUE(controls().isAuto());
    EXPECT_TRUE(controls().autoButton()->isChosen());
    const double shortPage = secondsUntilTurned();
    ASSERT_EQ(layer_->pageIndex(), 1u);
    const double longPage = secondsUntilTurned();
    ASSERT_EQ(layer_->currentRowNumber(), 3);
    EXPECT_GT(shortPage, 0.8);
    EXPECT_LT(shortPage, 3.0);
    EXPECT_GT(longPage, shortPage * 2.5) << "59 letters stay longer than three";

    // A tap stops Auto and does nothing else; the page then waits for the player.
    tapBeside();
    EXPECT_FALSE(controls().isAuto());
    EXPECT_FALSE(controls().autoButton()->isChosen());
    EXPECT_EQ(layer_->currentRowNumber(), 3);
    driver.stepSeconds(20);
    EXPECT_EQ(layer_->currentRowNumber(), 3);
    EXPECT_FALSE(layer_->isFinished());
}

TEST_F(ReadingTest, AutoWaitsAtAChoiceAndReadsOnAfterIt) {
    play(kWalk);
    tap(controls().autoButton());
    driver.stepSeconds(15);
    ASSERT_EQ(layer_->waitingFor(), EventLayer::Wait::Choice);
    driver.stepSeconds(15);
    EXPECT_EQ(layer_->waitingFor(), EventLayer::Wait::Choice) << "the choice is the player's";
    tapChoice(0);
    EXPECT_TRUE(controls().isAuto());
    driver.stepFrames(2);
    ASSERT_EQ(layer_->currentRowNumber(), 5);
    EXPECT_LT(secondsUntilTurned(), 5);
    EXPECT_EQ(layer_->currentRowNumber(), 6);
}

TEST_F(ReadingTest, TheAutoSpeedSetsHowLongAPageStays) {
    std::vector<double> stays;
    for (ReaderSettings::Speed speed :
         {ReaderSettings::Speed::Slow, ReaderSettings::Speed::Normal, ReaderSettings::Speed::Fast}) {
        ReaderSettings::setAutoSpeed(speed);
        play(kPages);
        tap(controls().autoButton());
        stays.push_back(secondsUntilTurned());
    }
    EXPECT_GT(stays[0], stays[1] + 0.2);
    EXPECT_GT(stays[1], stays[2] + 0.2);
}

TEST_F(ReadingTest, SkipRunsOnlyThroughRowsReadBeforeAndStopsAtChoicesAndNewRows) {
    // Never read: a held Ctrl turns nothing, and the skip lets go at once.
    play(kWalk);
    driver.pressKey(eng::Key::Control);
    driver.stepSeconds(2);
    EXPECT_EQ(layer_->currentRowNumber(), 2);
    EXPECT_EQ(layer_->pageIndex(), 0u);
    EXPECT_FALSE(controls().isSkipping());
    driver.releaseKey(eng::Key::Control);

    // Read to the end one way: the rows shown are kept, and they outlast this game's manager.
    readTheWalkLeft();
    EXPECT_EQ(ReadRecord::rowsRead(kWalk), (std::set<int>{2, 3, 5, 6, 9}));
    eng::Director::instance().reset();
    GameManager::resetSharedGameManager();
    manager = GameManager::sharedGameManager();
    player = manager->player.get();
    ScreenOpeners::prepareNewGame();

    // Held Ctrl runs to the choice and waits there; the way not read before stops it.
    play(kWalk);
    driver.pressKey(eng::Key::Control);
    driver.stepSeconds(1.5);
    ASSERT_EQ(layer_->waitingFor(), EventLayer::Wait::Choice);
    tapChoice(1);
    driver.pressKey(eng::Key::Control);
    driver.stepSeconds(2);
    EXPECT_EQ(layer_->currentRowNumber(), 7) << "the right way was never read";
    EXPECT_EQ(layer_->pageIndex(), 0u);
    driver.releaseKey(eng::Key::Control);

    // The Skip button does the same and lets go at the choice.
    play(kWalk);
    tap(controls().skipButton());
    EXPECT_TRUE(controls().isSkipping());
    driver.stepSeconds(1.5);
    EXPECT_EQ(layer_->waitingFor(), EventLayer::Wait::Choice);
    EXPECT_FALSE(controls().isSkipping());
    EXPECT_FALSE(controls().skipButton()->isChosen());
}

TEST_F(ReadingTest, ACtrlHeldSinceBeforeTheEventBeganSkipsFromItsFirstPage) {
    play(kWalk);
    readTheWalkLeft();
    driver.pressKey(eng::Key::Control);  // while no event is playing
    play(kWalk);
    EXPECT_TRUE(controls().isSkipping());
    EXPECT_TRUE(controls().skipButton()->isChosen());
    driver.stepSeconds(1.5);
    EXPECT_EQ(layer_->waitingFor(), EventLayer::Wait::Choice) << "the read pages ran by up to the choice";

    // Let go before the next event: it waits on its first page.
    driver.releaseKey(eng::Key::Control);
    play(kWalk);
    EXPECT_FALSE(controls().isSkipping());
    driver.stepSeconds(1.5);
    EXPECT_EQ(layer_->currentRowNumber(), 2);
    EXPECT_EQ(layer_->pageIndex(), 0u);
}

TEST_F(ReadingTest, SkipRunsThroughAnEventSeenInThisGameUntilATap) {
    player->eventArray.push_back(std::to_string(kLong));  // seen before the read record was kept
    play(kLong);
    tap(controls().skipButton());
    driver.stepFrames(30);
    const int row = layer_->currentRowNumber();
    EXPECT_GT(row, 4);
    EXPECT_LT(row, 16);
    tapBeside();
    EXPECT_FALSE(controls().isSkipping());
    driver.stepSeconds(3);
    EXPECT_EQ(layer_->currentRowNumber(), row) << "the tap stopped the skip and turned nothing";
}

TEST_F(ReadingTest, TheSettingsKeepTheTextAndAutoSpeedsAsLastingValues) {
    open("title");
    ASSERT_TRUE(tapPicture("button_setup1.png"));
    driver.stepSeconds(0.5);
    ReadingSettingsRows* rows = readingRows();
    ASSERT_NE(rows, nullptr);
    using S = ReaderSettings::Speed;
    EXPECT_TRUE(rows->button(0, S::Normal)->isChosen());
    EXPECT_TRUE(rows->button(1, S::Normal)->isChosen());
    EXPECT_NE(driver.findByText(Strings::get("settings.textSpeedNote")), nullptr) << "it says the speed is the captions'";

    const uint64_t flushes = eng::KeyValueStore::instance().writtenFlushes();
    tap(rows->button(0, S::Instant));
    tap(rows->button(1, S::Slow));
    EXPECT_EQ(eng::KeyValueStore::instance().getString("textSpeed"), "instant");
    EXPECT_EQ(eng::KeyValueStore::instance().getString("autoSpeed"), "slow");
    EXPECT_GT(eng::KeyValueStore::instance().writtenFlushes(), flushes) << "written to the store's file at once";
    EXPECT_TRUE(rows->button(0, S::Instant)->isChosen());
    EXPECT_FALSE(rows->button(0, S::Normal)->isChosen());

    // Closed and opened again, the pop-up shows what was chosen.
    ASSERT_TRUE(tapPicture("button_close.png"));
    EXPECT_EQ(readingRows(), nullptr);
    ASSERT_TRUE(tapPicture("button_setup1.png"));
    driver.stepSeconds(0.5);
    ASSERT_NE(readingRows(), nullptr);
    EXPECT_TRUE(readingRows()->button(0, S::Instant)->isChosen());
    EXPECT_TRUE(readingRows()->button(1, S::Slow)->isChosen());
}

TEST_F(ReadingTest, AStoredSpeedTheGameDoesNotKnowShowsAsNormalWithOneLine) {
    eng::KeyValueStore::instance().setString("textSpeed", "warp");
    eng::LogCapture log;
    open("title");
    ASSERT_TRUE(tapPicture("button_setup1.png"));
    driver.stepSeconds(0.5);
    ASSERT_NE(readingRows(), nullptr);
    EXPECT_TRUE(readingRows()->button(0, ReaderSettings::Speed::Normal)->isChosen());
    play(kCaption);
    EXPECT_EQ(log.count("the stored textSpeed \"warp\" is no speed"), 1);
    tap(layer_->tapTarget());
    driver.stepFrames(2);
    EXPECT_EQ(layer_->currentRowNumber(), 3) << "the caption played at the normal pace and ended at a tap";
}

TEST_F(ReadingTest, TheTextSpeedSetsHowFastCaptionsRiseOrShowsThemAtOnce) {
    // The caption ends by itself once its last line has risen off the screen.
    std::vector<double> rise;
    for (ReaderSettings::Speed speed :
         {ReaderSettings::Speed::Slow, ReaderSettings::Speed::Normal, ReaderSettings::Speed::Fast}) {
        ReaderSettings::setTextSpeed(speed);
        play(kCaption);
        rise.push_back(secondsUntilTurned(30));
        EXPECT_EQ(layer_->currentRowNumber(), 3);
    }
    // Normal keeps the game's own pace: a line every 0.3 s, rising 2 points each 0.01 s to row 430.
    EXPECT_NEAR(rise[1], 0.3 + 4.3, 0.2);
    EXPECT_NEAR(rise[0], 2 * rise[1], 0.5);
    EXPECT_NEAR(rise[2], rise[1] / 2, 0.3);

    ReaderSettings::setTextSpeed(ReaderSettings::Speed::Instant);
    play(kCaption);
    ASSERT_EQ(layer_->captionLabels().size(), 2u);
    const eng::Vec2 first = layer_->captionLabels()[0]->position();
    for (const auto& label : layer_->captionLabels()) EXPECT_TRUE(driver.visibleInScene(*label));
    EXPECT_GT(first.y, layer_->captionLabels()[1]->position().y) << "the first line stands above the second";
    driver.stepSeconds(10);
    EXPECT_EQ(layer_->waitingFor(), EventLayer::Wait::Caption) << "all at once, it waits for a tap";
    EXPECT_EQ(layer_->captionLabels()[0]->position(), first);
    tap(layer_->tapTarget());
    driver.stepFrames(2);
    EXPECT_EQ(layer_->currentRowNumber(), 3);
}

}  // namespace
