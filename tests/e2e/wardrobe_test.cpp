// The wardrobe driven through taps on a new game: the three lists, dressing and the bonus
// difference, clothes that no longer fit, colours, and the home screen's figure afterwards.
#include <gtest/gtest.h>

#include "KivUtils.h"
#include "PlayerSprite.h"
#include "SceneRegistry.h"
#include "ScreenTest.h"
#include "WardrobeLayer.h"
#include "eng/Scene.h"

namespace {

// Opens the wardrobe, taps clothes, colours and tabs, and checks the player's attributes, the
// saved slot and the figure shown at home. SetUp puts a small home scene in the registry in place
// of the real one; it counts how often home is built and keeps the figure, so a test can tell that
// a choice led home and what she then wears. Owned clothes and reward rows are set before the
// screen opens, attributes and the worn dress between opening and tapping. A tap on fitting
// clothes applies the difference in bonuses, saves and goes home.
class WardrobeTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The home screen as far as the wardrobe's choices go: the daughter's figure, built anew.
        savedHome_ = SceneRegistry::instance().factory(kTargetMain);
        SceneRegistry::instance().add(kTargetMain, [this] {
            ++homesBuilt;
            auto scene = eng::Scene::create();
            homeFigure = PlayerSprite::newWithIDAgeEmoteNictation(PlayerSprite::kDaughter, 0, 1, true);
            scene->addChild(homeFigure);
            return scene;
        });
    }
    void TearDown() override {
        // The replacement factory captures this, so it must be out of the registry before the
        // fixture is destroyed.
        SceneRegistry::instance().add(kTargetMain, savedHome_);
        // The reference to the figure is dropped before the base class tears down, so the fixture
        // holds no node of its own after that.
        homeFigure = nullptr;
        ScreenTest::TearDown();
    }

    // Looked up anew on each call, because reopening the screen builds another layer and a pointer
    // kept from before would not be the one running.
    WardrobeLayer* wardrobe() const {
        eng::Scene* scene = eng::Director::instance().runningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->children())
            if (auto* layer = dynamic_cast<WardrobeLayer*>(child.get())) return layer;
        return nullptr;
    }
    // Edits the row of the loaded table in place, so tests call it before they open the wardrobe.
    // Its ASSERT, as in the other helpers, ends the helper and not the calling test.
    void setRewardField(const std::string& rewardID, const std::string& column, const std::string& value) {
        eng::Dictionary* row = manager->rewardTable.find(rewardID)->dictionaryOrNull();
        ASSERT_NE(row, nullptr) << rewardID;
        row->set(column, eng::Value(value));
    }
    // Taps the list's cell that shows `name`.
    void tapCell(const std::string& name) {
        eng::Node* label = driver.findByText(name);
        ASSERT_NE(label, nullptr) << name;
        ASSERT_TRUE(driver.visibleInScene(*label)) << name;
        // The tap goes to the label's centre, because the cells share one background picture and
        // only the name tells them apart. The half second after it leaves time for the dressing
        // and the change of scene.
        driver.tap(eng::SceneDriver::worldCenter(*label));
        driver.stepSeconds(0.5);
    }
    // The list's view ends above the top of every tab, the raised one too, so that no card runs
    // under the tabs' names.
    void expectListClearOfTheTabs() {
        driver.stepSeconds(0.5);
        const eng::Rect view = wardrobe()->list()->viewRect();
        for (const char* picture : {"button_shop_cloth.png", "button_eye.png", "button_hair.png"}) {
            eng::Node* tab = driver.findByPicture(picture);
            ASSERT_NE(tab, nullptr) << picture;
            // The tab's own size is carried through its world transform, so the position and scale
            // of its parents count too. The box is then in the same coordinates as the list's
            // view.
            const eng::Rect box = tab->nodeToWorldTransform().applyToRect(eng::Rect({0, 0}, tab->contentSize()));
            // The list's lower edge must be at or above the tab's upper edge.
            EXPECT_GE(view.origin.y, box.origin.y + box.size.height) << picture;
        }
    }
    void tapTab(const char* picture) {
        ASSERT_TRUE(tapPicture(picture));
        driver.stepSeconds(0.3);
    }
    std::string attribute(const std::string& key) const { return player->dataDict.get(key).asString(); }
    bool shows(const std::string& text) const {
        eng::Node* node = driver.findByText(text);
        return node && driver.visibleInScene(*node);
    }
    // Reads the stored copy and not the live player: dataDict, for example, is loaded from
    // "dataDict_0".
    std::string savedInSlot0(const std::string& dictionary, const std::string& key) const {
        eng::Dictionary saved = KivUtils::loadDictionary(dictionary + "_0");
        return saved.get(key).asString();
    }

    int homesBuilt = 0;
    // Null until the replacement home scene is built. Holding a reference keeps the figure alive
    // for the checks, whatever happens to its scene.
    eng::RefPtr<PlayerSprite> homeFigure;

