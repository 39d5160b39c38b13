// Menus and their items: press, drag and release; disabled and hidden items; image states;
// toggles; callbacks that remove their own menu. Touches go through the director's queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestGuard.h"
#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/Menu.h"
#include "eng/MenuItemImage.h"
#include "eng/MenuItemSprite.h"
#include "eng/MenuItemToggle.h"
#include "eng/Scene.h"
#include "eng/TextureCache.h"

using namespace eng;

namespace {

using T = InputEvent::Type;

// Queuing delivers nothing by itself: the event waits until director.step runs. Several sends
// before one step are therefore handled in that step, in the order they were sent.
void send(T type, Vec2 p, int id = 0) { Director::instance().queueEvent({type, id, p, {}}); }

// Press and release go out in the same step, so when tap returns any callback has already run and
// the counters can be checked at once.
void tap(Vec2 p) {
    send(T::TouchBegan, p);
    send(T::TouchEnded, p);
    Director::instance().step(1.0 / 60);
}

// A handler under every menu that records which touches reached it.
class Catcher : public Layer, public TouchHandler {
public:
    // Registration is tied to entering and leaving the running scene, so the dispatcher holds this
    // handler only while the layer can take part. onExit undoes it before the base class leaves.
    void onEnter() override {
        Layer::onEnter();
        Director::instance().touchDispatcher().addHandler(this, this, 0, true);
    }
    void onExit() override {
        Director::instance().touchDispatcher().removeHandler(this);
        Layer::onExit();
    }
    // Returning true claims every touch that gets this far. A touch claimed by a menu never raises
    // the count, so `began` measures what the menus turned down.
    bool onTouchBegan(Touch&) override { ++began; return true; }
    int began = 0;
};

// An item 100 by 40 centred at `centre` that counts its activations.
RefPtr<MenuItem> button(Vec2 centre, int* hits) {
    // The callback keeps the bare pointer, so the counter must still exist whenever a touch can
    // reach the item. Each test declares its counters as locals and sends its touches before they
    // go out of scope.
    auto item = MenuItem::create([hits](MenuItem&) { ++*hits; });
    // With the item centred on its position, a button at (100, 100) covers x 50 to 150 and y 80 to
    // 120. The touch points in the tests are chosen against these edges.
    item->setContentSize({100, 40});
    item->setPosition(centre);
    return item;
}

// The node draws nothing and needs no texture. Its name is what lets a test tell which image an
// item is showing, and its size shows which image the item took its own size from.
RefPtr<Node> image(const char* name, Size size) {
    auto n = Node::create();
    n->setName(name);
    n->setContentSize(size);
    return n;
}

struct MenuTest : ::testing::Test {
    // The catcher joins the scene before the scene runs, so it is registered by the time a test
    // adds its first menu.
    void SetUp() override {
        scene = Scene::create();
        catcher = make<Catcher>();
        scene->addChild(catcher);
        director.runWithScene(scene);
    }
    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    Director& director = Director::instance();
    RefPtr<Scene> scene;
    // Keeping a reference here lets a test read the count whatever happens to the scene that holds
    // the layer.
    RefPtr<Catcher> catcher;
};

}  // namespace

