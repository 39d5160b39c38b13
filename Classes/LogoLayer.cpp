// The logo screen.
// Depends on TitleLayer, PopupPanel and the engine's audio and director.
#include "LogoLayer.h"

#include <chrono>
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
    // The first step draws the logo after its update; the sounds load from the step after it.
    if (++updates_ < 2) return;
    preloadSounds();
    if (soundsPreloaded()) unscheduleUpdate();
}

void LogoLayer::preloadSounds() {
    // Decoding an effect or reading a track takes a millisecond or a few: all of them in one
    // frame would stall it, so each frame loads what fits in its share and the rest waits.
    eng::AudioEngine& audio = eng::AudioEngine::current();
    const auto start = std::chrono::steady_clock::now();
    while (!soundsPreloaded()) {
        const int n = nextSound_++;
        if (n <= kTrackCount) audio.preloadBackgroundMusic("music/" + std::to_string(n) + "-music.ogg");
        else if (n >= kFirstEffect) audio.preloadEffect("music/" + std::to_string(n) + "_sound.ogg");
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        if (spent.count() >= kPreloadMillisecondsPerFrame) break;
    }
}