private:
    SceneRegistry::Factory savedHome_;
};

TEST_F(WardrobeTest, ListsOwnedClothesFirstOnTopWithTheWornMarkAndASpacerBelow) {
    // Set before opening, since the list is made from the clothes owned at that time.
    player->clothesArray = {"0", "1", "4"};
    ASSERT_TRUE(open("wardrobe"));
    EXPECT_EQ(wardrobe()->items(), (std::vector<int>{0, 1, 4, WardrobeLayer::kSpacer}));
    EXPECT_EQ(wardrobe()->list()->cellCount(), 4);
    eng::Node* first = driver.findByText("Everyday Dress");
    eng::Node* second = driver.findByText("School Uniform");
    eng::Node* third = driver.findByText("Cotton Nightgown");
    ASSERT_TRUE(first && second && third);
    EXPECT_GT(eng::SceneDriver::worldCenter(*first).y, eng::SceneDriver::worldCenter(*second).y);
    EXPECT_GT(eng::SceneDriver::worldCenter(*second).y, eng::SceneDriver::worldCenter(*third).y);
    EXPECT_TRUE(shows("Intellect +3"));
    EXPECT_TRUE(shows("Morals +2"));
    // One "worn" mark, on the default dress: the cells are its ancestors' children.
    std::vector<eng::Node*> marks = driver.findAllByPicture("img_used.png");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->parent(), first->parent());
    // The spacer cell is the bottom one and shows nothing: three cell pictures for three clothes.
    EXPECT_EQ(driver.findAllByPicture("button_wardrobebg1.png").size(), 3u);
}

TEST_F(WardrobeTest, NoOwnedClothesLeaveOnlyTheSpacer) {
    player->clothesArray.clear();
    ASSERT_TRUE(open("wardrobe"));
    EXPECT_EQ(wardrobe()->items(), (std::vector<int>{WardrobeLayer::kSpacer}));
    EXPECT_TRUE(driver.findAllByPicture("button_wardrobebg1.png").empty());
}

TEST_F(WardrobeTest, DressingOverTheDefaultDressSubtractsItsBonusSavesAndGoesHome) {
    setRewardField("546", "glamour", "5");  // give the default dress a bonus to take off
    player->clothesArray = {"0", "1"};
    ASSERT_TRUE(open("wardrobe"));
    // Set after opening, so the tap has to work from the live values. They go in as "50.000000"
    // and come out as whole numbers such as "45".
    player->dataDict.set("glamour", eng::Value("50.000000"));
    player->dataDict.set("brains", eng::Value("998"));
    player->dataDict.set("morality", eng::Value("64.000000"));
    tapCell("School Uniform");  // Intellect +3, Morals +2
    // Each attribute gets the new bonus less the old one: glamour 50 + 0 - 5 = 45, brains 998 + 3
    // = 1001 held at 999, morality 64 + 2 = 66.
    EXPECT_EQ(attribute("glamour"), "45");
    EXPECT_EQ(attribute("brains"), "999");
    EXPECT_EQ(attribute("morality"), "66");
    // The display gets the full difference, not the part that fitted: brains shows 3 although it
    // rose by just 1.
    EXPECT_EQ(player->changeDisplayDict,
              (eng::Dictionary{{"brains", eng::Value("3")}, {"glamour", eng::Value("-5")}, {"morality", eng::Value("2")}}));
    EXPECT_EQ(player->nowDressingDict.get("nowDressing").asString(), "1");
    EXPECT_EQ(savedInSlot0("nowDressingDict", "nowDressing"), "1");
    EXPECT_EQ(savedInSlot0("dataDict", "glamour"), "45");
    // An ASSERT, because homeFigure is null if home was never built and the next lines use it.
    ASSERT_EQ(homesBuilt, 1);
    EXPECT_EQ(homeFigure->getDress(), 1);
    EXPECT_EQ(homeFigure->pictureName(), PlayerSprite::clothesPictureName(1));
}

