// The character figure built over the test frames lists in tests/data/figure and pictures made in
// memory: which pictures its layers show, their depths and places, the clothes check, blinking
// driven by exact director steps, and the frames the figure gives back when it goes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GameManager.h"
#include "KivStatic.h"
#include "Player.h"
#include "PlayerSprite.h"
#include "TestGuard.h"
#include "eng/Assets.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"
#include "eng/PropertyList.h"
#include "eng/Scene.h"
#include "eng/SceneDriver.h"
#include "eng/SpriteFrameCache.h"
#include "eng/TextureCache.h"

using eng::RefPtr;
using eng::Vec2;

namespace {

// The adjacent macro is wrapped in std::string so that + joins two paths. Figures in this suite
// read their frames lists and face positions from here unless a test sets another search path.
const std::string kTestData = std::string(HEARTH_TEST_DATA) + "/figure";
const std::string kShippedData = std::string(HEARTH_TEST_DATA) + "/../../assets/data";

// Registers a flat picture in the texture cache under the name the figure will ask for, so no
// image file is needed. Tests can tell pictures apart by name only, since their pixels are the
// same.
void addPicture(const std::string& name, int width = 4, int height = 4) {
    eng::Image image;
    image.width = width;
    image.height = height;
    // Four bytes per pixel, so the default 4 x 4 picture takes 64 bytes. The cast comes first so
    // that the whole product is computed as size_t rather than int.
    image.rgba.assign(static_cast<size_t>(width) * height * 4, 200);
    eng::TextureCache::instance().add(name, std::move(image));
}

// Fills up to four %i places in a picture name or key: "emote_2_%i_%i_%i.png" with 1, 3, 2 gives
// "emote_2_1_3_2.png". Numbers the format does not use are ignored. A pattern must hold no other
// conversions, because only ints are passed, and a result over 95 characters would be cut.
std::string name(const char* format, int a, int b = 0, int c = 0, int d = 0) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
    return buffer;
}

// The picture a child shows at each depth, in drawing order.
struct Layer {
    int depth;
    std::string picture;
    Vec2 position;
};

// Lists the direct children only, in the order children() returns them. The layer tests compare
// index by index, so that order is part of what they check.
std::vector<Layer> layersOf(eng::Node& figure) {
    std::vector<Layer> layers;
    for (const auto& child : figure.children()) {
        layers.push_back({child->zOrder(), child->pictureName(), child->position()});
    }
    return layers;
}