// Each path is queued whole and handled in a single step, so the menu has to follow every move in
// order rather than look only at where the finger ends up.
TEST_F(MenuTest, ReleaseActivatesOnlyOverThePressedItem) {
    // The two items lie 100 apart vertically and are 40 high, so a covers y 80 to 120 and b covers
    // y 180 to 220. The point off is outside both.
    const Vec2 a{100, 100}, b{100, 200}, off{400, 400};
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // began, moves..., ended
        int hitsA, hitsB;
    };
    // The slide visits (130, 110) and (60, 85), both still inside a. Dragging onto b activates b,
    // because the item under the finger at release counts, not the one first pressed. A lift
    // elsewhere without a move activates nothing, so the release point is tested too. A press that
    // starts beside the items is not claimed, and moving onto a later does not win it back.
    const Case cases[] = {
        {"tap", {a, a}, 1, 0},
        {"slide within the item", {a, a + Vec2(30, 10), a + Vec2(-40, -15)}, 1, 0},
        {"press, drag off, release", {a, off, off}, 0, 0},
        {"drag off and back on", {a, off, a + Vec2(5, 0), a}, 1, 0},
        {"drag onto another item", {a, b, b}, 0, 1},
        {"lifted elsewhere without a move", {a, off}, 0, 0},
        {"press beside every item", {off, a, a}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int hitsA = 0, hitsB = 0;
        auto menu = Menu::create({button(a, &hitsA), button(b, &hitsB)});
        scene->addChild(menu);
        send(T::TouchBegan, c.path.front());
        // The first and last points are the press and the release, so only those between them
        // become moves. A path of two points sends none, since 1 + 1 < 2 is false.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) send(T::TouchMoved, c.path[i]);
        send(T::TouchEnded, c.path.back());
        director.step(1.0 / 60);
        EXPECT_EQ(hitsA, c.hitsA);
        EXPECT_EQ(hitsB, c.hitsB);
        EXPECT_EQ(menu->pressedItem(), nullptr);
        // The fixture's scene is shared by all the cases. Without this, the menu of an earlier
        // case would still sit at the same spot and could claim the next press.
        menu->removeFromParent();
    }
    // The catcher counts across the whole loop: six of the seven presses start on an item and are
    // claimed by the menu, which leaves one.
    EXPECT_EQ(catcher->began, 1) << "only the press beside every item falls through";
}

// Here each event gets its own step, so the selection can be checked between them, which a path
// handled in one step would hide.
TEST_F(MenuTest, SelectionFollowsTheFingerAndEventsWaitForTheStep) {
    int hitsA = 0, hitsB = 0;
    auto itemA = button({100, 100}, &hitsA);
    auto itemB = button({100, 200}, &hitsB);
    scene->addChild(Menu::create({itemA, itemB}));

    send(T::TouchBegan, {100, 100});
    EXPECT_FALSE(itemA->isSelected()) << "queued input waits for step";
    director.step(1.0 / 60);
    EXPECT_TRUE(itemA->isSelected());

    // Leaving the item clears the selection but does not end the touch: the next move, onto the
    // other item, still reaches the menu and selects it.
    send(T::TouchMoved, {400, 400});
    director.step(1.0 / 60);
    EXPECT_FALSE(itemA->isSelected());

    send(T::TouchMoved, {100, 200});
    director.step(1.0 / 60);
    EXPECT_FALSE(itemA->isSelected());
    EXPECT_TRUE(itemB->isSelected());

    // The cancel comes at the centre of the selected item, where a normal release would have
    // activated it, so only the event type can explain the zero count.
    send(T::TouchCancelled, {100, 200});
    director.step(1.0 / 60);
    EXPECT_FALSE(itemB->isSelected());
    EXPECT_EQ(hitsA + hitsB, 0) << "a cancelled touch activates nothing";
}

