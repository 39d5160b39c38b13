// The status screen as it reads the player: capped attributes with their bars, relationship
// hearts, strangers, the identity block and the first task.
#include <string>
#include <vector>

#include "KivStatic.h"
#include "ScreenTest.h"
#include "StateLayer.h"
#include "eng/DigitLabel.h"
#include "eng/Sprite.h"

namespace {

// Checks the status screen by what stands on its panel: picture names, positions, scales and
// colours. A test first prepares and saves a changed new game, then opens the screen and collects
// nodes by picture. Expected numbers come from the screen's own constants and static helpers where
// they exist, so a change of scale or spacing carries over to the tests. The order matters,
// because the screen is built from the player as it stands when it opens.
class StatusTest : public ScreenTest {
protected:
    // Gives null when the scene does not open or holds no StateLayer, so callers assert on the
    // result before using it. The scene owns the layer; the pointer is only borrowed.
    StateLayer* openStatus(int slot) {
        eng::Scene* scene = open("status", {}, slot);
        if (!scene) return nullptr;
        for (const eng::RefPtr<eng::Node>& child : scene->children())
            if (auto* status = dynamic_cast<StateLayer*>(child.get())) return status;
        return nullptr;
    }
    // A new game changed by `change`, kept in slot 1.
    template <class F>
    void saveGame(F change) {
        // The new game comes first, as preparing it later would undo the change. Attributes a test
        // does not set keep their starting values.
        ScreenOpeners::prepareNewGame();
        change(*player);
        player->saveProfile(1);
    }
    // The children of the panel showing a picture, left to right.
    std::vector<eng::Node*> onPanel(StateLayer& status, const std::string& picture) {
        // Only direct children with exactly this picture name are taken, in the order the panel
        // holds them. Nothing is sorted, so the fixed indexes used in the tests rest on the order
        // in which the screen adds its nodes.
        std::vector<eng::Node*> found;
        for (const eng::RefPtr<eng::Node>& child : status.panel()->children())
            if (child->pictureName() == picture) found.push_back(child.get());
        return found;
    }
};

TEST_F(StatusTest, AttributesAreCappedAt999WithBarsToScale) {
    // One value above the cap, one at the bottom and one with a fraction.
    saveGame([](Player& p) {
        p.dataDict.set("brains", "1500");
        p.dataDict.set("force", "0");
        p.dataDict.set("tired", "499.5");
    });
    StateLayer* status = openStatus(1);
    ASSERT_TRUE(status);
    // Row 2 (brains) and row 4 (force) sit in the left column: digits right-aligned at x 107.
    std::vector<eng::Node*> bars = onPanel(*status, "img_stat.png");
    // Twelve attributes share this bar picture; fatigue has its own and is counted apart.
    ASSERT_EQ(bars.size(), 12u);
    EXPECT_FLOAT_EQ(bars[0]->scaleX(), 1.0f);  // brains, row 2
    EXPECT_FLOAT_EQ(bars[2]->scaleX(), 0.0f);  // force, row 4
    std::vector<eng::Node*> fatigue = onPanel(*status, "img_stat_pl.png");
    ASSERT_EQ(fatigue.size(), 1u);
    // The fraction is dropped, not rounded: 499.5 counts as 499 before it is divided by the full
    // length.
    EXPECT_NEAR(fatigue[0]->scaleX(), 499.0f / StateLayer::kBarFull, 1e-5f);

    // Both flags start false, so a missing label fails the test just as a wrong text does.
    bool brainsShown = false, zeroShown = false;
    for (const eng::RefPtr<eng::Node>& child : status->panel()->children()) {
        auto* digits = dynamic_cast<eng::DigitLabel*>(child.get());
        if (!digits || digits->pictureName() != "number_stat1.png") continue;
        // The positions are compared exactly, through the same conversion from sprite coordinates.
        // The y of 352 is the row of brains and 334 that of force; 1500 has to read 999 here.
        if (child->position() == KivStatic::sprs(107, 352)) brainsShown = digits->text() == "999";
        if (child->position() == KivStatic::sprs(107, 334)) zeroShown = digits->text() == "0";
    }
    EXPECT_TRUE(brainsShown);
    EXPECT_TRUE(zeroShown);
}

TEST_F(StatusTest, BothColumnsStartOnOneRowBelowTheHeaderAndSmallValuesShowABar) {
    saveGame([](Player& p) {
        p.dataDict.set("tired", "50");
        p.dataDict.set("brains", "50");
        // A value of 1 is the smallest whole number above 0 and so the hardest to keep visible.
        p.dataDict.set("physical_power", "1");
    });
    StateLayer* status = openStatus(1);
    ASSERT_TRUE(status);
    std::vector<eng::Node*> bars = onPanel(*status, "img_stat.png");
    std::vector<eng::Node*> fatigue = onPanel(*status, "img_stat_pl.png");
    ASSERT_EQ(bars.size(), 12u);
    ASSERT_EQ(fatigue.size(), 1u);
    // Fatigue heads the right column on the row of brains, the head of the left one.
    EXPECT_FLOAT_EQ(fatigue[0]->position().y, bars[0]->position().y);
    // The upper bound keeps the right column near the left one; the next check keeps it on the
    // right side.
    EXPECT_LT(fatigue[0]->position().x - bars[0]->position().x, 300.0f);
    EXPECT_GT(fatigue[0]->position().x, bars[0]->position().x);
    // Every value above 0 shows as a bar a player can see: at least a few points wide.
    for (eng::Node* bar : {fatigue[0], bars[0], bars[1]}) EXPECT_GE(bar->scaleX() * bar->contentSize().width, 3.5f);
    // The fraction is linear between its ends and stops at 1, so 2000 gives no more than a full
    // bar.
    EXPECT_FLOAT_EQ(StateLayer::barFraction(50), 50.0f / StateLayer::kBarFull);
    EXPECT_FLOAT_EQ(StateLayer::barFraction(0), 0.0f);
    EXPECT_FLOAT_EQ(StateLayer::barFraction(2000), 1.0f);
}

TEST_F(StatusTest, MetFriendsShowTheirFacesAndHeartsInRowsOfFive) {
    saveGame([](Player& p) {
        // Two points make one full heart, so 3 gives one full heart and a half one. The half uses
        // another picture and is not in the count below, where 3 and 14 add up to 1 + 7. The
        // remaining friends are set to 0 so that they add no hearts.
        p.opinionDict.set("girl1Feel", "3.000000");
        p.opinionDict.set("boy1Feel", "14.000000");  // seven hearts: five, and two above them
        p.opinionDict.set("girl2Feel", "0.000000");
        p.opinionDict.set("boy2Feel", "0.000000");
        p.opinionDict.set("girl3Feel", "0.000000");
        p.opinionDict.set("boy3Feel", "0.000000");
    });
    StateLayer* status = openStatus(1);
    ASSERT_TRUE(status);
    EXPECT_EQ(onPanel(*status, "xt_7_1.png").size(), 1u);
    EXPECT_EQ(onPanel(*status, "xt_4.png").size(), 1u);
    EXPECT_TRUE(onPanel(*status, "xt_8_1.png").empty()) << "not met: the stranger's card only";
    std::vector<eng::Node*> hearts = onPanel(*status, "stat_heart.png");
    ASSERT_EQ(hearts.size(), 1u + 7u);
    // Index 0 is the single heart of girl1Feel; the seven of boy1Feel start at 1.
    float lowest = hearts[1]->position().y, highest = lowest;
    for (size_t h = 1; h < hearts.size(); ++h) {
        lowest = std::min(lowest, hearts[h]->position().y);
        highest = std::max(highest, hearts[h]->position().y);
        // Never closer than their full step.
        if (h > 1 && hearts[h]->position().y == hearts[h - 1]->position().y) {
            // Only neighbours on the same row are compared, since the step up to the second row
            // jumps back to the left. Half a point is allowed for rounding.
            EXPECT_GE(hearts[h]->position().x - hearts[h - 1]->position().x,
                      KivStatic::sprs(StateLayer::kHeartStep, 0).x - 0.5f);
        }
    }
    // Seven hearts fill one row of five and put two on the next, so the top and the bottom lie
    // exactly one row step apart.
    EXPECT_FLOAT_EQ(highest - lowest, StateLayer::kHeartRowStep);
}

TEST_F(StatusTest, RelationshipsShowHeartsHalfHeartsStrangersOrNothing) {
    saveGame([](Player& p) {
        p.opinionDict.set("girl1Feel", "5.000000");   // slot 1: two hearts and a half
        p.opinionDict.set("boy1Feel", "6.000000");    // slot 2: three hearts
        p.opinionDict.set("girl2Feel", "-4.000000");  // slot 3: two grey hearts, a friendship gone cold
        p.opinionDict.set("boy2Feel", "0.000000");    // slot 4: not met yet
        p.opinionDict.set("girl3Feel", "1.500000");   // slot 5: a half heart
        p.opinionDict.set("boy3Feel", "0.000000");    // slot 6: not met yet
    });
    StateLayer* status = openStatus(1);
    ASSERT_TRUE(status);
    std::vector<eng::Node*> full = onPanel(*status, "stat_heart.png");
    std::vector<eng::Node*> half = onPanel(*status, "stat_heart2.png");
    // The values 5, 6 and -4 give 2, 3 and 2 whole hearts. The grey ones use the same picture and
    // differ only in colour.
    ASSERT_EQ(full.size(), 2u + 3u + 2u);
    int grey = 0;
    for (eng::Node* heart : full) grey += heart->color() != eng::Color3(255, 255, 255) ? 1 : 0;
    EXPECT_EQ(grey, 2);
    ASSERT_EQ(half.size(), 2u);
    // The third heart stands two steps of 14 to the right of the first, at x 84. In slot 5 the
    // half heart is the first and only one, so it takes x 84 itself.
    EXPECT_EQ(half[0]->position(), KivStatic::sprs(84 + 28, 183));  // the third heart of slot 1
    EXPECT_EQ(half[1]->position(), KivStatic::sprs(84, 87));        // slot 5
    // A negative value still means the friend has been met; only exactly 0 brings the stranger's
    // card, as in slots 4 and 6.
    EXPECT_TRUE(onPanel(*status, "bg_statcha3.png").empty());
    EXPECT_EQ(onPanel(*status, "bg_statcha4.png").size(), 1u);
    EXPECT_EQ(onPanel(*status, "bg_statcha6.png").size(), 1u);
    EXPECT_EQ(StateLayer::heartPictures(6), (std::vector<std::string>(3, "stat_heart.png")));
    // A negative value needs two full points for a heart, and -1 does not even give a half one.
    EXPECT_TRUE(StateLayer::heartPictures(-1).empty());
}

TEST_F(StatusTest, APlayerWithoutRelationshipsShowsNoSlots) {
    // Missing entries differ from entries of 0: with 0 the slot shows a stranger's card, without
    // an entry it shows nothing.
    saveGame([](Player& p) { p.opinionDict.clear(); });
    StateLayer* status = openStatus(1);
    ASSERT_TRUE(status);
    for (int j = 1; j <= 6; ++j) EXPECT_TRUE(onPanel(*status, "bg_statcha" + std::to_string(j) + ".png").empty());
    EXPECT_TRUE(onPanel(*status, "stat_heart.png").empty());
}

TEST_F(StatusTest, TheIdentityBlockAndTheFirstTask) {
    saveGame([](Player& p) {
        p.age = 16;
        p.birth_months = 12;
        p.birth_days = 25;
        p.bloodtype = "AB";
        p._TaskDic.set("1", "0");
    });
    StateLayer* status = openStatus(1);
    ASSERT_TRUE(status);
    EXPECT_TRUE(driver.findByText(ScreenOpeners::kDefaultName));
    EXPECT_EQ(onPanel(*status, "stat_headpic3.png").size(), 1u);
    EXPECT_EQ(onPanel(*status, "img_blood_ab.png").size(), 1u);
    EXPECT_TRUE(driver.findByText("16"));
    EXPECT_TRUE(driver.findByText("12"));
    EXPECT_TRUE(driver.findByText("25"));
    // Opening the screen is what moves the first task from "0" to "1".
    EXPECT_EQ(player->_TaskDic.get("1").asString(), "1");
    player->_TaskDic.set("1", "1");
    openStatus(1);
    EXPECT_EQ(player->_TaskDic.get("1").asString(), "1");
    player->_TaskDic.set("1", "-1");
    // Only "0" is moved on; "1" and "-1" come through another opening unchanged.
    openStatus(1);
    EXPECT_EQ(player->_TaskDic.get("1").asString(), "-1");
    EXPECT_EQ(StateLayer::bloodPicture("O"), "img_blood_o.png");
    // An unknown blood type falls back to the picture of type O.
    EXPECT_EQ(StateLayer::bloodPicture("?"), "img_blood_o.png");
}

}  // namespace