TEST_F(WardrobeTest, TheClothesAlreadyWornChangeNothingButStillSaveAndGoHome) {
    player->clothesArray = {"0", "1"};
    ASSERT_TRUE(open("wardrobe"));
    // School Uniform is clothes 1, so the tap below picks what she already wears.
    player->nowDressingDict.set("nowDressing", eng::Value("1"));
    const eng::Dictionary before = player->dataDict;
    tapCell("School Uniform");
    EXPECT_EQ(player->dataDict, before);
    // No difference means no entry at all, not entries of zero.
    EXPECT_TRUE(player->changeDisplayDict.empty());
    EXPECT_EQ(savedInSlot0("nowDressingDict", "nowDressing"), "1");
    EXPECT_EQ(homesBuilt, 1);
}

TEST_F(WardrobeTest, DifferencesAreKeptWithinTheRange) {
    // From clothes 1 (Intellect +3, Morals +2) to clothes 4 made Intellect +8, Morals -3.
    setRewardField("435", "brains", "8");
    setRewardField("435", "morality", "-3");
    setRewardField("435", "feel", "");
    player->clothesArray = {"1", "4"};
    ASSERT_TRUE(open("wardrobe"));
    player->nowDressingDict.set("nowDressing", eng::Value("1"));
    player->dataDict.set("brains", eng::Value("998"));
    player->dataDict.set("morality", eng::Value("2"));
    tapCell("Cotton Nightgown");
    // Brains gain 8 - 3 = 5, so 998 becomes 1003 and is held at 999. Morals change by -3 - 2 = -5,
    // so 2 becomes -3 and is held at 0. The display still shows the full 5 and -5.
    EXPECT_EQ(attribute("brains"), "999");
    EXPECT_EQ(attribute("morality"), "0");
    EXPECT_EQ(player->changeDisplayDict, (eng::Dictionary{{"brains", eng::Value("5")}, {"morality", eng::Value("-5")}}));
}

TEST_F(WardrobeTest, ClothesOfAnEarlierAgeGroupAreListedButDoNotFit) {
    player->clothesArray = {"0", "1", "7"};
    ASSERT_TRUE(open("wardrobe"));
    player->age = 14;  // age group 2 from the next building of the screen
    eng::Director::instance().replaceScene(WardrobeLayer::scene());
    driver.stepFrames(1);
    EXPECT_TRUE(shows("School Uniform"));
    EXPECT_TRUE(shows("Intellect +3"));
    const eng::Dictionary before = player->dataDict;
    tapCell("School Uniform");
    EXPECT_TRUE(shows("Sorry, size does not fit!"));
    // A refused dress leaves everything as it was: the attributes, the dress worn and the screen
    // itself.
    EXPECT_EQ(player->dataDict, before);
    EXPECT_EQ(player->nowDressingDict.get("nowDressing").asString(), "0");
    EXPECT_EQ(homesBuilt, 0);
    // Nothing beneath the pop-up answers: neither the tabs nor the list.
    tapTab("button_eye.png");
    EXPECT_EQ(wardrobe()->getWardType(), WardrobeLayer::kWardClothes);
    // Spring Dress does fit, as the same tap shows once the pop-up is closed, so here it is the
    // pop-up alone that stops it.
    tapCell("Spring Dress");
    EXPECT_EQ(homesBuilt, 0);
    ASSERT_TRUE(tapPicture("button_gotta.png"));
    driver.stepFrames(1);
    EXPECT_FALSE(shows("Sorry, size does not fit!"));
    // Clothes of her own age group do fit.
    tapCell("Spring Dress");
    EXPECT_EQ(player->nowDressingDict.get("nowDressing").asString(), "7");
    EXPECT_EQ(homesBuilt, 1);
}

