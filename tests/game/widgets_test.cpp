// The game's widgets driven through the director's input queue: scale-on-press buttons and list
// buttons, menus and masks at popup priorities, the tips strip's cycle and the drag scroller.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BoScrollview.h"
#include "GameManager.h"
#include "MaskLayer.h"
#include "MenuItemSpriteScale.h"
#include "MenuItemSpriteScaleScroll.h"
#include "MenuX.h"
#include "TestGuard.h"
#include "TipsLayer.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Menu.h"
#include "eng/Random.h"
#include "eng/Scene.h"
#include "eng/SceneDriver.h"

using eng::RefPtr;
using eng::Vec2;

namespace {

// Drives the widgets as a player would: a SceneDriver presses, moves and releases at screen points
// and lets time pass, and the tests then read images, scales, handler counts and offsets. The bare
// 100 by 40 nodes made here stand in for artwork and give the buttons an area to hit. Widgets hang
// on the fixture's one scene, and the table tests empty it after each row, so that a leftover
// button cannot take the next row's touches. Animated values are checked after stepping through
// the time they take.
RefPtr<eng::Node> image() {
    auto n = eng::Node::create();
    n->setContentSize({100, 40});
    return n;
}

struct WidgetsTest : ::testing::Test {
    void SetUp() override {
        // This setting belongs to the class, not to one view, so it is put back here in case an
        // earlier test changed it.
        eng::ScrollView::setScreenDotsPerInch(eng::ScrollView::kDefaultScreenDotsPerInch);
        scene = eng::Scene::create();
        director.runWithScene(scene);
        director.step(0);
    }

