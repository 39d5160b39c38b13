// The event script player driven headless through taps: jumps and loops, pages, captions, event
// pictures and the album, music, rewards after choices, figure slots, faults that end an event,
// and the two ways an event ends (overlay host told first; whole screen leaves by goScene).
// Scripts are packed with CSVParse::packText into a temporary asset folder.
#include "EventLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CSVParse.h"
#include "GameManager.h"
#include "KivStatic.h"
#include "Player.h"
#include "PlayerSprite.h"
#include "Settings.h"
#include "TestGuard.h"
#include "eng/Assets.h"
#include "eng/Audio.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"
#include "eng/MenuItemImage.h"
#include "eng/SceneDriver.h"
#include "eng/SpriteFrameCache.h"
#include "eng/TextureCache.h"

namespace {

namespace fs = std::filesystem;

// Row 1 of every script, semicolon separated, so the tests number their own rows from 2. The
// fields are positional: in "2;music;4;;92" the jump is 4, the note is empty and column a is 92.
// Leaving out the empty note would shift every argument one column to the left.
const char kHeading[] = "row;command;jump;note;a;b;c;d;e\n";

// A PNG that holds only its signature and size: enough for the texture cache, which reads headers.
void writePicture(const fs::path& path, int width, int height) {
    // Names such as "cg/cg_3.jpg" lie in a subfolder, and an ofstream does not create missing
    // folders.
    fs::create_directories(path.parent_path());
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // PNG stores its numbers with the highest byte first, whatever the machine's own order: a
    // width of 640 (0x280) is written as 00 00 02 80.
    auto be32 = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
    };
    // The length of the header block's data: 4 bytes of width, 4 of height and the 5 bytes added
    // below.
    be32(13);
    bytes += "IHDR";
    be32(static_cast<uint32_t>(width));
    be32(static_cast<uint32_t>(height));
    // The explicit length 5 is needed because the literal contains zero bytes; building the string
    // from the bare literal would stop after the first two and leave the header short.
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    // The block's checksum is left at zero, so this stands only as long as the reader does not
    // verify it.
    be32(0);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every frame sits at 0,0 and they all overlap: the tests look at picture names and sizes, not
// pixels. Sizes must stay within the 800 by 800 sheet that writeAssets creates. Names go into the
// XML unescaped, so they must not contain markup characters.
std::string framesList(const std::vector<std::pair<std::string, std::pair<int, int>>>& frames) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                      "<key>texture</key><string>event_layout.png</string><key>frames</key><dict>";
    for (const auto& [name, size] : frames) {
        xml += "<key>" + name + "</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
               "<key>w</key><integer>" + std::to_string(size.first) + "</integer><key>h</key><integer>" +
               std::to_string(size.second) + "</integer></dict>";
    }
    return xml + "</dict></dict></plist>\n";
}

// Builds a property list whose root is an array of strings, the form used here for the lists that
// sort event pictures into albums. An empty vector gives a valid empty array.
std::string stringArray(const std::vector<std::string>& items) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array>";
    for (const std::string& item : items) xml += "<string>" + item + "</string>";
    return xml + "</array></plist>\n";
}

// A host screen that notes how the event it hosts ended.
class HostLayer : public BOLayer {
public:
    // The parent has to be looked at here, during the call. Once the event has left, its parent is
    // null, and a test could no longer tell whether the host was told before or after the removal.
    void onEventFin(eng::Layer* eventLayer) override {
        ++finCalls;
        finishedLayer = eventLayer;
        layerStillChild = eventLayer && eventLayer->parent() == this;
    }
    int finCalls = 0;
    // Not an owning pointer. It is there to be compared with a layer that the test itself holds;
    // it must not be followed after that layer is gone.
    eng::Layer* finishedLayer = nullptr;
    bool layerStillChild = false;
};

class EventLayerTest : public ::testing::Test {
protected:
    // The order matters: the search path and the files come first, because the game manager reads
    // csv/reward.csv into its reward table when it is created. A test that rewrites that file has
    // to reset the manager and fetch both pointers again.
    void SetUp() override {
        folder_ = guard_.folder();
        fs::create_directories(folder_ / "csv");
        eng::Assets::instance().setSearchPaths({folder_.string()});
        Settings::instance().reload();
        writeAssets();
        manager_ = GameManager::sharedGameManager();
        player_ = manager_->player.get();
        player_->call = "Papa";
        player_->name = "Lily";
        player_->age = 12;
    }