TEST_F(WardrobeTest, ColoursChangeNoAttributeAndShowOnTheFigure) {
    ASSERT_TRUE(open("wardrobe"));
    const eng::Dictionary before = player->dataDict;
    tapTab("button_eye.png");
    EXPECT_EQ(wardrobe()->getWardType(), WardrobeLayer::kWardEye);
    EXPECT_EQ(wardrobe()->items(), (std::vector<int>{0, 1, 2, 3, WardrobeLayer::kSpacer}));
    EXPECT_EQ(wardrobe()->page()->pictureName(), "bg_corritor.png");
    EXPECT_TRUE(shows("Warm brown eyes, like her father's."));
    tapCell("Emerald");
    EXPECT_EQ(player->nowDressingDict.get("eyeColor").asString(), "3");
    EXPECT_EQ(savedInSlot0("nowDressingDict", "eyeColor"), "3");
    // Colours carry no bonus, so the attributes stay equal to the copy and there is nothing to
    // display, yet the choice is saved and leads home like a dress.
    EXPECT_EQ(player->dataDict, before);
    EXPECT_TRUE(player->changeDisplayDict.empty());
    ASSERT_EQ(homesBuilt, 1);
    EXPECT_EQ(homeFigure->getEyeColor(), 3);

    // Choosing the eye colour went home, so the wardrobe is opened again for the hair. The count
    // of homes runs on and reaches 2.
    ASSERT_TRUE(open("wardrobe"));
    tapTab("button_hair.png");
    EXPECT_EQ(wardrobe()->page()->pictureName(), "bg_gem.png");
    tapCell("Rose Pink");
    EXPECT_EQ(player->nowDressingDict.get("hairColor").asString(), "4");
    EXPECT_EQ(player->dataDict, before);
    ASSERT_EQ(homesBuilt, 2);
    EXPECT_EQ(homeFigure->getHairColor(), 4);
    ASSERT_NE(homeFigure->getHairFront(), nullptr);
    // The chosen hair colour, 4, is the last part of the picture's name.
    EXPECT_EQ(homeFigure->getHairFront()->pictureName(), "hair_1S_A_4.png");
}

TEST_F(WardrobeTest, TheCloseButtonLeavesForHomeThroughTheLoadingScreen) {
    ASSERT_TRUE(open("wardrobe"));
    ASSERT_TRUE(tapPicture("button_close.png"));
    driver.stepFrames(2);
    EXPECT_EQ(homesBuilt, 1);
    // Leaving without a choice goes home once and hands over no differences to display.
    EXPECT_TRUE(player->changeDisplayDict.empty());
}

// The same fixture and helpers with a design height of 1136, so the layout can be checked in a
// tall window as well as in the 960 one.
class WardrobeTallTest : public WardrobeTest {
protected:
    float designHeight() const override { return 1136; }
};

// On either window the close button and the top of the list are inside the window.
TEST_F(WardrobeTallTest, ThePageAndItsCloseButtonStayInTheWindow) {
    ASSERT_TRUE(open("wardrobe"));
    eng::Node* close = driver.findByPicture("button_close.png");
    ASSERT_NE(close, nullptr);
    eng::Rect box = close->nodeToWorldTransform().applyToRect(eng::Rect({0, 0}, close->contentSize()));
    // The box is in world coordinates, so its upper and right edges can be compared directly with
    // the window's 1136 by 640.
    EXPECT_LE(box.origin.y + box.size.height, 1136);
    EXPECT_LE(box.origin.x + box.size.width, 640);
    EXPECT_LE(wardrobe()->list()->viewRect().origin.y + wardrobe()->list()->viewRect().size.height, 1136);
    expectListClearOfTheTabs();
}

TEST_F(WardrobeTest, ThePageAndItsCloseButtonStayInTheShortWindow) {
    ASSERT_TRUE(open("wardrobe"));
    eng::Node* close = driver.findByPicture("button_close.png");
    ASSERT_NE(close, nullptr);
    eng::Rect box = close->nodeToWorldTransform().applyToRect(eng::Rect({0, 0}, close->contentSize()));
    EXPECT_LE(box.origin.y + box.size.height, 960);
    EXPECT_LE(box.origin.x + box.size.width, 640);
    EXPECT_LE(wardrobe()->list()->viewRect().origin.y + wardrobe()->list()->viewRect().size.height, 960);
    expectListClearOfTheTabs();
    // A tap on a tab over the list switches the tab and puts nothing on.
    player->clothesArray = {"0", "1", "4", "7", "10"};
    // The first screen was built before these five clothes were set, so it is opened again to list
    // them.
    ASSERT_TRUE(open("wardrobe"));
    tapTab("button_hair.png");
    tapTab("button_shop_cloth.png");  // a new clothes list, its fifth cell under the tabs
    tapTab("button_eye.png");
    EXPECT_EQ(wardrobe()->getWardType(), WardrobeLayer::kWardEye);
    // Had the tap also reached the cell under the tab, it would have brought up the size pop-up or
    // dressed her and gone home; this check and the next rule out both.
    EXPECT_FALSE(shows("Sorry, size does not fit!"));
    EXPECT_EQ(homesBuilt, 0);
}

}  // namespace
