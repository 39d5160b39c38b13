// The game manager: construction and the singleton, sounds, routing after events and the
// play-time records. The table loaders are in GameManagerTables.cpp.
// Depends on Player, LoadingLayer, SceneRegistry and the engine's director, audio and store.
#include "GameManager.h"

#include <time.h>

#include <ctime>

#include <algorithm>

#include "LoadingLayer.h"
#include "SaveNotice.h"
#include "SaveThumbnails.h"
#include "SceneRegistry.h"
#include "Strings.h"
#include "eng/Audio.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"

namespace {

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

std::function<long long()>& wallClock() {
    static std::function<long long()> clock;
    return clock;
}

long long wallNow() {
    const std::function<long long()>& clock = wallClock();
    return clock ? clock() : static_cast<long long>(std::time(nullptr));
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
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
    triggerFileRead = TriggerFileIdentity{};
    monthPlanDict.clear();

    player = eng::make<Player>();
    SaveNotice::watch(player->store());
    SaveThumbnails::followSaves(*player);

    monthNames = {"unKnown", "January", "February", "March",     "April",   "May",      "June",
                  "July",    "August",  "September", "October", "November", "December"};
}

GameManager::~GameManager() {
    if (player) SaveNotice::unwatch(player->store());
    if (gShared == this) gShared = nullptr;
}

std::string GameManager::monthName(int month) const {
    return month >= 1 && month <= 12 ? Strings::get("month." + std::to_string(month)) : monthNames[0];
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
    audio.setEffectsVolume(player->settings.effectsGain());
    std::string file = effectFile(effect);
    if (!file.empty()) audio.playEffect(file);
}

void GameManager::playBackgroundMusic(kMusics music) {
    if (!player || !player->isMusicOn) return;
    eng::AudioEngine& audio = eng::AudioEngine::current();
    audio.setBackgroundMusicVolume(player->settings.musicGain());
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

void GameManager::setWallClock(std::function<long long()> now) { wallClock() = std::move(now); }

int GameManager::getCurrentTime() { return static_cast<int>(wallNow() & 0x7fffffffLL); }

long GameManager::getTodayTime() {
    tzset();  // fills the C library's `timezone` (seconds west of UTC)
    // The local calendar date, not the UTC one: the day turns at the player's midnight, and
    // consecutive days stay exactly 86400 apart across daylight-saving changes.
    std::time_t now = static_cast<std::time_t>(wallNow());
    std::tm local{};
    localtime_r(&now, &local);
    long long days = daysFromCivil(local.tm_year + 1900LL, static_cast<unsigned>(local.tm_mon + 1),
                                   static_cast<unsigned>(local.tm_mday));
    return static_cast<long>(days * 86400 + timezone);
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