TEST_F(MenuTest, DisabledOrHiddenClaimsNothing) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers. Anything a case
        // needs to change has to come in through the parameters.
        void (*setUp)(Menu& menu, MenuItem& item, Node& holder);
    };
    const Case cases[] = {
        {"menu disabled", [](Menu& m, MenuItem&, Node&) { m.setEnabled(false); }},
        {"item disabled", [](Menu&, MenuItem& i, Node&) { i.setEnabled(false); }},
        {"item invisible", [](Menu&, MenuItem& i, Node&) { i.setVisible(false); }},
        {"menu invisible", [](Menu& m, MenuItem&, Node&) { m.setVisible(false); }},
        {"ancestor invisible", [](Menu&, MenuItem&, Node& h) { h.setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int hits = 0;
        auto item = button({100, 100}, &hits);
        auto menu = Menu::create({item});
        // The extra node between scene and menu gives the last case an ancestor to hide while the
        // menu and item themselves stay visible.
        auto holder = Node::create();
        holder->addChild(menu);
        scene->addChild(holder);
        c.setUp(*menu, *item, *holder);
        // The catcher's count carries over from case to case, so each case compares with the value
        // it started from.
        const int before = catcher->began;
        tap({100, 100});
        EXPECT_EQ(hits, 0);
        EXPECT_FALSE(item->isSelected());
        EXPECT_EQ(catcher->began, before + 1) << "the touch goes on to the handler below";
        holder->removeFromParent();
    }
}

TEST_F(MenuTest, ChangesDuringAPressStopTheActivation) {
    struct Case {
        const char* name;
        void (*change)(Menu& menu, MenuItem& item);
    };
    const Case cases[] = {
        {"item disabled", [](Menu&, MenuItem& i) { i.setEnabled(false); }},
        {"item hidden", [](Menu&, MenuItem& i) { i.setVisible(false); }},
        {"menu disabled", [](Menu& m, MenuItem&) { m.setEnabled(false); }},
        {"item removed", [](Menu&, MenuItem& i) { i.removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int hits = 0;
        auto item = button({100, 100}, &hits);
        auto menu = Menu::create({item});
        scene->addChild(menu);
        send(T::TouchBegan, {100, 100});
        director.step(1.0 / 60);
        // The press is delivered in a step of its own so that the change falls between press and
        // release. If the item were not selected by now, zero hits would prove nothing about the
        // change.
        ASSERT_TRUE(item->isSelected());
        c.change(*menu, *item);
        send(T::TouchEnded, {100, 100});
        director.step(1.0 / 60);
        EXPECT_EQ(hits, 0);
        // The local reference keeps the item alive in the case that removes it, so its state can
        // still be read. Losing the activation must also clear the selection, or the item would
        // stay drawn as pressed.
        EXPECT_FALSE(item->isSelected());
        menu->removeFromParent();
    }
}

TEST_F(MenuTest, TopmostItemTakesAnOverlappingTouch) {
    int low = 0, high = 0, later = 0;
    auto menu = Menu::create();
    // This item gets z 5 and tag 1, and is added first, so that winning the touch can only come
    // from its z and not from the order of adding. The tag is used below to find it again.
    menu->addItem(button({100, 100}, &high), 5, 1);
    menu->addItem(button({110, 100}, &low));
    menu->addItem(button({120, 100}, &later));
    scene->addChild(menu);
    // The items cover x 50 to 150, 60 to 160 and 70 to 170, so x 110 is inside all of them, while
    // x 60 is left of the third.
    tap({110, 100});  // under all three
    EXPECT_EQ(high, 1) << "higher z is drawn on top";
    tap({60, 100});   // under the first two only: z still wins over arrival
    EXPECT_EQ(high, 2);
    EXPECT_EQ(low + later, 0);
    // Hiding the top item leaves two with equal z at x 110, which makes the order of adding
    // decide.
    menu->childByTag(1)->setVisible(false);
    tap({110, 100});
    EXPECT_EQ(later, 1) << "among equal z, the later child is on top";
}

TEST_F(MenuTest, HitTestsInTheMenusOwnSpace) {
    int hits = 0;
    auto menu = Menu::create({button({100, 100}, &hits)});
    auto holder = Node::create();
    // A point x in the menu's space lands at 450 + 2 * (x - 200) on screen. The menu's own offset
    // is doubled as well, because the holder's scale applies to everything below it.
    holder->setPosition(450, 0);
    holder->setScale(2);
    holder->addChild(menu);
    menu->setPosition(-200, 0);
    scene->addChild(holder);
    tap({250, 200});  // 450 + 2 * (-100) = 250, 2 * 100 = 200
    EXPECT_EQ(hits, 1);
    tap({100, 100});  // where the item would be without the transforms
    EXPECT_EQ(hits, 1);
    // The item reaches from x 150 to 350 on screen. A test that moved the item but ignored the
    // scale would end at x 300 and miss 345.
    tap({250 + 95, 200});  // inside the doubled width (half width 100)
    EXPECT_EQ(hits, 2);
}

TEST_F(MenuTest, RegistersOnlyWhileInTheRunningScene) {
    int hits = 0;
    auto menu = Menu::createWithPriority(-140, {button({100, 100}, &hits)});
    auto& touches = director.touchDispatcher();
    EXPECT_EQ(menu->priority(), -140);
    // Creating a menu does not register it, even with a priority given. That waits until it enters
    // the running scene, which adding it to the scene does at once, with no step between.
    EXPECT_FALSE(touches.hasHandler(menu.get()));
    scene->addChild(menu);
    EXPECT_TRUE(touches.hasHandler(menu.get()));

    // A covering scene takes the menu out of the running scene.
    director.pushScene(Scene::create());
    EXPECT_FALSE(touches.hasHandler(menu.get()));
    director.popScene();
    EXPECT_TRUE(touches.hasHandler(menu.get()));

    // The press is left open on purpose. Removing the menu must clear the pressed item right away,
    // since the release that follows no longer has a handler to go to.
    send(T::TouchBegan, {100, 100});
    director.step(1.0 / 60);
    menu->removeFromParent();
    EXPECT_FALSE(touches.hasHandler(menu.get()));
    EXPECT_EQ(menu->pressedItem(), nullptr) << "leaving ends the press";
    send(T::TouchEnded, {100, 100});
    director.step(1.0 / 60);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(Menu::create()->priority(), TouchDispatcher::kDefaultMenuPriority);
}

TEST_F(MenuTest, CallbackMayRemoveItsMenuOrReplaceTheScene) {
    int hits = 0;
    RefPtr<Menu> menu = Menu::create();
    auto item = MenuItem::create([&](MenuItem& self) {
        ++hits;
        // This drops the scene's reference and the next line drops the test's own, while the
        // item's callback is still running. Whatever calls it must hold the menu and item until
        // the call returns, or the function would be destroyed under itself.
        self.parent()->removeFromParent();
        menu = nullptr;  // the last outside owner lets go inside the call
    });
    item->setContentSize({100, 40});
    item->setPosition(100, 100);
    menu->addItem(item);
    // Kept only as an address to ask the dispatcher about. The menu may be gone by then, so it
    // must not be dereferenced.
    Menu* raw = menu.get();
    scene->addChild(menu);
    // Letting go here leaves the menu as the item's owner, so the item really depends on the
    // menu's lifetime during the callback.
    item = nullptr;
    tap({100, 100});
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(director.touchDispatcher().hasHandler(raw));
    tap({100, 100});
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(catcher->began, 1) << "the spot now belongs to the handler below";

    auto next = Scene::create();
    int replaced = 0;
    auto swap = MenuItem::create([&](MenuItem&) { ++replaced; director.replaceScene(next); });
    swap->setContentSize({100, 40});
    swap->setPosition(100, 100);
    scene->addChild(Menu::create({swap}));
    swap = nullptr;
    scene = nullptr;  // only the director holds the old scene now
    tap({100, 100});
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(director.runningScene(), next.get());
    // The new scene has no menu, so the same spot does nothing. A second count would mean the old
    // scene's menu was still registered.
    tap({100, 100});
    EXPECT_EQ(replaced, 1);
}

TEST_F(MenuTest, OneFingerAtATime) {
    int hitsA = 0, hitsB = 0;
    scene->addChild(Menu::create({button({100, 100}, &hitsA), button({100, 200}, &hitsB)}));
    send(T::TouchBegan, {100, 100}, 1);
    send(T::TouchBegan, {100, 200}, 2);
    // The second finger lifts first, right on item B. That must neither activate B nor end the
    // first finger's press, which still activates A afterwards.
    send(T::TouchEnded, {100, 200}, 2);
    send(T::TouchEnded, {100, 100}, 1);
    director.step(1.0 / 60);
    EXPECT_EQ(hitsA, 1);
    EXPECT_EQ(hitsB, 0);
    EXPECT_EQ(catcher->began, 1) << "the second finger is not the menu's";
}

TEST_F(MenuTest, SpriteItemShowsTheImageOfItsState) {
    struct Case {
        const char* name;
        bool withDisabled;
        bool enabled;
        bool selected;
        const char* shown;
    };
    // The last case has no disabled image, so a disabled item falls back to the normal one instead
    // of showing nothing.
    const Case cases[] = {
        {"idle", true, true, false, "normal"},
        {"pressed", true, true, true, "selected"},
        {"disabled", true, false, false, "disabled"},
        {"disabled without its image", false, false, false, "normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = MenuItemSprite::create(image("normal", {80, 30}), image("selected", {90, 35}),
                                           c.withDisabled ? image("disabled", {70, 20}) : nullptr);
        item->setEnabled(c.enabled);
        if (c.selected) item->select();
        ASSERT_NE(item->shownImage(), nullptr);
        EXPECT_EQ(item->shownImage()->name(), c.shown);
        // The images are children of the item and the ones not in use are hidden. Counting the
        // visible ones catches a state change that shows the new image without hiding the old.
        int visible = 0;
        for (const auto& child : item->children()) {
            if (!child->isVisible()) continue;
            ++visible;
            EXPECT_EQ(child->name(), c.shown);
        }
        EXPECT_EQ(visible, 1);
        EXPECT_EQ(item->contentSize(), Size(80, 30)) << "the normal image sets the size";
    }

    auto item = MenuItemSprite::create(image("a", {10, 10}), image("b", {10, 10}));
    item->setNormalImage(image("c", {40, 50}));
    EXPECT_EQ(item->contentSize(), Size(40, 50));
    EXPECT_EQ(item->childCount(), 2u) << "the old normal image is dropped";
    EXPECT_EQ(item->shownImage()->name(), "c");
}

TEST_F(MenuTest, ToggleCyclesItsStatesOnEachTap) {
    std::vector<int> seen;
    auto toggle = MenuItemToggle::create(
        {MenuItem::create(), MenuItem::create(), MenuItem::create()},
        [&](MenuItem& self) { seen.push_back(static_cast<MenuItemToggle&>(self).selectedIndex()); });
    const Size sizes[] = {{100, 40}, {60, 60}, {30, 20}};
    for (size_t i = 0; i < 3; ++i) toggle->subItems()[i]->setContentSize(sizes[i]);
    toggle->setSelectedIndex(0);  // the size follows the state on show
    toggle->setPosition(200, 200);
    scene->addChild(Menu::create({toggle}));
    EXPECT_EQ(toggle->contentSize(), Size(100, 40));

    // Starting from state 0, the taps lead to 1, 2, 0 and 1, so the third one wraps around. The
    // point is the toggle's centre, which stays inside it whatever size the current state gives
    // it.
    for (int i = 0; i < 4; ++i) tap({200, 200});
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1})) << "the callback sees the new state";
    EXPECT_EQ(toggle->contentSize(), Size(60, 60));
    // Only the state being shown is a child of the toggle. The others are reached through
    // subItems.
    ASSERT_EQ(toggle->childCount(), 1u);
    EXPECT_EQ(toggle->children()[0].get(), toggle->selectedItem());

    LogCapture logs;
    // Valid indexes are 0 to 2. One past the end and one below zero each log a line and leave the
    // state as it was, with no clamping or wrapping.
    toggle->setSelectedIndex(3);
    toggle->setSelectedIndex(-1);
    EXPECT_EQ(logs.lines().size(), 2u);
    EXPECT_EQ(toggle->selectedIndex(), 1);
    toggle->setSelectedIndex(2);
    EXPECT_EQ(seen.size(), 4u) << "choosing a state in code does not call back";
    EXPECT_EQ(toggle->contentSize(), Size(30, 20));

    toggle->setEnabled(false);
    // State 0 is not the one on show, so this proves that disabling reaches the hidden states too.
    EXPECT_FALSE(toggle->subItems()[0]->isEnabled());
    tap({200, 200});
    EXPECT_EQ(toggle->selectedIndex(), 2) << "a disabled toggle stays put";
}