// Gives each test a new game, pictures held in memory and a running scene. A test normally calls
// setDaughter first and show second, because the figure takes its age group, clothes, eyes and
// hair from the player while it is being built.
class PlayerSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Assets::instance().setSearchPaths({kTestData});
        player = GameManager::sharedGameManager()->player.get();
        player->newGameStart();

        // The art, made in memory: the frames lists' atlas and every separate picture.
        addPicture("figure_atlas.png", 64, 64);
        // Coloured faces are registered for every mix of age group, expression and eye colour, 54
        // in total, even those the figure must not use. Expecting "emote_2_1_2.png" therefore
        // tests the figure's own choice, since "emote_2_1_2_3.png" is there to be picked by
        // mistake.
        for (int age = 1; age <= 3; ++age) {
            for (int emote = 1; emote <= 6; ++emote) {
                for (int eye = 1; eye <= 3; ++eye) addPicture(name("emote_2_%i_%i_%i.png", age, emote, eye));
            }
        }
        // At 8 x 12 these are far from the figure's real proportions, which lets the clothes test
        // see that the size does not come from the file. Dress 0 has no picture here because the
        // default dress is the body frame from the atlas.
        for (int dress : {1, 4, 7, 12, 20, 30, 31}) addPicture(name("cloth/cloth_%i.png", dress), 8, 12);
        // Clothes 1, 7 and 30 are left out on purpose: tests wear 1 and 7 as clothes without a
        // head-dress.
        for (int dress : {4, 12, 20, 31}) addPicture(name("headdress/headdress_%i.png", dress));
        // Short hair (1S) has only an A picture, while 1M and 1L have an A and a B picture,
        // matching the one or two hair layers of the age groups.
        for (int hair = 1; hair <= 3; ++hair) {
            for (const char* pattern : {"hair_1S_A_%i.png", "hair_1M_A_%i.png", "hair_1M_B_%i.png",
                                        "hair_1L_A_%i.png", "hair_1L_B_%i.png"}) {
                addPicture(name(pattern, hair));
            }
        }

        scene = eng::Scene::create();
        director.runWithScene(scene);
        // A step of zero seconds runs the director once with the scene before any figure exists,
        // so no time has passed when a test starts counting.
        director.step(0);
        // Dropping the lines logged during the setup lets a test demand an empty log and mean only
        // what its own figures wrote.
        logs.clear();
    }
    // Lets go of the scene while the fixture's members still exist. They are destroyed after this
    // call in reverse order of declaration, with guard_ last.
    void TearDown() override { scene = nullptr; }

    // Writes the player's record, not a figure, so it has no effect on the expectations of a
    // figure already shown. Age is in years; clothes, eye and hair numbers are stored as strings,
    // as the player keeps them.
    void setDaughter(int age, const char* worn, const char* eye = "1", const char* hair = "1") {
        player->age = age;
        player->nowDressingDict.set("nowDressing", worn);
        player->nowDressingDict.set("eyeColor", eye);
        player->nowDressingDict.set("hairColor", hair);
    }

    // A figure shown in the running scene.
    RefPtr<PlayerSprite> show(int character, int age, int emote, bool blink) {
        auto figure = PlayerSprite::newWithIDAgeEmoteNictation(character, age, emote, blink);
        figure->setPosition(320, 480);
        // The scene now holds a reference beside the returned one. A figure is destroyed only when
        // it has been removed from its parent and the caller's reference is gone too.
        scene->addChild(figure);
        return figure;
    }

    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    eng::LogCapture logs;
    eng::Director& director = eng::Director::instance();
    eng::SceneDriver driver;
    RefPtr<eng::Scene> scene;
    // Borrowed from the game manager, which owns the player; the fixture must not delete it.
    Player* player = nullptr;
};

// ---------------------------------------------------------------------------- faces

