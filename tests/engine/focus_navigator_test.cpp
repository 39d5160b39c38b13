// The keyboard focus: hidden until a key, spatial moves over the buttons a tap reaches, presses
// that go the way of a tap, a touch hiding it, a covered or removed button handing it on, lists
// scrolling along, and the ring it draws. Keys go through the director's queue.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "RecordingRenderer.h"
#include "TestGuard.h"
#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/Menu.h"
#include "eng/Scene.h"
#include "eng/SceneDriver.h"
#include "eng/TableView.h"

using namespace eng;

namespace {

// A modal ground that claims every touch at its priority, as a pop-up's mask does.
class Modal : public Layer, public TouchHandler {
public:
    explicit Modal(int priority) : priority_(priority) {}
    void onEnter() override {
        Director::instance().touchDispatcher().addHandler(this, this, priority_, true);
        Layer::onEnter();
    }
    void onExit() override {
        Director::instance().touchDispatcher().removeHandler(this);
        Layer::onExit();
    }
    bool onTouchBegan(Touch&) override { return true; }
    bool wouldClaimTouchAt(Vec2) override { return true; }

private:
    int priority_;
};

// Hears the confirm key while no focus shows.
class ConfirmListener : public Node {
public:
    void onConfirmKey() override { ++heard; }
    int heard = 0;
};

class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    int cellCount(TableView&) override { return 10; }
    Size uniformCellSize(TableView&) override { return {200, 40}; }
    RefPtr<TableViewCell> cellAtIndex(TableView& table, int) override {
        RefPtr<TableViewCell> cell = table.dequeueCell();
        return cell ? cell : TableViewCell::create();
    }
    void cellTouched(TableView&, TableViewCell& cell) override { touched.push_back(cell.index()); }
    std::vector<int> touched;
};

class FocusNavigatorTest : public ::testing::Test {
protected:
    // Called again by a test that needs a fresh scene: the director is emptied each time.
    void SetUp() override {
        director.reset();
        scene = Scene::create();
        director.runWithScene(scene);
    }

    // Six buttons 100 x 40: tags 1 2 3 on the row at y 700, 4 5 6 at y 500, x 160 / 320 / 480.
    RefPtr<Menu> grid() {
        auto menu = Menu::create();
        menu->setPosition(0, 0);
        for (int tag = 1; tag <= 6; ++tag) {
            auto item = MenuItem::create([this, tag](MenuItem&) { ++pressed[tag]; });
            item->setContentSize({100, 40});
            item->setPosition(160.0f * static_cast<float>((tag - 1) % 3 + 1), tag <= 3 ? 700.0f : 500.0f);
            menu->addItem(item, 0, tag);
        }
        scene->addChild(menu);
        return menu;
    }
    int focusedTag() const {
        Node* n = driver.focusedNode();
        return n ? n->tag() : 0;
    }

    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    Director& director = Director::instance();
    SceneDriver driver;
    RefPtr<Scene> scene;
    std::map<int, int> pressed;
};

TEST_F(FocusNavigatorTest, HiddenUntilAnArrowThenEachArrowGoesToTheNearestButtonThatWay) {
    grid();
    driver.stepFrames(1);
    EXPECT_EQ(focusedTag(), 0);
    driver.arrowKey(FocusDirection::Down);  // shows the focus where the eye is: the centre
    EXPECT_EQ(focusedTag(), 5);
    const struct { FocusDirection key; int expected; } moves[] = {
        {FocusDirection::Up, 2},    {FocusDirection::Left, 1},  {FocusDirection::Left, 1},
        {FocusDirection::Down, 4},  {FocusDirection::Right, 5}, {FocusDirection::Right, 6},
        {FocusDirection::Right, 6}, {FocusDirection::Up, 3},    {FocusDirection::Down, 6},
    };
    for (const auto& m : moves) {
        driver.arrowKey(m.key);
        EXPECT_EQ(focusedTag(), m.expected) << "after arrow " << static_cast<int>(m.key);
    }
    EXPECT_TRUE(pressed.empty());  // moving presses nothing
}