TEST_F(MenuTest, ToggleShowsTheSelectedImageOfItsStateWhilePressed) {
    auto on = MenuItemSprite::create(image("on", {50, 50}), image("on pressed", {50, 50}));
    auto off = MenuItemSprite::create(image("off", {50, 50}), image("off pressed", {50, 50}));
    auto toggle = MenuItemToggle::create({on, off});
    toggle->setPosition(300, 300);
    scene->addChild(Menu::create({toggle}));
    send(T::TouchBegan, {300, 300});
    director.step(1.0 / 60);
    // The toggle passes the press on to the state it is showing, which then changes its own image.
    EXPECT_EQ(on->shownImage()->name(), "on pressed");
    send(T::TouchEnded, {300, 300});
    director.step(1.0 / 60);
    EXPECT_EQ(toggle->selectedIndex(), 1);
    // The first state must be unselected as the toggle moves on. Otherwise it would still look
    // pressed when the cycle came back to it.
    EXPECT_EQ(on->shownImage()->name(), "on");
    EXPECT_EQ(off->shownImage()->name(), "off");
}

TEST_F(MenuTest, AlignmentCentresTheItemsOnTheMenu) {
    auto menu = Menu::create();
    menu->setContentSize({640, 960});
    int unused = 0;
    auto a = button({}, &unused), b = button({}, &unused), c = button({}, &unused);
    b->setContentSize({100, 60});
    menu->addItem(a);
    menu->addItem(b);
    menu->addItem(c);
    // Items run downwards in the order they were added. The top edge is 480 + 80 = 560, so a is
    // centred at 540. Then b spans 510 to 450 around 480, and c spans 440 to 400 around 420.
    menu->alignItemsVertically(10);
    // Heights 40 + 60 + 40 and two gaps of 10: 160 tall, centred on y 480.
    EXPECT_EQ(a->position(), Vec2(320, 540));
    EXPECT_EQ(b->position(), Vec2(320, 480));
    EXPECT_EQ(c->position(), Vec2(320, 420));
    // The row starts at 320 - 170 = 150, so the centres are 200, 320 and 440. Every y becomes 480,
    // so nothing is left over from the vertical layout.
    menu->alignItemsHorizontally(20);
    // Widths 100 each and two gaps of 20: 340 wide, centred on x 320.
    EXPECT_EQ(a->position(), Vec2(200, 480));
    EXPECT_EQ(b->position(), Vec2(320, 480));
    EXPECT_EQ(c->position(), Vec2(440, 480));
}