    // A scale-on-press button centred at `at` whose handler counts into `hits`.
    template <class Item = MenuItemSpriteScale>
    RefPtr<Item> button(Vec2 at, int* hits, bool withDisabled = true) {
        // Each slot gets a node of its own, since a node can have only one parent. The handler
        // keeps the raw `hits` pointer, so the counter must outlive the last tap on the button.
        auto item = Item::itemFromNormalSprite(image(), image(), withDisabled ? image() : nullptr,
                                               [hits](eng::MenuItem&) { ++*hits; });
        item->setPosition(at);
        return item;
    }

    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    eng::LogCapture logs;  // the game manager's loaders log missing tables
    eng::Director& director = eng::Director::instance();
    eng::SceneDriver driver;
    RefPtr<eng::Scene> scene;
};

// ---------------------------------------------------------------- scale-on-press buttons

TEST_F(WidgetsTest, DisabledButtonKeepsItsImageAndScale) {
    for (bool withDisabledImage : {true, false}) {
        SCOPED_TRACE(withDisabledImage ? "with a disabled image" : "without a disabled image");
        int hits = 0;
        auto item = button(Vec2(320, 300), &hits, withDisabledImage);
        item->setEnabled(false);
        // Without a disabled image the button is expected to go on showing its normal one.
        eng::Node* shown = withDisabledImage ? item->disabledImage() : item->normalImage();
        scene->addChild(eng::Menu::create({item}));

        driver.press({320, 300});
        // Twice the 0.05 s that a scale takes, so a wrongly started one would have changed the
        // scale by the check.
        driver.stepSeconds(0.1);
        EXPECT_EQ(item->shownImage(), shown);
        EXPECT_FLOAT_EQ(item->scale(), 1.0f);
        driver.release();

        // Even when told directly, a disabled button neither selects nor scales.
        item->select();
        EXPECT_FALSE(item->isSelected());
        // Looked up before any time passes, while an action started by select would still be
        // there.
        EXPECT_EQ(item->actionByTag(MenuItemSpriteScale::kScaleActionTag), nullptr);
        driver.stepSeconds(0.1);
        EXPECT_EQ(item->shownImage(), shown);
        EXPECT_FLOAT_EQ(item->scale(), 1.0f);
        EXPECT_EQ(hits, 0);
        scene->removeAllChildren();
    }
}

TEST_F(WidgetsTest, PressGrowsTheButtonAndTheEndOfThePressShrinksItBack) {
    struct Case {
        const char* name;
        float pressedScale;  // 0: not set
        Vec2 releaseAt;
        int hits;
    } cases[] = {
        {"tap", 0, {330, 305}, 1},
        {"slide off, lift elsewhere", 0, {600, 800}, 0},
        {"own pressed scale", 1.5f, {320, 300}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int hits = 0;
        auto item = button(Vec2(320, 300), &hits);
        item->setPressedScale(c.pressedScale);
        scene->addChild(eng::Menu::create({item}));
        // 0 stands for a button that was given no pressed scale and then grows to 1.25.
        // pressedScale() is expected to report the value used in either case.
        const float grown = c.pressedScale == 0 ? 1.25f : c.pressedScale;

        driver.press({320, 300});
        // The image changes with the press itself, before the scale has had its time to run.
        EXPECT_EQ(item->shownImage(), item->selectedImage());
        driver.stepSeconds(0.05);
        EXPECT_FLOAT_EQ(item->scale(), grown);
        EXPECT_FLOAT_EQ(item->pressedScale(), grown);
        EXPECT_FLOAT_EQ(item->normalScale(), 0.0f);  // set on first release

        // The button covers x 270 to 370 and y 280 to 320. So (330, 305) is still on it and the
        // lift counts as a tap, while (600, 800) is off it and the handler must not run.
        driver.moveTo(c.releaseAt);
        driver.release();
        EXPECT_EQ(item->shownImage(), item->normalImage());
        driver.stepSeconds(0.05);
        EXPECT_FLOAT_EQ(item->scale(), 1.0f);
        EXPECT_FLOAT_EQ(item->normalScale(), 1.0f);
        // A finished scale must also be gone from the node, not just have reached its end value.
        EXPECT_EQ(item->actionByTag(MenuItemSpriteScale::kScaleActionTag), nullptr);
        EXPECT_EQ(hits, c.hits);
        scene->removeAllChildren();
    }
}

TEST_F(WidgetsTest, QuickPressesNeverLeaveTwoScaleActionsRunning) {
    int hits = 0;
    auto item = button(Vec2(320, 300), &hits);
    scene->addChild(eng::Menu::create({item}));
    director.setFrameInterval(0.01);  // four events well within one 0.05 s scale
    for (int i = 0; i < 2; ++i) {
        driver.press({320, 300});
        EXPECT_EQ(item->runningActionCount(), 1u);
        driver.release();
        // The release comes while the growing action is still under way, so a count of 1 means the
        // shrinking one took its place. With both running, they would pull the scale in opposite
        // directions.
        EXPECT_EQ(item->runningActionCount(), 1u);
        ASSERT_NE(item->actionByTag(MenuItemSpriteScale::kScaleActionTag), nullptr);
    }
    EXPECT_EQ(hits, 2);
    driver.stepSeconds(0.05);
    EXPECT_FLOAT_EQ(item->scale(), 1.0f);
    EXPECT_EQ(item->runningActionCount(), 0u);

    // Without a frame in between, the later action still replaces the earlier one.
    item->select();
    item->unselect();
    item->select();
    EXPECT_EQ(item->runningActionCount(), 1u);
    driver.stepSeconds(0.05);
    // The last call was select, so the button ends up grown, whatever the calls before it started.
    EXPECT_FLOAT_EQ(item->scale(), 1.25f);
}

// A handler target that keeps the senders, so a test can check that the handler received the
// tapped item itself. The pointers are not owned and are used only while that item is alive.
struct Screen {
    void onTap(eng::Node* sender) { senders.push_back(sender); }
    std::vector<eng::Node*> senders;
};

TEST_F(WidgetsTest, FactoryFormsWireImagesAndHandler) {
    Screen screen;
    struct Case {
        const char* name;
        std::function<RefPtr<MenuItemSpriteScale>(Screen&)> build;
        bool hasDisabledImage, hasHandler;
    } cases[] = {
        {"images, target and handler",
         [](Screen& s) { return MenuItemSpriteScale::itemFromNormalSprite(image(), image(), image(), &s, &Screen::onTap); },
         true, true},
        {"images only",
         [](Screen&) { return MenuItemSpriteScale::itemFromNormalSprite(image(), image(), image()); }, true, false},
        {"no disabled image",
         [](Screen& s) { return MenuItemSpriteScale::itemFromNormalSprite(image(), image(), &s, &Screen::onTap); },
         false, true},
        {"list button, target and handler",
         [](Screen& s) -> RefPtr<MenuItemSpriteScale> {
             // The written return type turns the list button into its base type, so both kinds of
             // button fit the same table.
             return MenuItemSpriteScaleScroll::itemFromNormalSprite(image(), image(), image(), &s, &Screen::onTap);
         },
         true, true},
        {"list button, no disabled image",
         [](Screen& s) -> RefPtr<MenuItemSpriteScale> {
             return MenuItemSpriteScaleScroll::itemFromNormalSprite(image(), image(), &s, &Screen::onTap);
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.senders.clear();
        auto item = c.build(screen);
        ASSERT_TRUE(item);
        EXPECT_NE(item->normalImage(), nullptr);
        EXPECT_NE(item->selectedImage(), nullptr);
        EXPECT_EQ(item->disabledImage() != nullptr, c.hasDisabledImage);
        // The size was never set on the item, so it has to come from its images.
        EXPECT_FLOAT_EQ(item->contentSize().width, 100);
        item->setPosition(320, 300);
        scene->addChild(eng::Menu::create({item}));
        driver.tap({320, 300});
        if (c.hasHandler) {
            ASSERT_EQ(screen.senders.size(), 1u);
            EXPECT_EQ(screen.senders[0], item.get());
        } else {
            // A tap on a button without a handler has to pass without effect.
            EXPECT_TRUE(screen.senders.empty());
        }
        scene->removeAllChildren();
    }
}

// ---------------------------------------------------------------- list buttons

TEST_F(WidgetsTest, ListButtonRecordsThePressAndFiresOnlyWhileListTapsAreEnabled) {
    GameManager* gm = GameManager::sharedGameManager();
    ASSERT_TRUE(gm->listTapsEnabled);
    int hits = 0;
    auto item = button<MenuItemSpriteScaleScroll>(Vec2(320, 300), &hits);
    scene->addChild(eng::Menu::create({item}));

    // Off and on again with the same button: the flag must be looked up at each tap, not
    // remembered from creation.
    for (bool enabled : {true, false, true}) {
        SCOPED_TRACE(enabled ? "list taps enabled" : "list taps disabled");
        gm->listTapsEnabled = enabled;
        const int before = hits;
        driver.press({320, 300});
        // The press is recorded and the button grows even while list taps are off; the flag holds
        // back only the handler.
        EXPECT_EQ(gm->pressedListItem.get(), item.get());
        driver.stepSeconds(0.05);
        EXPECT_FLOAT_EQ(item->scale(), 1.25f);
        driver.release();
        // Cleared on release in both states, so no stale item stays behind in the shared manager.
        EXPECT_EQ(gm->pressedListItem, nullptr);
        EXPECT_EQ(hits - before, enabled ? 1 : 0);
        driver.stepSeconds(0.05);
        EXPECT_FLOAT_EQ(item->scale(), 1.0f);
    }

    // Sliding off ends the press too.
    driver.press({320, 300});
    driver.moveTo({600, 900});
    // Checked before the release: leaving the button is enough to clear the record.
    EXPECT_EQ(gm->pressedListItem, nullptr);
    driver.release();
    driver.stepSeconds(0.05);

    // A disabled list button is never recorded.
    item->setEnabled(false);
    // Calls select directly, past the menu, so the button's own check for being disabled is what
    // counts.
    item->select();
    EXPECT_EQ(gm->pressedListItem, nullptr);
    EXPECT_EQ(item->actionByTag(MenuItemSpriteScale::kScaleActionTag), nullptr);
}

// ---------------------------------------------------------------- menus and masks

TEST_F(WidgetsTest, MenuXTakesItemsUpToTheFirstMissingOne) {
    auto a = MenuItemSpriteScale::itemFromNormalSprite(image(), image(), image());
    auto b = MenuItemSpriteScale::itemFromNormalSprite(image(), image(), image());
    auto menu = MenuX::createWithPriority(-129, a, b);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->priority(), -129);
    EXPECT_EQ(menu->childCount(), 2u);

    auto cut = MenuX::createWithPriority(-130, a, nullptr, b);
    ASSERT_TRUE(cut);
    // The null ends the list, so `b` after it is not added.
    ASSERT_EQ(cut->childCount(), 1u);
    EXPECT_EQ(cut->children()[0].get(), a.get());

    // The count below must be exact, so lines logged earlier are dropped first. Each of the two
    // failed calls then adds one.
    logs.clear();
    // A missing first item gives no menu at all, even with a valid item after it. An empty vector
    // is treated the same way.
    EXPECT_FALSE(MenuX::createWithPriority(-128, nullptr, a));
    EXPECT_FALSE(MenuX::createWithPriority(-128, std::vector<RefPtr<eng::MenuItem>>{}));
    EXPECT_EQ(logs.count("MenuX: no first item"), 2);
}

TEST_F(WidgetsTest, PopupLevelsBlockWhatIsBeneathUntilRemoved) {
    struct Case {
        const char* name;
        std::vector<int> levels;  // popups from the bottom up
        bool nested;              // the popup's menu inside its mask, else added right after it
    } cases[] = {
        {"one popup at -128, menu inside the mask", {-128}, true},
        {"one popup at -128, menu beside the mask", {-128}, false},
        {"a -129 alert over a -128 popup", {-128, -129}, true},
        {"-128, -129 and -130", {-128, -129, -130}, false},
        {"two popups at -128", {-128, -128}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 screenButton{320, 100};
        // Sized once and never resized, because the handlers keep pointers to its elements.
        std::vector<int> hits(c.levels.size() + 1, 0);  // [0]: the screen's button
        scene->addChild(eng::Menu::create({button(screenButton, &hits[0])}));

        std::vector<Vec2> popupButtons;
        std::vector<std::vector<RefPtr<eng::Node>>> popups;  // per level: the mask, and the menu beside it
        for (size_t i = 0; i < c.levels.size(); ++i) {
            // The popup buttons stand at y 300, 400 and 500 and the screen's at 100. At 40 high
            // none overlap, so each tap can hit just one button.
            const Vec2 at{320, 300 + 100 * static_cast<float>(i)};
            popupButtons.push_back(at);
            auto mask = MaskLayer::createWithPriority(c.levels[i]);
            EXPECT_EQ(mask->priority(), c.levels[i]);
            // The menu has the same priority as its mask, so priority alone cannot decide between
            // them. The button must still get the touch before its mask stops it, whether the menu
            // is inside the mask or added after it.
            auto menu = MenuX::createWithPriority(c.levels[i], button(at, &hits[i + 1]));
            ASSERT_TRUE(menu);
            if (c.nested) {
                mask->addChild(menu);
                scene->addChild(mask);
                popups.push_back({mask});
            } else {
                scene->addChild(mask);
                scene->addChild(menu);
                popups.push_back({mask, menu});
            }
        }

        // From the full stack down to the bare screen: only the topmost level's button works.
        for (size_t open = c.levels.size() + 1; open-- > 0;) {
            SCOPED_TRACE(testing::Message() << open << " popups open");
            std::vector<int> before = hits;
            driver.tap(screenButton);
            for (const Vec2& at : popupButtons) driver.tap(at);
            driver.tap({600, 900});  // on nothing but the masks
            for (size_t level = 0; level < hits.size(); ++level)
                EXPECT_EQ(hits[level] - before[level], level == open ? 1 : 0) << "level " << level;
            // Removes the top popup after its round. A menu beside its mask has to be removed as
            // well, or its button would go on taking taps.
            if (open > 0)
                for (auto& node : popups[open - 1]) node->removeFromParent();
        }
        scene->removeAllChildren();
    }
}

// ---------------------------------------------------------------- tips strip

TEST_F(WidgetsTest, FirstTipIsNeverTheFirstOfTheList) {
    // The first tip is drawn at random, so many seeds are tried. Of the nine tips, index 0 must
    // never come up, which leaves 1 to 8.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        eng::Random::instance().seed(seed);
        auto tips = TipsLayer::create();
        ASSERT_TRUE(tips);
        ASSERT_EQ(tips->tips().size(), 9u);
        EXPECT_EQ(tips->tips()[0], "Earn money by working.");
        EXPECT_GE(tips->lastTipIndex(), 1);
        EXPECT_LE(tips->lastTipIndex(), 8);
        EXPECT_EQ(tips->tipLabel()->text(), tips->tips()[static_cast<size_t>(tips->lastTipIndex())]);
    }
}

TEST_F(WidgetsTest, TipsCrossAtFiftyPointsASecondPauseAndNeverRepeat) {
    eng::Random::instance().seed(7);
    auto tips = TipsLayer::create();
    ASSERT_TRUE(tips);
    scene->addChild(tips);
    eng::TextLabel* label = tips->tipLabel();
    EXPECT_EQ(label->style().font, "Helvetica-Bold");
    EXPECT_FLOAT_EQ(label->style().fontSize, 24);
    EXPECT_EQ(label->zOrder(), 1);
    EXPECT_FLOAT_EQ(label->anchorPoint().x, 0);
    EXPECT_TRUE(label->color() == eng::Color3(125, 57, 54));
    const Vec2 start{620, 52};
    std::string previous;
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        const std::string tip = label->text();
        // Only neighbouring runs have to differ; 40 runs over nine tips must bring some back.
        EXPECT_NE(tip, previous);
        EXPECT_NE(std::find(tips->tips().begin(), tips->tips().end(), tip), tips->tips().end());
        EXPECT_FLOAT_EQ(label->position().x, start.x);
        EXPECT_FLOAT_EQ(label->position().y, start.y);
        const float w = label->contentSize().width;
        ASSERT_GT(w, 0);
        // The label goes from x 620 to -w, fully out on the left. With a width of 180 that is 800
        // points, or 16 s at 50 points a second.
        const double crossing = (w + 620.0) / 50.0;

        director.step(crossing / 2);
        EXPECT_NEAR(label->position().x, start.x - (w + 620) / 2, 0.01);
        // Stops 0.01 s short of the end, where half a point is still to go, so the label must be
        // right of -w.
        director.step(crossing / 2 - 0.01);
        EXPECT_GT(label->position().x, -w);
        director.step(0.02);
        EXPECT_FLOAT_EQ(label->position().x, -w);  // off the strip for the pause
        // The step before ended 0.01 s into the pause. This one leads to 1.99 s, where the old tip
        // must still be in place.
        director.step(2 - 0.02);
        EXPECT_EQ(label->text(), tip);
        EXPECT_FLOAT_EQ(label->position().x, -w);
        // Reaches 2.01 s, past the pause, so the next tip is set. The next run expects it at
        // exactly 620, so the extra 0.01 s must not move it.
        director.step(0.02);
        previous = tip;
    }
}

// ---------------------------------------------------------------- drag scroller

TEST_F(WidgetsTest, ScrollerFollowsTheFingerInRangeAndHalfAsFarPastAnEnd) {
    // View 300 x 400 at (100, 100), content 300 x 1000: offsets y from -600 (top shown) to 0.
    struct Case {
        const char* name;
        float startY;
        Vec2 move;  // each of two moves after the threshold
        Vec2 end;   // offset after both moves
    } cases[] = {
        {"within range, down", -300, {0, -40}, {0, -380}},
        {"within range, up", -300, {0, 40}, {0, -220}},
        {"sideways parts are dropped", -300, {30, -40}, {0, -380}},
        {"past the top end", -600, {0, -40}, {0, -640}},
        {"past the bottom end", 0, {0, 40}, {0, 40}},
        {"back from an end: the first move is still damped", -600, {0, 40}, {0, -540}},
    };
    // A move is halved when it starts at or past an end. From -600, two moves of -40 count 20 each
    // and give -640. Two moves of +40 from there give -580 at half and then, now within range, the
    // full 40 to -540.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = BoScrollview::create({300, 400}, eng::Node::create());
        ASSERT_TRUE(view);
        view->setDirection(eng::ScrollDirection::Vertical);
        view->setContentSize({300, 1000});
        view->setPosition(100, 100);
        scene->addChild(view);
        // Comes after the content size, which decides the range: the lowest offset is the view
        // height less the content height, 400 - 1000 = -600.
        view->setContentOffset({0, c.startY});
        ASSERT_FLOAT_EQ(view->minContainerOffset().y, -600);
        ASSERT_FLOAT_EQ(view->maxContainerOffset().y, 0);

        Vec2 finger{250, 300};
        driver.press(finger);
        // The first 10 points go the same way as the later moves and only start the drag. The
        // offset must stay put, so the moves after it are measured from here.
        finger = finger + Vec2(0, c.move.y > 0 ? 10 : -10);
        driver.moveTo(finger);  // past the threshold: counts as no distance
        EXPECT_FLOAT_EQ(view->contentOffset().y, c.startY);
        for (int i = 0; i < 2; ++i) {
            finger = finger + c.move;
            driver.moveTo(finger);
        }
        // The view scrolls vertically only, so the 30 points sideways in one row must leave x at
        // 0.
        EXPECT_FLOAT_EQ(view->contentOffset().x, c.end.x);
        EXPECT_FLOAT_EQ(view->contentOffset().y, c.end.y);
        driver.release();
        scene->removeAllChildren();
    }
}

TEST_F(WidgetsTest, ScrollerDoesNotSwallowSoButtonsInsideItWork) {
    // Creation can return null, here for a negative width and no content node, so its result has
    // to be checked.
    EXPECT_FALSE(BoScrollview::create({-1, 400}, nullptr));

    auto content = eng::Node::create();
    int hits = 0;
    auto item = button(Vec2(150, 200), &hits);
    content->addChild(eng::Menu::create({item}));
    auto view = BoScrollview::create({300, 400}, content);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->touchPriority(), -130);
    // Lower priorities are asked first, so at -130 the view can see a touch ahead of menus at
    // higher numbers. Swallowing it would leave the buttons inside dead.
    EXPECT_FALSE(view->swallowsTouches());
    view->setDirection(eng::ScrollDirection::Vertical);
    view->setContentSize({300, 400});
    view->setPosition(100, 100);
    scene->addChild(view);

    // The button's position is relative to the content, which lies inside a moved view, so the
    // point to press is worked out in world coordinates.
    const Vec2 at = eng::SceneDriver::worldCenter(*item);
    driver.press(at);
    // One press has to reach both: the view starts following the finger and the button is
    // selected. As the finger does not move, the release still counts as a tap.
    EXPECT_TRUE(view->isDragging());
    EXPECT_TRUE(item->isSelected());
    driver.release();
    EXPECT_EQ(hits, 1);
}

}  // namespace
