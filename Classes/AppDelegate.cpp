// Start-up settings, the first screen and the pause and resume of the application.
// Depends on GameManager, SceneRegistry, eng Director, AudioEngine, KeyValueStore and NotificationCenter.
#include "AppDelegate.h"

#include <cmath>

#include "GameManager.h"
#include "SceneRegistry.h"
#include "eng/Audio.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"
#include "eng/NotificationCenter.h"

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() { eng::NotificationCenter::instance().removeAllObservers(this); }

int AppDelegate::designHeightForFrame(eng::Size frame) {
    if (frame.width <= 0 || frame.height <= 0) {
        eng::logf("bad frame size %gx%g, design height %d", frame.width, frame.height, kMinDesignHeight);
        return kMinDesignHeight;
    }
    double height = std::floor(frame.height / (frame.width / kDesignWidth));
    if (height > kMaxDesignHeight) return kMaxDesignHeight;
    if (height < kMinDesignHeight) return kMinDesignHeight;
    return static_cast<int>(height);
}

bool AppDelegate::applicationDidFinishLaunching() {
    return applicationDidFinishLaunching([] { return SceneRegistry::instance().build(kScreenLogo); });
}

bool AppDelegate::applicationDidFinishLaunching(const std::function<eng::RefPtr<eng::Scene>()>& buildFirst) {
    eng::Director& director = eng::Director::instance();
    director.setFrameInterval(1.0 / 60);
    // The director draws no frame statistics, and its design resolution is always shown whole.
    int height = designHeightForFrame(director.frameSize());
    director.setDesignResolution({kDesignWidth, static_cast<float>(height)});

    eng::NotificationCenter& center = eng::NotificationCenter::instance();
    center.removeAllObservers(this);
    center.addObserver(this, eng::kNotificationDidEnterBackground,
                       [this](const std::string&) { applicationDidEnterBackground(); });
    center.addObserver(this, eng::kNotificationWillEnterForeground,
                       [this](const std::string&) { applicationWillEnterForeground(); });

    GameManager::sharedGameManager();
    eng::RefPtr<eng::Scene> first = buildFirst ? buildFirst() : nullptr;
    if (!first) return false;
    if (director.runningScene()) {
        director.replaceScene(first);
    } else {
        director.runWithScene(first);
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::instance().pause();
    eng::AudioEngine::current().pauseBackgroundMusic();
    GameManager* manager = GameManager::sharedGameManager();
    if (manager->inGame) manager->recordGameDuration();
    // The app may be swiped away while it is in the background: nothing saved may be lost.
    eng::KeyValueStore::instance().flush();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::instance().resume();
    eng::AudioEngine::current().resumeBackgroundMusic();
    GameManager* manager = GameManager::sharedGameManager();
    if (manager->inGame) manager->recordGameLastTime();
}