TEST_F(PlayerSpriteTest, FaceIsColouredOnlyForTheDaughtersOpenEyedExpressions) {
    struct Case {
        int character;
        int age;  // years; the figure is built with age group 0 for the daughter
        int emote;
        std::string face;
    };
    // Ages 12 and 13 give age group 1, 14 and 15 group 2, 16 and 17 group 3. A coloured face ends
    // in the eye colour, here 3. Which expressions have one depends on the group: expressions 2
    // and 6 are plain in group 1 but coloured in group 2, and 4 is plain in all three. Character 5
    // gets plain names even for expressions 1 and 3.
    const Case cases[] = {
        {2, 12, 1, "emote_2_1_1_3.png"}, {2, 13, 2, "emote_2_1_2.png"},   {2, 12, 3, "emote_2_1_3_3.png"},
        {2, 12, 4, "emote_2_1_4.png"},   {2, 12, 5, "emote_2_1_5_3.png"}, {2, 12, 6, "emote_2_1_6.png"},
        {2, 14, 1, "emote_2_2_1_3.png"}, {2, 15, 2, "emote_2_2_2_3.png"}, {2, 14, 4, "emote_2_2_4.png"},
        {2, 14, 6, "emote_2_2_6_3.png"}, {2, 16, 3, "emote_2_3_3_3.png"}, {2, 17, 4, "emote_2_3_4.png"},
        {2, 16, 5, "emote_2_3_5_3.png"}, {5, 12, 3, "emote_5_1_3.png"},   {5, 16, 1, "emote_5_1_1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        // Eye colour 3 differs from the helper's default of 1, so a figure that ignored the
        // player's record would show the wrong name.
        setDaughter(c.age, "0", "3");
        // Other characters are asked for age group 1 outright: only the daughter's 0 resolves.
        auto figure = show(c.character, c.character == PlayerSprite::kDaughter ? 0 : 1, c.emote, false);
        ASSERT_NE(figure->getFace(), nullptr);
        EXPECT_EQ(figure->getFace()->pictureName(), c.face);
        EXPECT_EQ(figure->getFace()->zOrder(), 2);
        EXPECT_FALSE(figure->getFace()->isEmpty());
        // Together with the local reference ending at the close of the loop body, this destroys
        // the figure, so the next case builds from the start.
        figure->removeFromParent();
    }
}

// Truncation happens before scaling to the screen: "{140.7,350.9}" becomes 140 and 350, where
// rounding would give 141 and 351. Age groups are passed directly, so the player's age plays no
// part.
TEST_F(PlayerSpriteTest, FaceSitsAtTheListedPositionTruncatedToWholeGridUnits) {
    struct Case {
        int character;
        int ageGroup;
        Vec2 at;
    };
    const Case cases[] = {
        {2, 1, KivStatic::sprs(140, 330)},
        {2, 2, KivStatic::sprs(140, 350)},  // "{140.7,350.9}"
        {2, 3, KivStatic::sprs(138, 360)},  // spaces around the numbers
        {5, 1, KivStatic::sprs(120, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character * 10 + c.ageGroup);
        auto figure = show(c.character, c.ageGroup, 2, false);
        EXPECT_EQ(figure->getFacePosition(), c.at);
        ASSERT_NE(figure->getFace(), nullptr);
        EXPECT_EQ(figure->getFace()->position(), c.at);
        EXPECT_EQ(figure->getAge(), c.ageGroup);
        figure->removeFromParent();
    }
    // The message after << is evaluated only when the check fails, which means there is at least
    // one line; front() is not called on an empty log.
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
}

// The new face depends on how the figure was built as well as on the expression asked for.
// Expression 3 in age group 1 is coloured when built directly, but a figure built bare gets the
// plain "emote_2_1_3.png". The trailing 1 in "emote_2_2_5_1.png" rests on the state after
// newGameStart, as no case calls setDaughter.
TEST_F(PlayerSpriteTest, SetEmoteSwapsTheFaceOrCreatesOne) {
    struct Case {
        int character, ageGroup, built, changed;
        std::string face;
    };
    const Case cases[] = {
        {2, 2, 1, 4, "emote_2_2_4.png"},   // face frame: 4 has no coloured face
        {2, 2, 4, 5, "emote_2_2_5_1.png"}, // back to a coloured face
        {2, 1, 3, 0, "emote_2_1_0.png"},   // 0 on an overlay shows the closed eyes
        {5, 1, 0, 3, "emote_5_1_3.png"},   // a bare figure gets its overlay
        {2, 1, 0, 3, "emote_2_1_3.png"},   // created from the face frame, even for the daughter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        auto figure = show(c.character, c.ageGroup, c.built, false);
        figure->setEmote(c.changed);
        EXPECT_EQ(figure->getEmote(), c.changed);
        ASSERT_NE(figure->getFace(), nullptr);
        EXPECT_EQ(figure->getFace()->pictureName(), c.face);
        EXPECT_EQ(figure->getFace()->zOrder(), 2);
        EXPECT_EQ(figure->getFace()->position(), figure->getFacePosition());
        figure->removeFromParent();
    }
    // Expression 0 on a bare figure keeps it bare.
    auto bare = show(5, 1, 0, false);
    bare->setEmote(0);
    EXPECT_EQ(bare->getFace(), nullptr);
    // No child at all, so expression 0 does not leave an empty face layer behind.
    EXPECT_EQ(bare->childCount(), 0u);
}

// ---------------------------------------------------------------------------- clothes

TEST_F(PlayerSpriteTest, ClothesThatNoLongerFitAreResetToTheDefaultDress) {
    struct Case {
        int age;
        const char* worn;
        std::string wornAfter;
        std::string picture;
    };
    // Ages 16, 12 to 13 and 14 look in age groups 3, 1 and 2. Clothes are kept when either the
    // catalogue or the outside list of that group has them; otherwise the default dress "0" takes
    // their place and the body frame character_2_<group>.png is shown.
    const Case cases[] = {
        {16, "12", "0", "character_2_3.png"},  // only in the age group 2 list
        {16, "4", "0", "character_2_3.png"},   // bought as a child
        {16, "99", "0", "character_2_3.png"},  // in no list at all
        {16, "20", "20", "cloth/cloth_20.png"},
        {16, "31", "31", "cloth/cloth_31.png"},  // only in the outside list
        {12, "30", "30", "cloth/cloth_30.png"},
        {13, "1", "1", "cloth/cloth_1.png"},
        {14, "7", "7", "cloth/cloth_7.png"},
        {14, "0", "0", "character_2_2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.age) + " wearing " + c.worn);
        setDaughter(c.age, c.worn);
        auto figure = show(2, 0, 1, false);
        // Building the figure is what changes the player's record: a misfit is written back as
        // "0", so it stays reset for whatever reads the record next.
        EXPECT_EQ(player->nowDressingDict.get("nowDressing").asString(), c.wornAfter);
        EXPECT_EQ(figure->pictureName(), c.picture);
        EXPECT_EQ(figure->getDress(), c.wornAfter == "0" ? 0 : std::stoi(c.wornAfter));
        if (c.wornAfter != "0") {
            // The clothes picture is cut to the figure's full size whatever the file holds.
            EXPECT_EQ(figure->contentSize(), eng::Size(280 * KivStatic::r(), 448 * KivStatic::r()));
        }
        figure->removeFromParent();
    }
}

TEST_F(PlayerSpriteTest, HairAndHeadDressLayersByAgeGroup) {
    struct Case {
        int age;
        const char* worn;
        std::vector<Layer> layers;  // in drawing order
    };
    // Group 1 has one hair layer at depth 0; groups 2 and 3 have the B picture at -1 and the A
    // picture at 1. Face and head-dress share depth 2, so their order in the list matters: the
    // face comes first and the head-dress is drawn over it. The head-dress keeps x at 124 and
    // rises with the group, from 340 to 380 to 390.
    const Case cases[] = {
        {12, "4",
         {{0, "hair_1S_A_2.png", KivStatic::sprs(142, 315)},
          {2, "emote_2_1_1_1.png", KivStatic::sprs(140, 330)},
          {2, "headdress/headdress_4.png", KivStatic::sprs(124, 340)}}},
        {14, "12",
         {{-1, "hair_1M_B_2.png", KivStatic::sprs(85, 275)},
          {1, "hair_1M_A_2.png", KivStatic::sprs(160, 280)},
          {2, "emote_2_2_1_1.png", KivStatic::sprs(140, 350)},
          {2, "headdress/headdress_12.png", KivStatic::sprs(124, 380)}}},
        {16, "31",
         {{-1, "hair_1L_B_2.png", KivStatic::sprs(133, 275)},
          {1, "hair_1L_A_2.png", KivStatic::sprs(128, 338)},
          {2, "emote_2_3_1_1.png", KivStatic::sprs(138, 360)},
          {2, "headdress/headdress_31.png", KivStatic::sprs(124, 390)}}},
        {16, "20",
         {{-1, "hair_1L_B_2.png", KivStatic::sprs(133, 275)},
          {1, "hair_1L_A_2.png", KivStatic::sprs(128, 338)},
          {2, "emote_2_3_1_1.png", KivStatic::sprs(138, 360)},
          {2, "headdress/headdress_20.png", KivStatic::sprs(124, 390)}}},
        // Clothes without a head-dress, and the default dress.
        {13, "1",
         {{0, "hair_1S_A_2.png", KivStatic::sprs(142, 315)},
          {2, "emote_2_1_1_1.png", KivStatic::sprs(140, 330)}}},
        {15, "0",
         {{-1, "hair_1M_B_2.png", KivStatic::sprs(85, 275)},
          {1, "hair_1M_A_2.png", KivStatic::sprs(160, 280)},
          {2, "emote_2_2_1_1.png", KivStatic::sprs(140, 350)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.age) + " wearing " + c.worn);
        // Eyes 1 and hair 2 differ so that a mix-up of the two numbers shows in the picture names.
        setDaughter(c.age, c.worn, "1", "2");
        auto figure = show(2, 0, 1, false);
        std::vector<Layer> layers = layersOf(*figure);
        // Must stop the test on a mismatch, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(layers.size(), c.layers.size());
        for (size_t i = 0; i < layers.size(); ++i) {
            SCOPED_TRACE(c.layers[i].picture);
            EXPECT_EQ(layers[i].depth, c.layers[i].depth);
            EXPECT_EQ(layers[i].picture, c.layers[i].picture);
            EXPECT_EQ(layers[i].position, c.layers[i].position);
        }
        figure->removeFromParent();
    }
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
}

// At age 14 with clothes 12 there are four children: two hair layers, the face and the head-dress.
// Calling the setters again must leave four, and taking the head-dress off leaves three.
TEST_F(PlayerSpriteTest, LayersAreReplacedNotStackedWhenSetAgain) {
    setDaughter(14, "12");
    auto figure = show(2, 0, 1, false);
    size_t children = figure->childCount();
    figure->setHair();
    figure->setHeadDress(12);
    EXPECT_EQ(figure->childCount(), children);
    figure->setHeadDress(7);  // clothes without a head-dress take it off
    EXPECT_EQ(figure->getHeadDress(), nullptr);
    EXPECT_EQ(figure->childCount(), children - 1);
}

TEST_F(PlayerSpriteTest, OtherCharactersAreNeverDressed) {
    setDaughter(12, "4", "2", "2");
    auto figure = show(5, 1, 1, false);
    EXPECT_EQ(figure->pictureName(), "character_5_1.png");
    ASSERT_EQ(figure->childCount(), 1u);
    EXPECT_EQ(figure->children()[0].get(), figure->getFace());
    // For a character other than the daughter both setters do nothing, even with clothes 4 and
    // hair 2 recorded. The check on the record afterwards shows that the daughter's choice is not
    // reset either.
    figure->setDress(4);
    figure->setHair();
    EXPECT_EQ(figure->pictureName(), "character_5_1.png");
    EXPECT_EQ(figure->childCount(), 1u);
    EXPECT_EQ(player->nowDressingDict.get("nowDressing").asString(), "4");
}

// ---------------------------------------------------------------------------- expression 0

TEST_F(PlayerSpriteTest, ExpressionZeroIsABareFigureThatNeverBlinks) {
    // Clothes that do not fit stay recorded: the bare figure does not look at them.
    for (const char* worn : {"4", "12"}) {
        SCOPED_TRACE(worn);
        // Clothes 12 do fit at age 14, as the layer test shows, yet they are not drawn here:
        // expression 0 alone decides that the plain body frame is used.
        setDaughter(14, worn);
        auto figure = show(2, 0, 0, true);
        EXPECT_EQ(figure->pictureName(), "character_2_2.png");
        EXPECT_EQ(figure->getFace(), nullptr);
        EXPECT_EQ(figure->getDress(), 0);
        EXPECT_EQ(figure->childCount(), 0u);
        EXPECT_EQ(figure->runningActionCount(), 0u);
        EXPECT_EQ(player->nowDressingDict.get("nowDressing").asString(), worn);
        // Five seconds is longer than a whole blink cycle of 4.4 seconds, so a blink started by
        // mistake would have had time to add or change something.
        driver.stepSeconds(5);
        EXPECT_EQ(figure->childCount(), 0u);
        EXPECT_EQ(figure->pictureName(), "character_2_2.png");
        figure->removeFromParent();
    }
}

// ---------------------------------------------------------------------------- blinking

TEST_F(PlayerSpriteTest, BlinksTwiceAfterTwoSecondsEveryFourPointFourSeconds) {
    setDaughter(16, "0", "2");
    auto figure = show(2, 0, 1, true);
    // The blink changes the picture of this one sprite and does not replace it, so the plain
    // pointer stays good while the figure is held.
    eng::Sprite* face = figure->getFace();
    ASSERT_NE(face, nullptr);
    const std::string open = "emote_2_3_1_2.png";
    const std::string closed = "emote_2_3_0.png";
    // Times are the middle of each 0.1 s frame, reached in exact 0.01 s steps.
    struct Sample {
        double at;  // seconds since the figure was shown
        std::string face;
    };
    // In a cycle the eyes close at 2.0 and 2.2 seconds, for 0.1 second each time, and stay open
    // from 2.3 to 4.4. The later samples repeat this: 6.45 is 4.4 + 2.05 and 10.85 is 8.8 + 2.05,
    // both closed.
    const Sample samples[] = {
        {0.05, open},   {1.95, open},   {2.05, closed}, {2.15, open},  {2.25, closed},
        {2.35, open},   {3.0, open},    {4.35, open},   {6.35, open},  {6.45, closed},
        {6.55, open},   {6.65, closed}, {6.75, open},   {8.75, open},  {10.85, closed},
    };
    double now = 0;
    for (const Sample& s : samples) {
        // Time carries on from one sample to the next, so the samples must be in rising order.
        // Adding 0.01 repeatedly gathers rounding errors; the small margin avoids an extra step
        // when now is only a hair below the target.
        while (now + 1e-9 < s.at) {
            director.step(0.01);
            now += 0.01;
        }
        SCOPED_TRACE(s.at);
        EXPECT_EQ(face->pictureName(), s.face);
    }
    // Still running after more than two cycles: the blink repeats instead of ending. It runs on
    // the face, not on the figure.
    EXPECT_NE(face->actionByTag(PlayerSprite::kBlinkTag), nullptr);
}

TEST_F(PlayerSpriteTest, FigureWithoutBlinkKeepsItsFace) {
    setDaughter(12, "0", "1");
    auto figure = show(2, 0, 5, false);
    ASSERT_NE(figure->getFace(), nullptr);
    EXPECT_EQ(figure->getFace()->runningActionCount(), 0u);
    driver.stepSeconds(5);
    EXPECT_EQ(figure->getFace()->pictureName(), "emote_2_1_5_1.png");
}

// ---------------------------------------------------------------------------- frames and bad data

TEST_F(PlayerSpriteTest, GoingAwayDropsTheCharactersFramesAndALaterSetEmoteReloadsThem) {
    auto& frames = eng::SpriteFrameCache::instance();
    // Two figures of the same character and age group use the same frames list. The frames go with
    // the first figure that is destroyed, although the other is still on screen, so a figure
    // cannot count on the cache after it is built.
    auto kept = show(5, 1, 1, false);
    auto going = show(5, 1, 2, false);
    ASSERT_TRUE(frames.contains("character_5_1.png"));
    going->removeFromParent();
    going = nullptr;
    EXPECT_FALSE(frames.contains("character_5_1.png"));
    EXPECT_FALSE(frames.contains("emote_5_1_3.png"));
    EXPECT_EQ(kept->pictureName(), "character_5_1.png");  // the figure keeps what it shows

    // The frame for expression 3 was dropped above, so setEmote has to load the list again before
    // it can look the face up. The empty log shows that it did so without a miss.
    kept->setEmote(3);
    EXPECT_EQ(kept->getFace()->pictureName(), "emote_5_1_3.png");
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
}

TEST_F(PlayerSpriteTest, MissingArtAndDataLogAndLeaveEmptyLayers) {
    // No frames list, no face position: an empty figure with an empty face, and log lines.
    auto unknown = show(9, 1, 1, true);
    EXPECT_TRUE(unknown->isEmpty());
    ASSERT_NE(unknown->getFace(), nullptr);
    EXPECT_TRUE(unknown->getFace()->isEmpty());
    EXPECT_EQ(unknown->getFacePosition(), Vec2());
    EXPECT_TRUE(logs.contains("missing frames list character_9_1.plist"));
    EXPECT_TRUE(logs.contains("emotePosition.plist: no face position for character 9 age group 1"));
    driver.stepSeconds(3);  // the blink has nothing to show and must not fail

    logs.clear();
    // Character 6 ends in the same log line as an absent entry. It is built with expression 0, so
    // the face position is looked up even when no face is made.
    auto malformed = show(6, 1, 0, false);
    EXPECT_TRUE(logs.contains("emotePosition.plist: no face position for character 6 age group 1"));

    // Clothes whose picture is missing keep the body frame; the choice itself is not reset.
    logs.clear();
    // Takes away what SetUp registered, so clothes 20 still fit at age 16 but have nothing to
    // show.
    eng::TextureCache::instance().remove("cloth/cloth_20.png");
    setDaughter(16, "20");
    auto dressed = show(2, 0, 1, false);
    EXPECT_EQ(dressed->pictureName(), "character_2_3.png");
    // The figure reports what it really shows, 0, while the player's record keeps "20". This
    // differs from clothes that do not fit, where the record is reset as well.
    EXPECT_EQ(dressed->getDress(), 0);
    EXPECT_EQ(player->nowDressingDict.get("nowDressing").asString(), "20");
    EXPECT_EQ(logs.count("missing picture cloth/cloth_20.png"), 1);
}

// ---------------------------------------------------------------------------- shipped data

TEST_F(PlayerSpriteTest, ShippedFacePositionsAndHeadDressListAreComplete) {
    // Only the data changes to the shipped lists; the pictures are still those made in SetUp. That
    // is why the loop below looks for one particular log line and does not demand an empty log.
    eng::Assets::instance().setSearchPaths({kShippedData});
    eng::Dictionary positions = eng::PropertyList::readDictionary("emotePosition.plist");
    ASSERT_FALSE(positions.empty());
    for (int character = 2; character <= 9; ++character) {
        for (int age = 1; age <= 3; ++age) {
            SCOPED_TRACE(character * 10 + age);
            logs.clear();
            auto figure = show(character, age, 1, false);
            EXPECT_FALSE(logs.contains("no face position")) << logs.lines().front();
            // Inside the 280 x 448 grid-unit body picture.
            Vec2 at = figure->getFacePosition();
            // The bounds are strict, so a position left at (0, 0), which is what a missing entry
            // gives, fails here too.
            EXPECT_GT(at.x, 0);
            EXPECT_LT(at.x, 280 * KivStatic::r());
            EXPECT_GT(at.y, 0);
            EXPECT_LT(at.y, 448 * KivStatic::r());
            figure->removeFromParent();
        }
    }
    // Every head-dress belongs to clothes of the catalogues and is put on with them.
    eng::Value::Array headDresses = eng::PropertyList::readArray("headdress/HeadDress.plist");
    ASSERT_FALSE(headDresses.empty());
    eng::Dictionary catalogue = eng::PropertyList::readDictionary("Clothes.plist");
    eng::Dictionary outside = eng::PropertyList::readDictionary("Clothes_out.plist");
    for (const eng::Value& entry : headDresses) {
        const std::string number = entry.asString();
        SCOPED_TRACE(number);
        // Checked on its own because asString does not show what type the list holds, and the
        // number is used as a string key below.
        EXPECT_TRUE(entry.isString());
        int ageGroup = 0;
        // There is no early exit, so a number listed in several groups ends with the highest one.
        // Finding it in either list is enough.
        for (int group = 1; group <= 3; ++group) {
            std::string key = name("clothes_%i", group);
            if (catalogue.get(key).asDictionary().contains(number) ||
                outside.get(key).asDictionary().contains(number)) {
                ageGroup = group;
            }
        }
        ASSERT_NE(ageGroup, 0) << "no clothes " << number;
        // Uses the first year of each group: 12, 14 or 16. The age has to match the group found,
        // or the figure would reset the clothes to "0" and the next check would fail.
        setDaughter(ageGroup == 1 ? 12 : ageGroup == 2 ? 14 : 16, number.c_str());
        auto figure = show(2, 0, 1, false);
        EXPECT_EQ(player->nowDressingDict.get("nowDressing").asString(), number);
        // Only the layer's presence and depth are checked, not its picture, since SetUp makes just
        // four head-dress pictures.
        ASSERT_NE(figure->getHeadDress(), nullptr);
        EXPECT_EQ(figure->getHeadDress()->zOrder(), 2);
        figure->removeFromParent();
    }
}

}  // namespace
