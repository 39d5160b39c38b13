// Touch priorities between menus and other handlers as the screens stack them: popups at -128
// over a screen, higher levels at -129 and -130, a non-swallowing scroller above the buttons.
// Everything goes through the director's input queue and is dispatched in step().
#include <gtest/gtest.h>

#include "TestGuard.h"
#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/Menu.h"
#include "eng/Scene.h"

using namespace eng;

namespace {

using T = InputEvent::Type;

void send(T type, Vec2 p) { Director::instance().queueEvent({type, 0, p, {}}); }

void tap(Vec2 p) {
    send(T::TouchBegan, p);
    send(T::TouchEnded, p);
    Director::instance().step(1.0 / 60);
}

// A plain handler node like a popup's mask (claims every touch) or a scroller (claims without
// swallowing); it registers while it is in the running scene.
class Handler : public Layer, public TouchHandler {
public:
    Handler(int priority, bool swallows) : priority_(priority), swallows_(swallows) {}
    // Registers before its children enter, so that a popup's menus come after its mask.
    void onEnter() override {
        Director::instance().touchDispatcher().addHandler(this, this, priority_, swallows_);
        Layer::onEnter();
    }
    void onExit() override {
        Director::instance().touchDispatcher().removeHandler(this);
        Layer::onExit();
    }
    bool onTouchBegan(Touch&) override { ++began; return true; }
    void onTouchMoved(Touch&) override { ++moved; }
    void onTouchEnded(Touch&) override { ++ended; }
    int began = 0, moved = 0, ended = 0;

private:
    int priority_;
    bool swallows_;
};

// A menu with one 100 by 40 button centred at `centre` that counts its taps.
RefPtr<Menu> menuWithButton(int priority, Vec2 centre, int* hits) {
    auto item = MenuItem::create([hits](MenuItem&) { ++*hits; });
    item->setContentSize({100, 40});
    item->setPosition(centre);
    return Menu::createWithPriority(priority, {item});
}

struct TouchPriorityTest : ::testing::Test {
    void SetUp() override {
        scene = Scene::create();
        director.runWithScene(scene);
    }

    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    Director& director = Director::instance();
    RefPtr<Scene> scene;
};

const Vec2 kScreenButton{160, 100};
const Vec2 kPopupButton{320, 480};

}  // namespace

TEST_F(TouchPriorityTest, PopupMaskBlocksTheScreenWhileItsOwnMenuWorks) {
    int screenHits = 0, popupHits = 0;
    scene->addChild(menuWithButton(TouchDispatcher::kDefaultMenuPriority, kScreenButton, &screenHits));
    tap(kScreenButton);
    ASSERT_EQ(screenHits, 1);

    // The popup as screens build it: a mask at -128 holding a panel with its own -128 menu.
    auto mask = make<Handler>(-128, true);
    mask->addChild(menuWithButton(-128, kPopupButton, &popupHits));
    scene->addChild(mask, 100);

    tap(kScreenButton);
    EXPECT_EQ(screenHits, 1) << "the mask, registered later, takes the touch first";
    EXPECT_EQ(mask->began, 1);
    tap(kPopupButton);
    EXPECT_EQ(popupHits, 1) << "the popup's menu, registered after the mask, comes before it";
    EXPECT_EQ(mask->began, 1);

    mask->removeFromParent();
    tap(kScreenButton);
    EXPECT_EQ(screenHits, 2);
    tap(kPopupButton);
    EXPECT_EQ(popupHits, 1);
}

TEST_F(TouchPriorityTest, AtEqualPriorityTheLaterRegisteredComesFirst) {
    int first = 0, second = 0;
    auto older = menuWithButton(-128, kScreenButton, &first);
    auto newer = menuWithButton(-128, kScreenButton, &second);
    scene->addChild(older);
    scene->addChild(newer);
    tap(kScreenButton);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);

    // Leaving and entering again registers anew, so the older menu is now the later one.
    older->removeFromParent(false);
    scene->addChild(older);
    tap(kScreenButton);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(TouchPriorityTest, HigherLevelsComeFirstWhateverTheOrder) {
    int level128 = 0, level130 = 0;
    // Registered first, yet -129 is offered every touch before anything at -128.
    auto alertMask = make<Handler>(-129, true);
    scene->addChild(alertMask);
    scene->addChild(menuWithButton(-128, kScreenButton, &level128));
    tap(kScreenButton);
    EXPECT_EQ(level128, 0);
    EXPECT_EQ(alertMask->began, 1);

    // The topmost level sits above the -129 mask even when added before it.
    alertMask->removeFromParent(false);
    scene->addChild(menuWithButton(-130, kPopupButton, &level130));
    scene->addChild(alertMask);
    tap(kPopupButton);
    EXPECT_EQ(level130, 1);
    EXPECT_EQ(alertMask->began, 1);
    tap(kScreenButton);
    EXPECT_EQ(alertMask->began, 2);
    EXPECT_EQ(level128, 0);
}

TEST_F(TouchPriorityTest, NonSwallowingScrollerLetsButtonsBelowItWork) {
    int hits = 0;
    auto scroller = make<Handler>(-130, false);
    scene->addChild(menuWithButton(-128, kScreenButton, &hits));
    scene->addChild(scroller);

    send(T::TouchBegan, kScreenButton);
    send(T::TouchMoved, kScreenButton + Vec2(4, 0));
    send(T::TouchEnded, kScreenButton + Vec2(4, 0));
    director.step(1.0 / 60);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(scroller->began, 1);
    EXPECT_EQ(scroller->moved, 1) << "a claimer that does not swallow still follows the touch";
    EXPECT_EQ(scroller->ended, 1);

    // Swallowing at -130 would have hidden the touch from the button.
    auto blocker = make<Handler>(-130, true);
    scene->addChild(blocker);
    tap(kScreenButton);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(blocker->began, 1);
}
