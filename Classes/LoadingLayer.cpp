// The loading screen: background, cat and caption, a cache purge on entering, and the switch to
// the target screen on the first frame. Depends on SceneRegistry, KivStatic, eng caches and Director.
#include "LoadingLayer.h"

#include "KivStatic.h"
#include "SceneRegistry.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Sprite.h"

namespace {
const char* const kSwitchTimer = "loading.switch";
}  // namespace

eng::RefPtr<eng::Scene> LoadingLayer::sceneWithTargetScene(TargetScenes target) {
    auto scene = eng::Scene::create();
    scene->addChild(eng::make<LoadingLayer>(target));
    return scene;
}

LoadingLayer::LoadingLayer(int target) : target_(target) {
    eng::Size win = eng::Director::instance().winSize();
    auto background = eng::Sprite::create("loading_bg.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    auto cat = eng::Sprite::create("loading_cat1.png");
    cat->setPosition(KivStatic::spr(78, 68));
    addChild(cat);
    auto caption = eng::Sprite::create("loading_text.png");
    caption->setPosition(KivStatic::spr(102, 26));
    addChild(caption);
}

void LoadingLayer::onEnter() {
    BOLayer::onEnter();
    eng::log("loadinglayer:push()");
    purgeUnusedPictures();
    schedule(kSwitchTimer, [this](float) { goToTarget(); });
}

void LoadingLayer::goToTarget() {
    unschedule(kSwitchTimer);
    if (target_ < kTargetTitle || target_ > kTargetTask) {
        eng::logWarningf("loading screen: unknown target %d", target_);
        return;
    }
    // Again before the target loads its own: whatever the previous screen's last actions and
    // timers still held when this one entered has been let go by now.
    purgeUnusedPictures();
    eng::RefPtr<eng::Scene> next = SceneRegistry::instance().build(target_);
    if (next) eng::Director::instance().replaceScene(next);
}