TEST_F(FocusNavigatorTest, EnterPressesTheFocusedButtonAndATouchHidesTheFocusAgain) {
    grid();
    auto listener = make<ConfirmListener>();
    listener->setConfirmKeyEnabled(true);
    scene->addChild(listener);
    driver.stepFrames(1);

    driver.confirmKey();  // no focus shown: the key goes where it always went
    EXPECT_EQ(listener->heard, 1);
    EXPECT_TRUE(pressed.empty());

    driver.arrowKey(FocusDirection::Right);
    driver.arrowKey(FocusDirection::Right);
    ASSERT_EQ(focusedTag(), 6);
    driver.confirmKey();
    EXPECT_EQ(pressed[6], 1);
    EXPECT_EQ(listener->heard, 1);

    driver.tap({20, 20});  // a finger or a mouse: the focus hides
    EXPECT_EQ(focusedTag(), 0);
    driver.confirmKey();
    EXPECT_EQ(listener->heard, 2);
    EXPECT_EQ(pressed[6], 1);
}

TEST_F(FocusNavigatorTest, ButtonsNoTapCanReachAreNeverFocused) {
    const struct { const char* how; void (*block)(Menu&, Scene&); } ways[] = {
        {"disabled", [](Menu& m, Scene&) { dynamic_cast<MenuItem*>(m.childByTag(2))->setEnabled(false); }},
        {"hidden", [](Menu& m, Scene&) { m.childByTag(2)->setVisible(false); }},
        {"covered by a later item", [](Menu& m, Scene&) {
             auto cover = MenuItem::create([](MenuItem&) {});
             cover->setContentSize({120, 60});
             cover->setPosition(320, 700);
             m.addItem(cover, 1, 9);
         }},
        {"under a modal layer", [](Menu&, Scene& s) {
             auto modal = make<Modal>(-200);
             modal->setContentSize({640, 200});
             s.addChild(modal);
         }},
    };
    for (const auto& way : ways) {
        SetUp();
        RefPtr<Menu> menu = grid();
        way.block(*menu, *scene);
        driver.stepFrames(1);
        bool found = false;
        for (const FocusNavigator::Target& t : director.focus().targets()) found = found || t.node->tag() == 2;
        EXPECT_FALSE(found) << way.how;
        // The modal one covers every button.
        if (std::string(way.how) == "under a modal layer") {
            EXPECT_TRUE(director.focus().targets().empty());
        }
    }
}

TEST_F(FocusNavigatorTest, APopUpTakesTheFocusAndGivesItBackWhenItCloses) {
    grid();
    driver.stepFrames(1);
    driver.arrowKey(FocusDirection::Left);
    driver.arrowKey(FocusDirection::Left);
    ASSERT_EQ(focusedTag(), 4);

    auto popup = make<Modal>(-200);
    auto ok = MenuItem::create([this](MenuItem&) { ++pressed[10]; });
    ok->setContentSize({80, 40});
    ok->setPosition(320, 300);
    auto popupMenu = Menu::createWithPriority(-200, {ok});
    popupMenu->setPosition(0, 0);
    ok->setTag(10);
    popup->addChild(popupMenu);
    scene->addChild(popup);
    driver.stepFrames(1);
    EXPECT_EQ(focusedTag(), 10);  // the only button left to reach
    driver.arrowKey(FocusDirection::Up);
    EXPECT_EQ(focusedTag(), 10);
    driver.confirmKey();
    EXPECT_EQ(pressed[10], 1);

    popup->removeFromParent();
    driver.stepFrames(1);
    EXPECT_EQ(focusedTag(), 5);  // the screen's button nearest the closed one
}

