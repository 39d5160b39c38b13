// The logo screen.
// Depends on TitleLayer, PopupPanel and the engine's audio and director.
#include "LogoLayer.h"

#include <string>

#include "PopupPanel.h"
#include "TitleLayer.h"
#include "eng/Audio.h"
#include "eng/Director.h"
#include "eng/Sprite.h"


eng::RefPtr<eng::Scene> LogoLayer::scene() {
    auto scene = eng::Scene::create();
    scene->addChild(eng::make<LogoLayer>());
    return scene;
}

LogoLayer::LogoLayer() {
    eng::Size win = eng::Director::instance().winSize();
    setContentSize(win);
    auto logo = eng::Sprite::create("logozorvan.png");
    logo->setPosition(win.width / 2, win.height / 2);
    addChild(logo);
}

void LogoLayer::onEnter() {
    BOLayer::onEnter();
    PopupPanel::purgeCaches();
    scheduleUpdate();
    scheduleOnce("logo.title", [](float) { eng::Director::instance().replaceScene(TitleLayer::scene()); },
                 kShowSeconds);
}

void LogoLayer::update(float dt) {
    (void)dt;
    // The first step draws the logo after its update; the sounds load on the step after it.
    if (++updates_ < 2) return;
    unscheduleUpdate();
    preloadSounds();
}

void LogoLayer::preloadSounds() {
    if (preloaded_) return;
    preloaded_ = true;
    eng::AudioEngine& audio = eng::AudioEngine::current();
    for (int i = 1; i <= kTrackCount; ++i) audio.preloadBackgroundMusic("music/" + std::to_string(i) + "-music.ogg");
    for (int i = kFirstEffect; i <= kLastEffect; ++i) audio.preloadEffect("music/" + std::to_string(i) + "_sound.ogg");
}
