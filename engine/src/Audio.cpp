// The current audio engine and the silent, recording backend.
#include "eng/Audio.h"

#include <algorithm>

#include "eng/Assets.h"
#include "eng/TextFormat.h"

namespace eng {
namespace {
// Keeps one process-wide pointer to the audio engine in use and falls back to a shared silent
// engine while it is null. The silent engine plays nothing: its playback, preload and volume calls
// each append a line to calls_, and the music calls also update the track, loop, playing and
// paused state.
AudioEngine*& installed() {
    static AudioEngine* engine = nullptr;
    return engine;
}
std::string volumeText(const char* what, float v) {
    return format("%s %.2f", what, static_cast<double>(v));
}
float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Nothing is played, but a sound the folder lacks is named as a sound device would name it.
void noteMissingSound(const std::string& asset) {
    const Assets& assets = Assets::instance();
    // With no search paths set, every relative name would look missing, so nothing is reported
    // then.
    if (!assets.searchPaths().empty() && !asset.empty() && !assets.exists(asset)) assets.warnOnce("missing sound " + asset);
}
}  // namespace

AudioEngine& AudioEngine::current() { return installed() ? *installed() : SilentAudio::shared(); }
// Only the pointer is stored, so the engine must outlive its use here; null brings the silent one
// back.
void AudioEngine::install(AudioEngine* engine) { installed() = engine; }

SilentAudio& SilentAudio::shared() {
    static SilentAudio audio;
    return audio;
}

void SilentAudio::playBackgroundMusic(const std::string& asset, bool loop) {
    noteMissingSound(asset);
    calls_.push_back("playMusic " + asset + (loop ? " loop" : " once"));
    track_ = asset;
    loop_ = loop;
    playing_ = true;
    paused_ = false;
}

void SilentAudio::stopBackgroundMusic() {
    calls_.push_back("stopMusic");
    playing_ = false;
    paused_ = false;
}

void SilentAudio::pauseBackgroundMusic() {
    calls_.push_back("pauseMusic");
    // A pause with no music playing is recorded but changes no state.
    if (playing_) paused_ = true;
}

void SilentAudio::resumeBackgroundMusic() {
    calls_.push_back("resumeMusic");
    paused_ = false;
}

void SilentAudio::setBackgroundMusicVolume(float v) {
    // Clamped before it is recorded: 1.5 is stored as 1 and logged as "musicVolume 1.00".
    musicVolume_ = clampVolume(v);
    calls_.push_back(volumeText("musicVolume", musicVolume_));
}

void SilentAudio::preloadBackgroundMusic(const std::string& asset) {
    noteMissingSound(asset);
    calls_.push_back("preloadMusic " + asset);
}

void SilentAudio::preloadEffect(const std::string& asset) {
    noteMissingSound(asset);
    calls_.push_back("preload " + asset);
}

void SilentAudio::playEffect(const std::string& asset) {
    noteMissingSound(asset);
    calls_.push_back("effect " + asset);
}

void SilentAudio::setEffectsVolume(float v) {
    effectsVolume_ = clampVolume(v);
    calls_.push_back(volumeText("effectsVolume", effectsVolume_));
}

// Assigns over the same object, so references from shared() stay valid.
void SilentAudio::reset() { *this = SilentAudio(); }

}  // namespace eng
