// Opening screens by name: the game each opens on (a new game with default names, or a loaded
// slot), the screen's own options, and the faults (unknown name, empty slot, nothing built).
#include "ScreenOpeners.h"

#include <gtest/gtest.h>

#include "GameManager.h"
#include "Player.h"
#include "SceneRegistry.h"
#include "TestGuard.h"
#include "eng/KeyValueStore.h"

namespace {

class ScreenOpenersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenOpeners::instance().add("probe", "a test screen", [this](const OpenRequest& request) {
            seen = request;
            seenName = GameManager::sharedGameManager()->player->name;
            seenYear = GameManager::sharedGameManager()->player->years;
            return eng::Scene::create();
        });
        ScreenOpeners::instance().add("nothing", "builds nothing", [](const OpenRequest&) {
            return eng::RefPtr<eng::Scene>();
        });
    }
    void TearDown() override {
        ScreenOpeners::instance().add("probe", "", nullptr);
        ScreenOpeners::instance().add("nothing", "", nullptr);
    }
    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    OpenRequest seen;
    std::string seenName;
    int seenYear = 0;
};

TEST_F(ScreenOpenersTest, NewGameGetsDefaultNamesAndTheScreenItsOptions) {
    // The slot is left at its default, which makes open() start a new game instead of loading one.
    OpenRequest request;
    request.name = "probe";
    request.options = {{"ending", "6"}, {"plan", "1,29,48"}, {"place", "x"}};
    ASSERT_TRUE(ScreenOpeners::instance().open(request));
    EXPECT_EQ(seenName, "Emma");
    EXPECT_EQ(seenYear, 2046);
    EXPECT_EQ(GameManager::sharedGameManager()->player->call, "Papa");
    EXPECT_EQ(seen.intOption("ending"), 6);
    EXPECT_EQ(seen.option("plan"), "1,29,48");
    EXPECT_EQ(seen.intOption("place", 3), 3);  // not a number
    // An absent option gives the caller's fallback, just as "place" does above with text that is
    // no number.
    EXPECT_EQ(seen.intOption("missing", -1), -1);
}

TEST_F(ScreenOpenersTest, OpensOnASavedSlot) {
    Player& player = *GameManager::sharedGameManager()->player;
    player.newGameStart();
    player.name = "Lily";
    player.years = 2049;
    player.saveProfile(2);
    // Overwrites Lily in memory after the save, so the name and the year 2049 seen by the probe
    // can only have come from slot 2.
    player.newGameStart();
    OpenRequest request;
    request.name = "probe";
    request.slot = 2;
    ASSERT_TRUE(ScreenOpeners::instance().open(request));
    EXPECT_EQ(seenName, "Lily");
    EXPECT_EQ(seenYear, 2049);
}

TEST_F(ScreenOpenersTest, FaultsSayWhatWentWrong) {
    // A slot of -1 asks for no saved game, so those two cases reach the screen itself. Slot 3
    // exists but holds nothing, while 7 is no slot at all; the messages must tell these apart.
    struct Case { std::string name; int slot; std::string fragment; };
    const Case cases[] = {
        {"no-such-screen", -1, "no screen is called \"no-such-screen\""},
        {"probe", 3, "save slot 3 is empty"},
        {"probe", 7, "no save slot 7"},
        {"nothing", -1, "built nothing"},
    };
    for (const Case& c : cases) {
        OpenRequest request;
        request.name = c.name;
        request.slot = c.slot;
        std::string why;
        // The reason is written through the optional second argument, which the tests expecting
        // success leave out.
        EXPECT_FALSE(ScreenOpeners::instance().open(request, &why)) << c.name;
        EXPECT_NE(why.find(c.fragment), std::string::npos) << why;
    }
}

// The registry and the openers fill themselves when first asked, with no help from the linker:
// every loading-screen target and every screen the game reaches by number is there, and the
// review names the program lists.
TEST(ScreenRegistration, EveryTargetAndNameIsListedOnFirstUse) {
    const int targets[] = {kTargetTitle, kTargetMain, kTargetExecute, kTargetSetName, kTargetStore,
                           kTargetMap, kTargetSchedule, kTargetPlace, kTargetWardrobe, kTargetState,
                           kTargetTask, kScreenLogo, kScreenEnding, kScreenFestival, kScreenSaveGame};
    for (int target : targets) {
        EXPECT_TRUE(SceneRegistry::instance().contains(target)) << target;
    }
    for (const char* name : {"title", "home", "planner", "summary", "store", "album", "ending", "festival",
                             "place", "audience", "forest", "mystical", "wardrobe", "save", "load"}) {
        EXPECT_NE(ScreenOpeners::instance().find(name), nullptr) << name;
    }
}

}  // namespace