TEST_F(FocusNavigatorTest, AButtonHiddenForAMomentKeepsTheFocusUntilItIsBack) {
    RefPtr<Menu> menu = grid();
    driver.stepFrames(1);
    driver.arrowKey(FocusDirection::Down);
    ASSERT_EQ(focusedTag(), 5);
    const struct { const char* how; void (*off)(Menu&); void (*on)(Menu&); } pauses[] = {
        {"hidden", [](Menu& m) { m.childByTag(5)->setVisible(false); },
         [](Menu& m) { m.childByTag(5)->setVisible(true); }},
        {"disabled", [](Menu& m) { dynamic_cast<MenuItem*>(m.childByTag(5))->setEnabled(false); },
         [](Menu& m) { dynamic_cast<MenuItem*>(m.childByTag(5))->setEnabled(true); }},
        {"its menu off", [](Menu& m) { m.setEnabled(false); }, [](Menu& m) { m.setEnabled(true); }},
    };
    for (const auto& p : pauses) {
        p.off(*menu);
        driver.stepFrames(3);
        EXPECT_EQ(focusedTag(), 0) << p.how;  // nothing drawn, nothing pressed meanwhile
        driver.confirmKey();
        p.on(*menu);
        driver.stepFrames(1);
        EXPECT_EQ(focusedTag(), 5) << p.how;
    }
    EXPECT_TRUE(pressed.empty());
    // Switched off for good, it is still where the arrows start from.
    dynamic_cast<MenuItem*>(menu->childByTag(5))->setEnabled(false);
    driver.arrowKey(FocusDirection::Up);
    EXPECT_EQ(focusedTag(), 2);
    driver.arrowKey(FocusDirection::Down);
    EXPECT_EQ(focusedTag(), 4);  // the nearest below 2 that can be pressed
    dynamic_cast<MenuItem*>(menu->childByTag(5))->setEnabled(true);
    driver.arrowKey(FocusDirection::Right);
    ASSERT_EQ(focusedTag(), 5);
    menu->removeChild(menu->childByTag(5));
    driver.stepFrames(1);
    EXPECT_NE(focusedTag(), 0);  // gone for good: the nearest button has it
    EXPECT_NE(focusedTag(), 5);
}

TEST_F(FocusNavigatorTest, AScreensHintTakesTheFocusOnceItCanBeReachedAndOnlyWhileShown) {
    RefPtr<Menu> menu = grid();
    driver.stepFrames(1);
    director.focus().offer(menu->childByTag(1));  // hidden: a mouse player sees nothing
    driver.stepFrames(1);
    EXPECT_EQ(focusedTag(), 0);
    driver.arrowKey(FocusDirection::Down);
    ASSERT_EQ(focusedTag(), 5);

    auto answers = Menu::create();
    answers->setPosition(0, 0);
    auto first = MenuItem::create([](MenuItem&) {});
    first->setContentSize({100, 40});
    first->setPosition(320, 200);
    answers->addItem(first);
    answers->setEnabled(false);  // still coming in
    scene->addChild(answers);
    director.focus().offer(first.get());
    driver.stepFrames(2);
    EXPECT_EQ(focusedTag(), 5);
    answers->setEnabled(true);
    driver.stepFrames(1);
    EXPECT_EQ(driver.focusedNode(), first.get());
    driver.arrowKey(FocusDirection::Up);  // taken once: the arrows go on from there
    EXPECT_EQ(focusedTag(), 5);
}

TEST_F(FocusNavigatorTest, ALongListScrollsAlongAsTheFocusWalksDownIt) {
    Rows rows;
    RefPtr<TableView> table = TableView::create(&rows, {200, 100});
    table->setVerticalFillOrder(VerticalFillOrder::TopDown);
    table->setDelegate(&rows);
    table->setPosition(220, 400);
    scene->addChild(table);
    table->reloadData();
    driver.stepFrames(1);

    driver.arrowKey(FocusDirection::Up);  // shown on a row in view
    auto index = [&] {
        auto* cell = dynamic_cast<TableViewCell*>(driver.focusedNode());
        return cell ? cell->index() : -1;
    };
    ASSERT_GE(index(), 0);
    for (int i = 0; i < 12; ++i) driver.arrowKey(FocusDirection::Up);
    EXPECT_EQ(index(), 0);
    for (int i = 0; i < 12; ++i) {
        driver.arrowKey(FocusDirection::Down);
        Node* focused = driver.focusedNode();
        ASSERT_NE(focused, nullptr);
        // Every row walked to is brought wholly into view.
        const Rect row = table->container()->nodeToWorldTransform().applyToRect(table->cellRect(index()));
        const Rect view = table->viewRect();
        EXPECT_GE(row.minY(), view.minY() - 0.01f);
        EXPECT_LE(row.maxY(), view.maxY() + 0.01f);
    }
    EXPECT_EQ(index(), 9);
    driver.confirmKey();
    EXPECT_EQ(rows.touched, std::vector<int>{9});
}