TEST_F(MenuTest, ImageItemBuildsItsStatesFromPictureNames) {
    auto picture = [](const char* name, int w, int h) {
        // The pixels go straight into the cache under the name, four bytes each, so the item finds
        // its pictures without any files.
        TextureCache::instance().add(name, Image{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255)});
    };
    picture("menu_test_up.png", 120, 50);
    picture("menu_test_down.png", 130, 56);
    picture("menu_test_off.png", 120, 50);

    int hits = 0;
    auto item = MenuItemImage::create("menu_test_up.png", "menu_test_down.png", "menu_test_off.png",
                                      [&](MenuItem&) { ++hits; });
    EXPECT_EQ(item->contentSize(), Size(120, 50));
    EXPECT_EQ(item->pictureName(), "menu_test_up.png");
    item->setPosition(320, 480);
    scene->addChild(Menu::create({item}));
    // The press is 55 right of the centre, inside the half width of 60 that comes from the
    // picture.
    send(T::TouchBegan, {320 + 55, 480});
    director.step(1.0 / 60);
    EXPECT_EQ(item->pictureName(), "menu_test_down.png");
    send(T::TouchEnded, {320 + 55, 480});
    director.step(1.0 / 60);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(item->pictureName(), "menu_test_up.png");
    item->setEnabled(false);
    EXPECT_EQ(item->pictureName(), "menu_test_off.png");

    // No selected picture: pressing keeps the normal one.
    auto plain = MenuItemImage::create("menu_test_up.png", "");
    plain->select();
    EXPECT_EQ(plain->pictureName(), "menu_test_up.png");
    // An empty name makes no child at all, so there is nothing to switch to when the item is
    // selected.
    EXPECT_EQ(plain->childCount(), 1u);

    LogCapture logs;
    auto missing = MenuItemImage::create("menu_test_nowhere.png", "menu_test_down.png");
    EXPECT_TRUE(logs.contains("menu_test_nowhere.png"));
    EXPECT_EQ(missing->contentSize(), Size(0, 0)) << "a missing picture leaves an item nothing can hit";

    // The cache is shared by the whole program, so the names added here are taken out again.
    for (const char* name : {"menu_test_up.png", "menu_test_down.png", "menu_test_off.png"})
        TextureCache::instance().remove(name);
}
