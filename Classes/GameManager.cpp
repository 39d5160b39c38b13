// The game manager: construction and the singleton, sounds, routing after events and the
// play-time records. The table loaders are in GameManagerTables.cpp.
// Depends on Player, LoadingLayer, SceneRegistry and the engine's director, audio and store.
#include "GameManager.h"

#include <time.h>

#include <ctime>

#include <algorithm>

#include "LoadingLayer.h"
#include "SceneRegistry.h"
#include "eng/Audio.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"

namespace {

constexpr float kSoundVolume = 0.7f;
const char* const kPlayLastKey = "play_last";
const char* const kPlayDurationKey = "play_duration";

GameManager* gShared = nullptr;  // the singleton; owned by sharedHolder()

eng::RefPtr<GameManager>& sharedHolder() {
    static eng::RefPtr<GameManager> holder;
    return holder;
}

void replaceWith(const eng::RefPtr<eng::Scene>& scene) {
    if (scene) eng::Director::instance().replaceScene(scene);
}

}  // namespace

GameManager* GameManager::sharedGameManager() {
    if (!gShared) {
        // The services a game manager touches when it dies are built first, so that they are
        // destroyed after it at exit.
        eng::Director::instance();
        eng::KeyValueStore::instance();
        eng::AudioEngine::current();
        SceneRegistry::instance();
        sharedHolder() = eng::make<GameManager>();
    }
    return gShared;
}

void GameManager::resetSharedGameManager() {
    eng::RefPtr<GameManager> old = std::move(sharedHolder());
    sharedHolder() = nullptr;
    if (old && gShared == old.get()) gShared = nullptr;
}

GameManager::GameManager() {
    // Set first: the player and the loaders may ask for the manager while it is being built.
    if (!gShared) gShared = this;
    // Never part of a scene, so it never enters one: its timers and actions must run regardless.
    resume();

    pressedListItem = nullptr;
    listTapsEnabled = true;
    currentMusic = 0;
    afterEventTarget = 0;
    inputText.clear();
    inGame = false;

    endingTable.clear();
    endingRows.clear();
    readEndEvent();
    rewardTable.clear();
    readRewardCSV();
    taskTable.clear();
    readTaskCSV();

    // The event database is read at the first trigger check.
    eventConditionDict.clear();
    monthPlanDict.clear();

    player = eng::make<Player>();

    monthNames = {"unKnown", "January", "February", "March",     "April",   "May",      "June",
                  "July",    "August",  "September", "October", "November", "December"};
}

GameManager::~GameManager() {
    if (gShared == this) gShared = nullptr;
}

// ---------------------------------------------------------------- sounds

std::string GameManager::effectFile(kEffects effect) {
    static const int kFileNumbers[] = {28, 29, 30, 31, 32, 33, 36, 37, 39, 40, 41, 42, 43, 44};
    constexpr int kCount = static_cast<int>(sizeof(kFileNumbers) / sizeof(kFileNumbers[0]));
    if (effect < 1 || effect > kCount) return {};
    return "music/" + std::to_string(kFileNumbers[effect - 1]) + "_sound.ogg";
}

std::string GameManager::musicFile(kMusics music, bool* loops) {
    int file = 0;
    bool loop = true;
    if (music == 1 || (music >= 4 && music <= 11) || (music >= 21 && music <= 24)) {
        file = music;
    } else if (music == 2 || music == 3 || (music >= 12 && music <= 15)) {
        file = music;
        loop = false;
    } else if (music >= 25 && music <= 28) {
        file = music - 1;  // 24 and 25 share a file, so the later tracks are one file lower
    }
    if (loops) *loops = file != 0 && loop;
    if (file == 0) return {};
    return "music/" + std::to_string(file) + "-music.ogg";
}

void GameManager::playEffect(kEffects effect) {
    if (!player || !player->isEffectOn) return;
    eng::AudioEngine& audio = eng::AudioEngine::current();
    audio.setEffectsVolume(kSoundVolume);
    std::string file = effectFile(effect);
    if (!file.empty()) audio.playEffect(file);
}

void GameManager::playBackgroundMusic(kMusics music) {
    if (!player || !player->isMusicOn) return;
    eng::AudioEngine& audio = eng::AudioEngine::current();
    audio.setBackgroundMusicVolume(kSoundVolume);
    bool loops = false;
    std::string file = musicFile(music, &loops);
    if (!file.empty()) audio.playBackgroundMusic(file, loops);
}

void GameManager::stopMusic() { eng::AudioEngine::current().stopBackgroundMusic(); }

void GameManager::toggleSounds() {
    if (!player) return;
    if (player->isMusicOn) {
        player->isMusicOn = false;
        player->isEffectOn = false;
        stopMusic();
        return;
    }
    player->isMusicOn = true;
    player->isEffectOn = true;
    if (currentMusic == 1 && eng::AudioEngine::current().isBackgroundMusicPlaying()) return;
    playBackgroundMusic(1);
    currentMusic = 1;
}

// ---------------------------------------------------------------- routing

void GameManager::goScene() {
    SceneRegistry& screens = SceneRegistry::instance();
    switch (afterEventTarget) {
        case 0: eng::log("wrong refer!!!!"); break;
        case 1: replaceWith(screens.build(kTargetTitle)); break;
        case 2: replaceWith(LoadingLayer::sceneWithTargetScene(kTargetMain)); break;
        case 3: replaceWith(screens.build(kTargetMap)); break;
        case 4: replaceWith(screens.build(kTargetStore)); break;
        case 5: eng::Director::instance().popScene(); break;
        case 6: replaceWith(screens.build(kTargetExecute)); break;
        case 7: replaceWith(screens.build(kTargetSetName)); break;
        default: break;
    }
}

// ---------------------------------------------------------------- time

int GameManager::getCurrentTime() {
    return static_cast<int>(static_cast<long long>(std::time(nullptr)) & 0x7fffffffLL);
}

long GameManager::getTodayTime() {
    tzset();  // fills the C library's `timezone` (seconds west of UTC)
    long long now = static_cast<long long>(std::time(nullptr));
    return static_cast<long>(now - now % 86400 + timezone);
}

void GameManager::recordGameLastTime() {
    eng::KeyValueStore::instance().setInt(kPlayLastKey, getCurrentTime());
}

void GameManager::recordGameDuration() {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    int now = getCurrentTime();
    int last = store.contains(kPlayLastKey) ? store.getInt(kPlayLastKey) : now;
    int previous = store.contains(kPlayDurationKey) ? store.getInt(kPlayDurationKey) : 0;
    store.setInt(kPlayDurationKey, now - last + std::max(previous, 0));
}