TEST_F(FocusNavigatorTest, AListWithGapsAndTabsOverItsEdgeIsWalkedToItsEndThenLeft) {
    // Ten buttons 40 tall, 80 apart, in a 200-point window whose lowest 50 points lie under a tab.
    RefPtr<ScrollView> list = ScrollView::create({200, 200});
    list->setDirection(ScrollDirection::Vertical);
    list->setPosition(220, 300);
    list->setContentSize({200, 800});
    auto rows = Menu::create();
    rows->setPosition(0, 0);
    rows->setContentSize({200, 800});
    for (int i = 0; i < 10; ++i) {
        auto item = MenuItem::create([](MenuItem&) {});
        item->setContentSize({180, 40});
        item->setPosition(100, 780 - 80.0f * static_cast<float>(i));
        rows->addItem(item, 0, 100 + i);
    }
    list->container()->addChild(rows);
    scene->addChild(list);
    list->setContentOffset(list->minContainerOffset());  // the top of the list in view
    auto tabs = Menu::createWithPriority(-129);
    tabs->setPosition(0, 0);
    auto tab = MenuItem::create([](MenuItem&) {});
    tab->setContentSize({640, 50});
    tab->setPosition(320, 325);
    tabs->addItem(tab, 0, 1);
    scene->addChild(tabs);
    driver.stepFrames(1);

    driver.arrowKey(FocusDirection::Up);
    for (int i = 0; i < 3; ++i) driver.arrowKey(FocusDirection::Up);
    ASSERT_EQ(focusedTag(), 100);
    for (int i = 1; i < 10; ++i) {
        driver.arrowKey(FocusDirection::Down);
        ASSERT_EQ(focusedTag(), 100 + i);
        const Vec2 middle = SceneDriver::worldCenter(*driver.focusedNode());
        EXPECT_GT(middle.y, 350.0f) << "row " << i << " is pressed above the tab";
    }
    driver.arrowKey(FocusDirection::Down);  // the list at its end: on to the tab
    EXPECT_EQ(focusedTag(), 1);
    driver.arrowKey(FocusDirection::Up);
    EXPECT_EQ(focusedTag(), 109);
}

TEST_F(FocusNavigatorTest, TheRingIsDrawnAroundTheFocusedButtonOnlyWhileShown) {
    grid();
    driver.stepFrames(1);
    // The ring is the only thing in these scenes drawn as filled rectangles.
    RecordingRenderer hidden;
    director.drawScene(hidden);
    EXPECT_TRUE(hidden.fills.empty());

    driver.arrowKey(FocusDirection::Down);
    RecordingRenderer shown;
    director.drawScene(shown);
    ASSERT_FALSE(shown.fills.empty());
    // Every band of the ring lies just outside the button (270..370 x 480..520), none on it.
    const Rect button{270, 480, 100, 40};
    float minX = 1e9f, maxX = -1e9f;
    for (const Rect& r : shown.fills) {
        const bool inside = r.minX() > button.minX() && r.maxX() < button.maxX() && r.minY() > button.minY() &&
                            r.maxY() < button.maxY();
        EXPECT_FALSE(inside);
        minX = std::min(minX, r.minX());
        maxX = std::max(maxX, r.maxX());
    }
    EXPECT_LT(minX, button.minX());
    EXPECT_GT(maxX, button.maxX());
    EXPECT_LT(maxX - button.maxX(), 24.0f);
}

}  // namespace