    void writeAssets() {
        writePicture(folder_ / "event_layout.png", 800, 800);
        writePicture(folder_ / "white.png", 16, 16);
        writePicture(folder_ / "bg_scenename.png", 300, 64);
        writePicture(folder_ / "img_nametag.png", 152, 40);
        writePicture(folder_ / "img_bubble_arrow.png", 32, 32);
        // The names ending in .jpg get PNG bytes as well. Picture 999, which one test asks for, is
        // deliberately not in this list.
        for (const char* cg : {"cg/cg_3.jpg", "cg/cg_60.jpg", "cg/cg_110.png", "bg_1.jpg", "bg_2.jpg"}) {
            writePicture(folder_ / cg, 640, 960);
        }
        std::ofstream(folder_ / "event_layout.plist")
            << framesList({{"bg_bubble.png", {600, 300}},
                           {"bg_tchoosen.png", {560, 460}},
                           {"button_tchoosen1.png", {400, 120}},
                           {"button_tchoosen2.png", {400, 120}},
                           {"img_bca.png", {40, 40}},
                           {"img_bcb.png", {40, 40}},
                           {"img_bcc.png", {40, 40}},
                           {"xt_1.png", {80, 80}},
                           {"xt_2_1.png", {80, 80}},
                           {"xt_7_1.png", {80, 80}},
                           {"xt_5.png", {80, 80}}});
        // These lists decide which of the player's albums a shown picture is recorded in: 3 and
        // 110 belong to "event", 60 to "holiday" and 70 to "end".
        std::ofstream(folder_ / "cg_event.plist") << stringArray({"3", "110"});
        std::ofstream(folder_ / "cg_holiday.plist") << stringArray({"60"});
        std::ofstream(folder_ / "cg_end.plist") << stringArray({"70"});
        std::ofstream(folder_ / "AttributeName.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>brains</key><string>Brains</string><key>feel</key><string>Feel</string>"
               "<key>goldChange</key><string>Gold</string></dict></plist>\n";
        // Reward 1 changes something shown; reward 2 has a row that changes nothing.
        std::ofstream(folder_ / "csv" / "reward.csv", std::ios::binary)
            << CSVParse::packText("ID;name;brains;feel;goldChange\n1;study;3;;\n2;nothing;0;;\n");
    }

    // Puts the heading before the rows and replaces any earlier script with the same number, so a
    // loop can play one event number with different rows on each pass.
    void writeScript(int id, const std::string& rows) {
        std::ofstream(folder_ / "csv" / ("event_" + std::to_string(id) + ".csv"), std::ios::binary | std::ios::trunc)
            << CSVParse::packText(kHeading + rows);
    }

    // Plays a script as a whole screen; the layer is returned once its first frame has run.
    EventLayer* playWholeScreen(int id, const std::string& rows) {
        writeScript(id, rows);
        eng::RefPtr<eng::Scene> scene = EventLayer::sceneWithID(id);
        eng::Director::instance().runWithScene(scene);
        driver_.stepFrames(1);
        // The scene owns the layer and the director keeps the scene, so this plain pointer is good
        // only until the director is reset or the scene is dropped. Tests that look at a layer
        // after it has left must hold a RefPtr instead, as playOverlay does.
        return dynamic_cast<EventLayer*>(scene->children().front().get());
    }

    // Plays a script as an overlay on a host screen; the layer is held, as it may leave at once.
    eng::RefPtr<EventLayer> playOverlay(int id, const std::string& rows, HostLayer** hostOut) {
        writeScript(id, rows);
        eng::RefPtr<eng::Scene> scene = eng::Scene::create();
        eng::RefPtr<HostLayer> host = eng::make<HostLayer>();
        scene->addChild(host);
        eng::RefPtr<EventLayer> layer = EventLayer::newLayer(id, nullptr, nullptr);
        // The order 10 puts the event above children the host added at the default order, so that
        // it is drawn over them and gets touches first.
        host->addChild(layer, 10);
        eng::Director::instance().runWithScene(scene);
        driver_.stepFrames(1);
        *hostOut = host.get();
        return layer;
    }

    // The visibility check matters because a tap anywhere on the event turns a page, so tapping
    // the spot of a hidden bubble could pass unnoticed. A failed ASSERT here ends only this
    // helper; the calling test goes on to its next line.
    void tapBubble() {
        eng::Node* bubble = driver_.findByPicture("bg_bubble.png");
        ASSERT_NE(bubble, nullptr);
        ASSERT_TRUE(driver_.visibleInScene(*bubble));
        driver_.tap(eng::SceneDriver::worldCenter(*bubble));
    }

    // The effects asked for so far, as their numbers' file names.
    static std::vector<std::string> effects() {
        std::vector<std::string> played;
        for (const std::string& call : eng::SilentAudio::shared().calls()) {
            // "effect music/" is 13 characters long, so "effect music/92-sound.ogg" gives "92":
            // from index 13 up to the hyphen at 15. The hyphen also keeps out the button sound
            // "29_sound.ogg", which is spelled with an underscore and would otherwise mix with the
            // script's own effects.
            if (call.rfind("effect music/", 0) == 0 && call.find("-sound.ogg") != std::string::npos) {
                played.push_back(call.substr(13, call.find("-sound") - 13));
            }
        }
        return played;
    }
    // Compares the whole recorded call, including the trailing "once" or "loop", against
    // everything since the last audio reset. A loop that uses it must reset the audio on each pass
    // or it will find calls from the pass before.
    static bool called(const std::string& call) {
        const auto& calls = eng::SilentAudio::shared().calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    fs::path folder_;
    GameManager* manager_ = nullptr;
    // Belongs to the manager, so it dangles after GameManager::resetSharedGameManager() until it
    // is fetched again.
    Player* player_ = nullptr;
    eng::SceneDriver driver_;
};

// Column two is the next row, with 0 meaning the following one. Row 2 jumps to 4, row 4 goes on to
// 5, and row 5 goes back to 2, so row 3 with its effect 93 is never reached.
TEST_F(EventLayerTest, ColumnTwoSkipsForwardAndLoopsBack) {
    // Row 1 is the heading; every "music" row with a number above 27 is an effect and waits 0.5 s.
    playWholeScreen(5, "2;music;4;;92\n3;music;0;;93\n4;music;0;;94\n5;music;2;;95\n");
    // The heading takes 0.5 s and each effect another 0.5 s, so effects start at 0.5, 1.0, 1.5,
    // 2.0 and 2.5 s. Stopping at 2.75 s catches five of them and stays clear of the sixth at 3.0
    // s.
    driver_.stepSeconds(2.75);
    EXPECT_EQ(effects(), (std::vector<std::string>{"92", "94", "95", "92", "94"}));
}

// Pages are separated by "|". $myname becomes the player's call and $girlname the daughter's name,
// and every occurrence on a page is replaced. The effect in row 3 marks the moment the script
// moves on: silent after two taps, played by the third.
TEST_F(EventLayerTest, ThreePagesNeedThreeTapsWithNamesFilledIn) {
    EventLayer* layer = playWholeScreen(6, "2;say;0;;1;$myname, $myname!|page two for $girlname|three\n3;music;0;;90\n");
    driver_.stepSeconds(0.5);  // the heading row
    ASSERT_EQ(layer->currentCommand(), "say");
    EXPECT_EQ(layer->bubbleText()->text(), "Papa, Papa!");
    tapBubble();
    EXPECT_EQ(layer->bubbleText()->text(), "page two for Lily");
    tapBubble();
    EXPECT_EQ(layer->bubbleText()->text(), "three");
    EXPECT_TRUE(effects().empty());
    tapBubble();
    EXPECT_EQ(effects(), std::vector<std::string>{"90"});
    // The effect's own 0.5 s wait is still running, so the script has not yet left row 3.
    EXPECT_EQ(layer->currentRowNumber(), 3);
}

// The speakers share one script in this order, so each row also has to undo what the previous one
// showed: "7" must clear the name left by "2", and "aside", which is no number, must hide the
// portrait left by "5".
TEST_F(EventLayerTest, SpeakerPortraitAndName) {
    struct Case {
        const char* speaker;
        const char* portrait;  // "" when hidden
        const char* name;
    };
    const Case cases[] = {
        {"1", "xt_1.png", "Papa"}, {"2", "xt_2_1.png", "Lily"}, {"7", "xt_7_1.png", ""},
        {"5", "xt_5.png", ""},     {"aside", "", ""},
    };
    std::string rows;
    int row = 2;
    for (const Case& c : cases) rows += std::to_string(row++) + ";say;0;;" + c.speaker + ";words\n";
    EventLayer* layer = playWholeScreen(7, rows);
    driver_.stepSeconds(0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speaker);
        ASSERT_EQ(layer->currentCommand(), "say");
        // The picture is compared only when a portrait is expected; for a hidden portrait it does
        // not matter which picture it still carries.
        if (*c.portrait) {
            EXPECT_TRUE(layer->portrait()->isVisible());
            EXPECT_EQ(layer->portrait()->pictureName(), c.portrait);
        } else {
            EXPECT_FALSE(layer->portrait()->isVisible());
        }
        EXPECT_EQ(layer->speakerName()->text(), c.name);
        tapBubble();
    }
}

// A piece takes whole UTF-8 characters until it holds at least three bytes. "中" is three bytes and
// fills a piece alone; in "ab中c" the first two letters make two bytes, so the next character is
// added whole and the piece ends at five. Two "é" of two bytes each give a piece of four.
TEST_F(EventLayerTest, CaptionPiecesKeepWholeCharacters) {
    struct Case {
        std::string line;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"abcdefg", {"abc", "def", "g"}},
        {"中文字", {"中", "文", "字"}},
        {"ab中c", {"ab中", "c"}},          // never cut inside the Chinese character
        {"\xC3\xA9\xC3\xA9z", {"\xC3\xA9\xC3\xA9", "z"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(EventLayer::captionPieces(c.line), c.pieces) << c.line;
}

// A label holds at most 11 pieces, and each "|" starts a new one. The 22 Chinese characters are 22
// pieces and fill two labels exactly, with no empty third. The 69 letters are 23 pieces, giving
// 33, 33 and 3 letters. The name is filled in as well, so the last label reads "Lily".
TEST_F(EventLayerTest, CaptionLinesOf22And23PiecesAndTheTapThatEndsThem) {
    std::string chinese22;
    for (int i = 0; i < 22; ++i) chinese22 += "字";
    std::string ascii23(69, 'x');
    EventLayer* layer = playWholeScreen(8, "2;word;0;;" + chinese22 + "|" + ascii23 + "|$girlname\n3;music;0;;90\n");
    driver_.stepSeconds(0.5);
    std::vector<std::string> texts;
    for (const auto& label : layer->captionLabels()) texts.push_back(label->text());
    std::string chinese11;
    for (int i = 0; i < 11; ++i) chinese11 += "字";
    EXPECT_EQ(texts, (std::vector<std::string>{chinese11, chinese11, std::string(33, 'x'), std::string(33, 'x'),
                                               "xxx", "Lily"}));
    ASSERT_EQ(layer->waitingFor(), EventLayer::Wait::Caption);
    eng::Node* caption = driver_.findByTag(EventLayer::kTagCaptionMenu);
    ASSERT_NE(caption, nullptr);
    // Lines start 0.3 s apart, so at 0.35 s the second is on its way and the third, due at 0.6 s,
    // is still hidden.
    driver_.stepSeconds(0.35);  // the second line has started rising
    EXPECT_TRUE(layer->captionLabels()[1]->isVisible());
    EXPECT_FALSE(layer->captionLabels()[2]->isVisible());

    // One tap ends the whole caption, including lines that have not started. The menu and labels
    // go at once, and row 3 runs without any further stepping by the test.
    driver_.tap(eng::SceneDriver::worldCenter(*layer->tapTarget()));
    EXPECT_EQ(driver_.findByTag(EventLayer::kTagCaptionMenu), nullptr);
    EXPECT_TRUE(layer->captionLabels().empty());
    EXPECT_EQ(effects(), std::vector<std::string>{"90"});
}

TEST_F(EventLayerTest, CaptionEndsItselfOnceEveryLineHasRisen) {
    // Two lines: the second starts 0.3 s after the first and needs 4.3 s to rise 860 points.
    EventLayer* layer = playWholeScreen(9, "2;word;0;;one|two\n3;music;0;;90\n");
    driver_.stepSeconds(0.5);
    // The last line is done at 0.3 + 4.3 = 4.6 s. The checks fall on both sides of that: still
    // waiting at 4.5 s, ended at 4.7 s.
    driver_.stepSeconds(4.5);
    EXPECT_EQ(layer->waitingFor(), EventLayer::Wait::Caption);
    EXPECT_TRUE(effects().empty());
    driver_.stepSeconds(0.2);
    EXPECT_EQ(layer->waitingFor(), EventLayer::Wait::None);
    EXPECT_EQ(driver_.findByTag(EventLayer::kTagCaptionMenu), nullptr);
    EXPECT_EQ(effects(), std::vector<std::string>{"90"});
}

// In a "cgin" row column a is the picture and column b the colour of the fade: 1 is black, 3 red
// and 2 white here. Row 4 asks for picture 60 a second time, and row 5 for one that has neither a
// file nor a place in an album list.
TEST_F(EventLayerTest, EventPicturesAreRecordedOnceAndChangeBehindAColouredFade) {
    player_->imageDict.set("event", eng::Value::Array{});
    player_->imageDict.set("holiday", eng::Value::Array{});
    player_->imageDict.set("end", eng::Value::Array{});
    EventLayer* layer = playWholeScreen(10,
                                        "2;cgin;0;;60;1\n"
                                        "3;cgin;0;;110;3\n"
                                        "4;cgin;0;;60;2\n"
                                        "5;cgin;0;;999;0\n"
                                        "6;cgout\n"
                                        "7;music;0;;90\n");
    driver_.stepSeconds(0.5);
    ASSERT_NE(layer->cgSprite(), nullptr);
    EXPECT_EQ(layer->cgSprite()->pictureName(), "cg/cg_60.jpg");
    EXPECT_EQ(layer->colorLayer()->color(), eng::Color3(0, 0, 0));
    // With no earlier picture to hide, the first fade starts fully opaque and only clears. Later
    // ones start transparent, cover the old picture and change it while nothing of it can be seen.
    EXPECT_EQ(layer->colorLayer()->opacity(), 255);

    driver_.stepSeconds(1.0);  // the first picture's fade is done; the red fade begins transparent
    ASSERT_NE(layer->colorLayer(), nullptr);
    EXPECT_EQ(layer->colorLayer()->color(), eng::Color3(255, 0, 0));
    EXPECT_EQ(layer->colorLayer()->opacity(), 0);
    // Row 3 began at 1.5 s on the test's clock, so the picture changes at 3.0 s; this step reaches
    // 3.25 s, while the colour is still there.
    driver_.stepSeconds(1.75);  // fully red at 1.0 s, the picture replaced under it at 1.5 s
    EXPECT_EQ(layer->cgSprite()->pictureName(), "cg/cg_110.png");
    driver_.stepSeconds(0.5);  // 2.0 s after it started the row is done: row 4 fades in white
    EXPECT_EQ(layer->colorLayer()->color(), eng::Color3(255, 255, 255));

    EXPECT_EQ(player_->imageDict.get("holiday").asStrings(), std::vector<std::string>{"60"});
    EXPECT_EQ(player_->imageDict.get("event").asStrings(), std::vector<std::string>{"110"});
    EXPECT_TRUE(player_->imageDict.get("end").asStrings().empty());

    // Row 4 began 0.25 s ago, so 1.75 s finishes it, 2.0 s covers row 5 and 3.5 s covers "cgout".
    // The last 0.25 s is margin that lets row 7 play its effect.
    driver_.stepSeconds(1.75 + 2.0 + 3.5 + 0.25);  // rows 4 and 5, then "cgout": 3 s and a 0.5 s fade
    EXPECT_EQ(layer->cgSprite(), nullptr);
    EXPECT_EQ(effects(), std::vector<std::string>{"90"});
}

// Numbers 3 and 28 lie on the two sides of the limit, 28 being the lowest effect. A track takes
// the place of the screen's looping music, which therefore has to be started again when the event
// ends. An effect plays over that music, so starting it again would be wrong.
TEST_F(EventLayerTest, MusicTracksReplaceTheScreenMusicAndEffectsDoNot) {
    struct Case {
        int number;
        const char* played;
        bool restored;
    };
    const Case cases[] = {{3, "playMusic music/3-music.ogg once", true}, {28, "effect music/28-sound.ogg", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Both resets are needed on each pass: the director drops the previous event, and the
        // audio forgets its calls, which called() would otherwise still find.
        eng::Director::instance().reset();
        eng::SilentAudio::shared().reset();
        // Names the screen's own track, which is why "music/1-music.ogg loop" is the call that
        // shows it was brought back.
        manager_->currentMusic = 1;
        EventLayer* layer = playWholeScreen(11, "2;music;0;;" + std::to_string(c.number) + "\n3;fin\n");
        driver_.stepSeconds(1.0);
        EXPECT_TRUE(layer->isFinished());
        EXPECT_TRUE(called(c.played));
        EXPECT_EQ(layer->musicReplaced(), c.restored);
        EXPECT_EQ(called("playMusic music/1-music.ogg loop"), c.restored);
    }
}

// A choice is "reward||text||row". All three lead to row 4, so only effect 94 may play and 93
// would mean the jump was ignored. Reward 1 raises brains by 3 and is shown for 2.5 s; reward 2
// adds 0 and reward 0 gives nothing, so neither has anything to wait for.
TEST_F(EventLayerTest, ChoiceRewardWaitsOnlyWhenRowsWereShown) {
    struct Case {
        int position;
        double wait;
        int brains;
    };
    const Case cases[] = {{0, 2.5, 3}, {1, 0, 0}, {2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        eng::Director::instance().reset();
        eng::SilentAudio::shared().reset();
        // Set again on each pass, because the first pass leaves it at 13.
        player_->dataDict.set("brains", "10");
        EventLayer* layer = playWholeScreen(
            12, "2;choose;0;;1||Study||4;2||Nothing shown||4;0||No reward||4\n3;music;0;;93\n4;music;0;;94\n");
        driver_.stepSeconds(0.5);
        ASSERT_EQ(layer->waitingFor(), EventLayer::Wait::Choice);
        ASSERT_NE(driver_.findByText("Nothing shown"), nullptr);
        driver_.tap(eng::SceneDriver::worldCenter(*layer->tapTarget(c.position)));
        EXPECT_TRUE(called("effect music/29_sound.ogg"));
        EXPECT_EQ(driver_.findByTag(EventLayer::kTagChoicePanel), nullptr);
        EXPECT_EQ(player_->dataDict.get("brains").asInt(), 10 + c.brains);
        // With a wait of 2.5 s the effect must still be missing at 2.4 s and present at 2.6 s.
        // Without a wait it must already have been played by the tap itself.
        if (c.wait > 0) {
            driver_.stepSeconds(c.wait - 0.1);
            EXPECT_TRUE(effects().empty());
            driver_.stepSeconds(0.2);
        }
        EXPECT_EQ(effects(), std::vector<std::string>{"94"});
    }
}

// Position 0 goes to row 3 and ends at row 4 with 711; position 1 goes to row 5 and ends at row 6
// with 712; position 2 goes straight to the bare "fin" in row 7. Event 71 is put in the list
// beforehand, so any addition comes from the "fin" row.
TEST_F(EventLayerTest, AFinRowNamingItsBranchRecordsItAsSeen) {
    // Each answer ends at its own "fin"; the named ones count as events seen, once, so that later
    // triggers and endings can tell which way she went. A "fin" without a number records nothing.
    struct Case {
        int position;
        std::vector<std::string> seen;
    };
    const Case cases[] = {{0, {"71", "711"}}, {1, {"71", "712"}}, {2, {"71"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        eng::Director::instance().reset();
        player_->eventArray = {"71"};
        EventLayer* layer = playWholeScreen(
            71, "2;choose;0;;0||Stay||3;0||Go||5;0||Say nothing||7\n3;music;0;;93\n4;fin;0;;711\n5;music;0;;94\n"
                "6;fin;0;;712\n7;fin;0;\n");
        driver_.stepSeconds(0.5);
        ASSERT_EQ(layer->waitingFor(), EventLayer::Wait::Choice);
        driver_.tap(eng::SceneDriver::worldCenter(*layer->tapTarget(c.position)));
        driver_.stepSeconds(1.5);
        EXPECT_EQ(player_->eventArray, c.seen);
    }
    // Seen already (the same answer given in an earlier game of this save): not added twice.
    eng::Director::instance().reset();
    player_->eventArray = {"72", "721"};
    playWholeScreen(72, "2;fin;0;;721\n");
    driver_.stepSeconds(1.0);
    EXPECT_EQ(player_->eventArray, (std::vector<std::string>{"72", "721"}));
}

// A choice needs exactly three parts between "||". "broken" has one and the last column is empty,
// so positions 1 and 2 offer nothing to tap, while position 0 is not affected by its neighbours.
TEST_F(EventLayerTest, ChoicesOfOtherShapesCannotBeTaken) {
    EventLayer* layer = playWholeScreen(13, "2;choose;0;;1||Only this||3;broken;\n3;fin\n");
    driver_.stepSeconds(0.5);
    ASSERT_NE(layer->tapTarget(0), nullptr);
    EXPECT_EQ(layer->tapTarget(1), nullptr);
    EXPECT_EQ(layer->tapTarget(2), nullptr);
}

// In an "in" row column a is the age, b the character and d the slot. A move does not clear the
// slot it starts from, so for a while two slots name the same figure. The test follows that state
// through a new arrival in the old slot and the figure's own exit.
TEST_F(EventLayerTest, FiguresWalkInMoveAndLeave) {
    EventLayer* layer = playWholeScreen(14,
                                        "2;in;0;;0;2;left;middle;1\n"
                                        "3;music;0;;90\n"
                                        "4;move;0;;middle;left\n"
                                        "5;wait\n"
                                        "6;in;0;;1;1;right;middle;1\n"
                                        "7;out;0;;left;left\n"
                                        "8;music;0;;91\n");
    driver_.stepSeconds(0.5);
    eng::RefPtr<PlayerSprite> girl(layer->selectCharaFromString("middle"));  // kept to look at after she leaves
    ASSERT_NE(girl, nullptr);
    EXPECT_EQ(girl->getCharacter(), 2);
    EXPECT_EQ(girl->getAge(), 1);  // age 0: her current age group
    // This reaches 1.75 s: the walk ran from 0.5 to 1.5 s, and effect 90 has played but its wait
    // is not over. The move in row 4 starts only at 2.0 s, so she is still in the middle.
    driver_.stepSeconds(1.25);     // walked in within 1 s
    EXPECT_EQ(girl->position(), KivStatic::spr(160, 190));
    EXPECT_EQ(effects(), std::vector<std::string>{"90"});
    driver_.stepSeconds(1.0);  // moved left in 0.5 s: both slots name her now
    EXPECT_EQ(girl->position().x, 136);
    EXPECT_EQ(layer->selectCharaFromString("left"), girl.get());
    EXPECT_EQ(layer->selectCharaFromString("middle"), girl.get());

    driver_.stepSeconds(0.75);  // a new figure fills the middle slot at once; she stays on the left
    PlayerSprite* father = layer->selectCharaFromString("middle");
    ASSERT_NE(father, girl.get());
    EXPECT_EQ(father->getCharacter(), 1);
    // Filling the middle slot replaces only that slot's entry. If it removed the figure it had
    // named, she would vanish from the left as well.
    EXPECT_EQ(layer->selectCharaFromString("left"), girl.get());

    driver_.stepSeconds(1.25);  // she walks out to the left and is gone
    EXPECT_EQ(layer->selectCharaFromString("left"), nullptr);
    // Leaving takes her off the scene as well as out of the slot. Reading her parent is valid only
    // because the RefPtr above still holds her.
    EXPECT_EQ(girl->parent(), nullptr);
    EXPECT_EQ(effects(), (std::vector<std::string>{"90", "91"}));
}

// Two scripts run past the last row, one by going on and one by a jump, and two name a slot that
// nobody stands in. Each must end like a normal event, telling the host exactly once and leaving
// it, or the player would be stuck on the overlay.
TEST_F(EventLayerTest, FaultsEndTheEventWithOneLine) {
    struct Case {
        const char* rows;
        const char* line;
    };
    const Case cases[] = {
        {"2;music;0;;90\n", "event 15, row 2: leads to row 3, past the last row (2); the event ends"},
        {"2;music;40;;90\n", "event 15, row 2: leads to row 40, past the last row (2); the event ends"},
        {"2;move;0;;left;right\n", "event 15, row 2: \"move\" names the empty slot \"left\"; the event ends"},
        {"2;out;0;;right;left\n", "event 15, row 2: \"out\" names the empty slot \"right\"; the event ends"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        eng::Director::instance().reset();
        // A new capture on each pass, opened before the event starts, so a line from an earlier
        // case cannot satisfy this one.
        eng::LogCapture log;
        HostLayer* host = nullptr;
        eng::RefPtr<EventLayer> layer = playOverlay(15, c.rows, &host);
        driver_.stepSeconds(1.5);
        EXPECT_TRUE(layer->isFinished());
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_EQ(host->finCalls, 1);
        EXPECT_EQ(layer->parent(), nullptr);
    }
}

// The lowest int has no positive counterpart of the same type, so negating it or subtracting from
// it overflows. The target is checked both in a row's jump column and in a choice. Row 3 is a
// valid "fin", so finishing alone proves little; the log line shows which way the event ended.
TEST_F(EventLayerTest, JumpsToTheMostNegativeRowEndTheEventWithOneLine) {
    {
        eng::LogCapture log;
        EventLayer* layer = playWholeScreen(21, "2;music;-2147483648;;90\n3;fin\n");
        driver_.stepSeconds(1.0);
        EXPECT_TRUE(layer->isFinished());
        EXPECT_TRUE(log.contains("event 21, row 2: jumps to row -2147483648, before the first row; the event ends"));
    }
    eng::Director::instance().reset();
    eng::LogCapture log;
    EventLayer* layer = playWholeScreen(22, "2;choose;0;;0||Away||-2147483648;;\n3;fin\n");
    driver_.stepSeconds(0.5);
    ASSERT_NE(layer->tapTarget(0), nullptr);
    driver_.tap(eng::SceneDriver::worldCenter(*layer->tapTarget(0)));
    // Checked straight after the tap: the bad jump ends the event at once and not after a wait.
    EXPECT_TRUE(layer->isFinished());
    EXPECT_EQ(log.count("jumps to row -2147483648"), 1);
}

// Reward 5 has three values beyond the int range, and reward 6 has one in the first half of "a|b",
// which makes four log lines; its second half, 3, is kept. The limits are symmetric, so the lowest
// value is read as -2147483647 and can be negated without overflow.
TEST_F(EventLayerTest, RewardsBeyondTheIntRangeAreReadIntoItAndAddUpWithinTheMonth) {
    std::ofstream(folder_ / "csv" / "reward.csv", std::ios::binary | std::ios::trunc) << CSVParse::packText(
        "ID;name;brains;feel;goldChange\n"
        "5;huge;9223372036854775807;-9223372036854775808;99999999999999999999\n"
        "6;range;-9223372036854775808|3;;\n");
    // Opened before the manager is made again, because the lines are written while the table is
    // being read.
    eng::LogCapture log;
    GameManager::resetSharedGameManager();
    manager_ = GameManager::sharedGameManager();
    // The old player went with the old manager, so this pointer has to be replaced before its next
    // use.
    player_ = manager_->player.get();
    EXPECT_EQ(log.count("is out of range; read as"), 4);
    EXPECT_TRUE(log.contains("csv/reward.csv: reward 5, feel = -9223372036854775808 is out of range; read as "
                             "-2147483647"));
    const eng::Dictionary& row = manager_->rewardTable.get("5").asDictionary();
    EXPECT_EQ(row.get("brains").asString(), "2147483647");
    EXPECT_EQ(row.get("feel").asString(), "-2147483647");
    EXPECT_EQ(manager_->rewardTable.get("6").asDictionary().get("brains").asString(), "-2147483647|3");

    // Two of them in one month: the running total is their true sum.
    player_->dataDict.set("brains", "10");
    // Twice 2147483647 is 4294967294, more than an int can hold, so the month's total has to be
    // kept in something wider. The attribute itself starts at 10 and stops at its ceiling of 999.
    EventLayer* layer = playWholeScreen(23, "2;reward;0;;5\n3;reward;0;;5\n4;fin\n");
    driver_.stepSeconds(9.0);
    EXPECT_TRUE(layer->isFinished());
    EXPECT_EQ(player_->monthChangeDict.get("brains").asString(), "4294967294");
    EXPECT_EQ(player_->monthChangeDict.get("feel").asString(), "-4294967294");
    EXPECT_EQ(player_->monthChangeDict.get("goldChange").asString(), "4294967294");
    EXPECT_EQ(player_->dataDict.get("brains").asString(), "999");
}

TEST_F(EventLayerTest, OverlayTellsItsHostBeforeLeavingAndHoldsTheHostsTouches) {
    writeScript(16, "2;say;0;;1;hello\n3;fin\n");
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<HostLayer> host = eng::make<HostLayer>();
    scene->addChild(host);
    int hostTaps = 0;
    eng::RefPtr<eng::MenuItemImage> hostButton =
        eng::MenuItemImage::create("white.png", "white.png", [&](eng::MenuItem&) { ++hostTaps; });
    hostButton->setPosition(100, 900);
    host->addChild(eng::Menu::create({hostButton}));
    eng::Director::instance().runWithScene(scene);
    driver_.stepFrames(1);
    // Tapping the button before the event exists proves that it works at this spot. Otherwise the
    // later tap that does not reach it could simply have missed.
    driver_.tap({100, 900});
    ASSERT_EQ(hostTaps, 1);

    eng::RefPtr<EventLayer> layer = EventLayer::newLayer(16, nullptr, nullptr);
    host->addChild(layer, 10);
    driver_.stepSeconds(0.5);
    // The event swallows the tap on the host's button, and a tap anywhere turns its page.
    driver_.tap({100, 900});
    EXPECT_EQ(hostTaps, 1);
    EXPECT_EQ(host->finCalls, 1);
    EXPECT_EQ(host->finishedLayer, layer.get());
    // Noted inside the host's callback, while the next check looks at the layer afterwards.
    // Together they fix the order: the host is told first, then the layer leaves.
    EXPECT_TRUE(host->layerStillChild);
    EXPECT_EQ(layer->parent(), nullptr);
    driver_.tap({100, 900});
    EXPECT_EQ(hostTaps, 2);
}

TEST_F(EventLayerTest, WholeScreenLeavesThroughGoSceneHalfASecondAfterFin) {
    eng::Director& director = eng::Director::instance();
    eng::RefPtr<eng::Scene> base = eng::Scene::create();
    director.runWithScene(base);
    driver_.stepFrames(1);
    writeScript(17, "2;fin\n");
    director.pushScene(EventLayer::sceneWithID(17));
    // Setting this after the push is early enough here, since it is read only when the event
    // leaves. It is used up by that and goes back to 0.
    manager_->afterEventTarget = 5;  // pop back
    // "fin" runs at 0.5 s and the screen leaves half a second later, at 1.0 s. The checks at 0.75
    // s and 1.05 s fall on either side.
    driver_.stepSeconds(0.5 + 0.25);
    EXPECT_NE(director.runningScene(), base.get());
    driver_.stepSeconds(0.3);
    EXPECT_EQ(director.runningScene(), base.get());
    EXPECT_EQ(manager_->afterEventTarget, 0);
}

TEST_F(EventLayerTest, EventZeroIsRefusedAndLeavesItsHost) {
    eng::LogCapture log;
    HostLayer* host = nullptr;
    // The helper does write an event_0.csv with a heading, so the event is turned away because of
    // its number and not for want of a file. The host must still be told, or it would go on
    // waiting for an event that never plays.
    eng::RefPtr<EventLayer> layer = playOverlay(0, "", &host);
    driver_.stepFrames(2);
    EXPECT_TRUE(log.contains("EventID有误！！！！！"));
    EXPECT_TRUE(layer->rows().empty());
    EXPECT_EQ(host->finCalls, 1);
    EXPECT_EQ(layer->parent(), nullptr);
}

// A plain node has no onEventFin to call, so the layer has to take itself off without a host's
// help. If it stayed, it would go on swallowing every tap meant for the button below.
TEST_F(EventLayerTest, AnOverlayOnAHostThatIsNotAScreenStillEndsAndLetsTouchesThrough) {
    writeScript(19, "2;say;0;;1;hello\n3;fin\n");
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<eng::Node> host = eng::Node::create();  // a plain node, not a BOLayer
    scene->addChild(host);
    int hostTaps = 0;
    eng::RefPtr<eng::MenuItemImage> hostButton =
        eng::MenuItemImage::create("white.png", "white.png", [&](eng::MenuItem&) { ++hostTaps; });
    hostButton->setPosition(100, 900);
    scene->addChild(eng::Menu::create({hostButton}));
    eng::Director::instance().runWithScene(scene);
    manager_->addEvent(host.get(), 19, 10);
    ASSERT_EQ(host->childCount(), 1u);
    // Held here so that its parent can still be read after it has left the host.
    eng::RefPtr<eng::Node> layer = host->children().front();
    driver_.stepSeconds(0.5);
    driver_.tap({100, 900});  // swallowed, and it turns the event's only page
    EXPECT_EQ(hostTaps, 0);
    driver_.stepFrames(1);
    EXPECT_EQ(layer->parent(), nullptr);
    EXPECT_EQ(host->childCount(), 0u);
    driver_.tap({100, 900});
    EXPECT_EQ(hostTaps, 1);
}

// The refused scene must not stay on the stack even for a frame, so the stack is still one deep
// right after the push, and the way out set in afterEventTarget is taken at once.
TEST_F(EventLayerTest, AWholeScreenForEventZeroIsNeverShownAndGoesWhereGoSceneSays) {
    eng::Director& director = eng::Director::instance();
    eng::RefPtr<eng::Scene> base = eng::Scene::create();
    director.runWithScene(base);
    driver_.stepFrames(1);
    eng::LogCapture log;
    // Pushed outside a frame, and from inside one (a timer of the host), as screens do.
    manager_->afterEventTarget = 5;
    director.pushScene(EventLayer::sceneWithID(0));
    EXPECT_EQ(director.runningScene(), base.get());
    EXPECT_EQ(director.sceneCount(), 1u);
    EXPECT_EQ(manager_->afterEventTarget, 0);

    manager_->afterEventTarget = 5;
    // A delay of 0 fires in the next frame, so this push happens while the director is in the
    // middle of updating the running scene.
    base->scheduleOnce("push", [&director](float) { director.pushScene(EventLayer::sceneWithID(0)); }, 0);
    driver_.stepFrames(1);
    EXPECT_EQ(director.runningScene(), base.get());
    EXPECT_EQ(director.sceneCount(), 1u);
    EXPECT_EQ(log.count("EventID有误！！！！！"), 2);
}

// The three columns have one, two and four parts, and a choice needs three. With nothing to tap,
// waiting for an answer would never end, so the row is treated as a fault: the host is told once
// and one warning is logged.
TEST_F(EventLayerTest, AChooseRowWithoutAChoiceThatCanBeTakenEndsTheEventWithOneLine) {
    eng::LogCapture log;
    HostLayer* host = nullptr;
    eng::RefPtr<EventLayer> layer =
        playOverlay(20, "2;choose;0;;broken;1||two parts;also||wrong||shape||here\n3;fin\n", &host);
    driver_.stepSeconds(2.0);
    EXPECT_TRUE(layer->isFinished());
    EXPECT_EQ(host->finCalls, 1);
    EXPECT_EQ(layer->parent(), nullptr);
    EXPECT_EQ(log.count("\"choose\" has no choice"), 1);
    EXPECT_EQ(log.levelOf("\"choose\" has no choice"), eng::LogLevel::Warning);
    EXPECT_NE(layer->faultReason().find("row 2"), std::string::npos);
}

// The rectangle a node covers on the screen, from its own content box.
eng::Rect onScreen(const eng::Node& node) {
    // Two opposite corners are taken through the node's whole chain of parents. The min and abs
    // below keep the rectangle right when a negative scale swaps the corners.
    eng::Vec2 a = node.convertToWorldSpace({0, 0});
    eng::Vec2 b = node.convertToWorldSpace({node.contentSize().width, node.contentSize().height});
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Allows half a point on each side for rounding, and touching edges count as inside: a left edge
// at -0.4 is still within a screen that starts at 0.
bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.origin.x >= outer.origin.x - 0.5f && inner.origin.y >= outer.origin.y - 0.5f &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width + 0.5f &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height + 0.5f;
}

// The place title is in column c of a "scene" row. The second, short title checks that the
// shrinking is worked out afresh from 48 each time and is not carried over from the long one.
TEST_F(EventLayerTest, ALongPlaceTitleFitsTheScreenOnAPlate) {
    EventLayer* layer = playWholeScreen(24, "2;scene;0;;1;;Willowmere, the town by the river and the old mill\n"
                                            "3;scene;0;;2;;Home\n4;fin\n");
    driver_.stepSeconds(0.5);
    eng::TextLabel* title = layer->placeTitle();
    const eng::Rect screen(0, 0, 640, 960);
    EXPECT_TRUE(inside(onScreen(*title), screen)) << testing::PrintToString(onScreen(*title).size.width);
    EXPECT_LT(title->style().fontSize, 48.0f);  // shrunk to fit
    ASSERT_EQ(title->childCount(), 1u);
    // The plate is a child of the title, and the same one is used again for the second title, so
    // this reference is still good after the next row has changed the text.
    eng::Node& plate = *title->children().front();
    EXPECT_TRUE(plate.isVisible());
    EXPECT_TRUE(inside(onScreen(*title), onScreen(plate)));
    EXPECT_TRUE(inside(onScreen(plate), screen));

    driver_.stepSeconds(1.5);  // a short title keeps the full size
    EXPECT_EQ(title->text(), "Home");
    EXPECT_EQ(title->style().fontSize, 48.0f);
    EXPECT_TRUE(inside(onScreen(*title), onScreen(plate)));
}

TEST_F(EventLayerTest, EverySpeakerWearsOneTagAndNarrationStartsAtTheBubblesLeft) {
    // The father and the daughter get the tag the others' portraits carry, with the name fitted in it.
    player_->name = "Wilhelmina Josephine";
    EventLayer* layer = playWholeScreen(25, "2;say;0;;2;Hello\n3;say;0;;5;Hi\n4;say;0;;aside;The wind.\n5;fin\n");
    driver_.stepSeconds(0.5);
    eng::TextLabel* name = layer->speakerName();
    eng::Node* tag = driver_.findByPicture("img_nametag.png");
    ASSERT_NE(tag, nullptr);
    ASSERT_EQ(name->text(), "Wilhelmina Josephine");
    EXPECT_TRUE(driver_.visibleInScene(*tag));
    EXPECT_TRUE(inside(onScreen(*name), onScreen(*tag)));
    // Taken now, because the same label is moved when a row without a portrait comes up.
    const float besidePortrait = onScreen(*layer->bubbleText()).origin.x;
    tapBubble();
    EXPECT_EQ(name->text(), "");
    EXPECT_FALSE(driver_.visibleInScene(*tag));  // no name, no tag

    tapBubble();
    ASSERT_EQ(layer->bubbleText()->text(), "The wind.");
    const eng::Rect narration = onScreen(*layer->bubbleText());
    const eng::Rect bubble = onScreen(*layer->bubble());
    // Narration has no portrait to make room for, so its text starts within 48 points of the
    // bubble's left edge and more than 100 points left of where speech begins.
    EXPECT_LT(narration.origin.x - bubble.origin.x, 48.0f);
    EXPECT_LT(narration.origin.x, besidePortrait - 100);
    EXPECT_TRUE(inside(narration, bubble));
}

// The case with three answers must stay first: its panel height is the measure for the others.
// Each missing answer has to take more than 100 points off, so with one answer the panel must be
// over 200 points lower than with three.
TEST_F(EventLayerTest, AQuestionStaysBesideItsAnswersInABoxThatFitsThem) {
    struct Case {
        const char* choices;
        int answers;
    };
    const Case cases[] = {
        {"1||Yes||4;2||No||4;0||Later||4", 3},
        {"1||Yes||4;2||No||4;", 2},
        {"1||Yes||4;;", 1},
    };
    float heightOfThree = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        eng::Director::instance().reset();
        // The event number follows the count of answers, so the cases play events 33, 32 and 31.
        EventLayer* layer =
            playWholeScreen(30 + c.answers, std::string("2;say;0;;1;Shall we go?\n3;choose;0;;") + c.choices + "\n4;fin\n");
        driver_.stepSeconds(0.5);
        EXPECT_TRUE(layer->tapArrow()->isVisible()) << "a tap turns this page";
        tapBubble();
        ASSERT_EQ(layer->waitingFor(), EventLayer::Wait::Choice);
        EXPECT_TRUE(driver_.visibleInScene(*layer->bubble()));
        EXPECT_EQ(layer->bubbleText()->text(), "Shall we go?");
        EXPECT_FALSE(layer->tapArrow()->isVisible()) << "a tap beside the answers turns nothing";
        const eng::Rect panel = onScreen(*layer->choicePanel());
        for (int position = 0; position < c.answers; ++position) {
            eng::Node* answer = layer->tapTarget(position);
            ASSERT_NE(answer, nullptr);
            EXPECT_TRUE(inside(onScreen(*answer), panel)) << position;
        }
        if (c.answers == 3) {
            heightOfThree = panel.size.height;
        } else {
            EXPECT_LT(panel.size.height, heightOfThree - 100 * (3 - c.answers));
        }
        // A tap beside the answers is no answer.
        driver_.tap({320, 940});
        EXPECT_EQ(layer->waitingFor(), EventLayer::Wait::Choice);
        driver_.tap(eng::SceneDriver::worldCenter(*layer->tapTarget(0)));
        // Answer 0 gives reward 1 in every case, which keeps the script waiting while it is shown.
        // The question has to stay in the bubble during that time.
        EXPECT_EQ(layer->bubbleText()->text(), "Shall we go?") << "the bubble is never left blank";
    }
}

// Four points, three of them far from the middle, turn pages 0 to 3, and the confirm key turns the
// fifth and last page. That leads on to row 3, so the key does the same as a tap at a row's end
// too.
TEST_F(EventLayerTest, ATapAnywhereOnTheEventTurnsThePageAsTheBubbleAndEnterDo) {
    const eng::Vec2 points[] = {{320, 940}, {20, 20}, {600, 500}, {320, 480}};
    EventLayer* layer = playWholeScreen(36, "2;say;0;;1;one|two|three|four|five\n3;say;0;;2;six\n4;fin\n");
    driver_.stepSeconds(0.5);
    size_t page = 0;
    for (eng::Vec2 point : points) {
        SCOPED_TRACE(testing::PrintToString(point.x) + "," + testing::PrintToString(point.y));
        driver_.tap(point);
        EXPECT_EQ(layer->pageIndex(), ++page);
    }
    driver_.confirmKey();
    EXPECT_EQ(layer->currentRowNumber(), 3);
    EXPECT_EQ(layer->bubbleText()->text(), "six");
}

TEST_F(EventLayerTest, APageTooLongForTheBubbleIsShrunkToFitWithOneLine) {
    std::string words;
    // Forty times 11 characters gives a page of 440 characters, far more than the bubble holds at
    // its normal size.
    for (int i = 0; i < 40; ++i) words += "many words ";
    eng::LogCapture log;
    EventLayer* layer = playWholeScreen(26, "2;say;0;;1;Short.|" + words + "\n3;fin\n");
    driver_.stepSeconds(0.5);
    eng::TextLabel* text = layer->bubbleText();
    // The short first page keeps the full size and logs nothing, which shows that the fit is
    // judged page by page as each is shown and not for the row as a whole.
    EXPECT_EQ(text->style().fontSize, EventLayer::bubbleFontSize());
    EXPECT_EQ(log.count("too long for the bubble"), 0);
    tapBubble();
    const eng::Size box = EventLayer::bubbleTextBox(1.0f);
    EXPECT_LT(text->style().fontSize, EventLayer::bubbleFontSize());
    EXPECT_LE(EventLayer::wrappedTextHeight(text->text(), box.width, text->style().fontSize), box.height);
    EXPECT_EQ(log.count("event 26, row 2, page 2: the text is too long for the bubble"), 1);
    EXPECT_EQ(log.levelOf("too long for the bubble"), eng::LogLevel::Warning);
    // At full size it would have run out of the box.
    EXPECT_GT(EventLayer::wrappedTextHeight(text->text(), box.width, EventLayer::bubbleFontSize()), box.height);
}

TEST_F(EventLayerTest, SceneFadesInThenChangesItsPictureWithAPlaceTitle) {
    EventLayer* layer = playWholeScreen(18, "2;scene;0;;1;;The square\n3;scene;0;;2;;Home\n4;music;0;;90\n");
    driver_.stepSeconds(0.5);
    ASSERT_NE(layer->background(), nullptr);
    EXPECT_EQ(layer->background()->pictureName(), "bg_1.jpg");
    EXPECT_EQ(layer->placeTitle()->text(), "The square");
    driver_.stepSeconds(0.5);
    // Row 2 began at 0.5 s and takes 1 s to fade in, so at 1.0 s the opacity is about half of 255,
    // or 127. The bounds leave room for the frame steps.
    EXPECT_GT(layer->background()->opacity(), 100);
    EXPECT_LT(layer->background()->opacity(), 155);
    driver_.stepSeconds(1.25);  // faded in; the next row fades out and swaps the picture at 2.0 s
    EXPECT_EQ(layer->placeTitle()->text(), "Home");
    EXPECT_EQ(layer->background()->pictureName(), "bg_2.jpg");
    EXPECT_TRUE(effects().empty());
    // Row 3 ran from 1.5 to 2.5 s, with the change of picture in its middle. At 2.25 s its fade
    // was still holding the script; now, at 2.75 s, row 4 has played.
    driver_.stepSeconds(0.5);
    EXPECT_EQ(effects(), std::vector<std::string>{"90"});
}


TEST_F(EventLayerTest, WordsSaidInOnePlaceDoNotStayOverTheNext) {
    EventLayer* layer = playWholeScreen(37, "2;scene;0;;1;;\n3;say;0;;1;Here.\n4;scene;0;;2;;\n5;say;0;;2;There.\n6;fin\n");
    // 0.5 s for the heading and 1 s for the first scene's fade bring the script to the first
    // words.
    driver_.stepSeconds(1.5);
    ASSERT_EQ(layer->bubbleText()->text(), "Here.");
    tapBubble();
    EXPECT_FALSE(driver_.visibleInScene(*layer->bubble()));
    // The change of scene takes 1 s, and the bubble must stay away for that long. The extra 0.1 s
    // lets the next "say" row open it again with its own text.
    driver_.stepSeconds(1.1);
    EXPECT_TRUE(driver_.visibleInScene(*layer->bubble()));
    EXPECT_EQ(layer->bubbleText()->text(), "There.");
}

}  // namespace
