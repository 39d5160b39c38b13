// SdlAudio: the background track as SDL_mixer music, effects as chunks on free channels.
// Every failure is one log line per asset and silence; nothing here stops the game.
#include "SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "eng/Assets.h"
#include "eng/Log.h"

namespace eng {
namespace {
// Plays one music track at a time, with short effects mixed over it on a fixed set of channels.
// Asset names are turned into paths, loaded through SDL_mixer and kept in maps by name, so effects
// and preloaded tracks are read once. A shared set of reported names keeps a broken asset from
// filling the log. The device must be open before anything loads, and everything loaded is freed
// before it closes.
constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;         // stereo output
constexpr int kBufferFrames = 2048;  // about 46 ms: no gaps, and effects still start promptly
constexpr int kEffectChannels = 16;  // effects that may sound at once

// Expects a volume from 0 to 1, which the setters ensure by clamping; 0.5 gives 64 of the mixer's
// 128.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarningf("no audio device (%s); sound is off", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    audio->mixerInitialised_ = true;
    // Mix_Init returns the decoders it has ready as bits. Lacking this one is not fatal, since
    // other formats can still play.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        logWarningf("OGG Vorbis decoding is unavailable (%s); .ogg sounds will not play", Mix_GetError());
    }
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        logWarningf("cannot open the audio device (%s); sound is off", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The object is destroyed on return; with the flag cleared, its destructor skips the
        // shutdown just done here.
        audio->mixerInitialised_ = false;
        return nullptr;
    }
    Mix_AllocateChannels(kEffectChannels);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    return audio;
}

SdlAudio::~SdlAudio() {
    if (!mixerInitialised_) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // A preloaded track is freed by the loop below, so freeing it here as well would release it
    // twice.
    if (track_ && !isPreloaded(track_)) Mix_FreeMusic(track_);
    for (auto& entry : preloadedTracks_) Mix_FreeMusic(entry.second);
    for (auto& entry : effects_) {
        if (entry.second) Mix_FreeChunk(entry.second);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::pathOf(const std::string& asset, const char* what) {
    std::string path = Assets::instance().fullPath(asset);
    // The insert succeeds only for a name not yet in the set, which limits the warning to one per
    // asset. The path is tested first, so assets that are found never enter the set.
    if (path.empty() && reported_.insert(asset).second) logWarningf("%s file \"%s\" not found", what, asset.c_str());
    return path;
}

void SdlAudio::playBackgroundMusic(const std::string& asset, bool loop) {
    Mix_HaltMusic();
    if (asset != trackAsset_ || !track_) {
        if (track_ && !isPreloaded(track_)) Mix_FreeMusic(track_);
        // Forgetting the old track before loading means a failed load leaves no track and an empty
        // name, not a freed pointer.
        track_ = nullptr;
        trackAsset_.clear();
        if (auto it = preloadedTracks_.find(asset); it != preloadedTracks_.end()) {
            track_ = it->second;
            trackAsset_ = asset;
        }
    }
    if (!track_) {
        std::string path = pathOf(asset, "music");
        if (path.empty()) return;
        track_ = Mix_LoadMUS(path.c_str());
        if (!track_) {
            if (reported_.insert(asset).second) logWarningf("cannot load music \"%s\": %s", asset.c_str(), Mix_GetError());
            return;
        }
        trackAsset_ = asset;
    }
    // A count of -1 repeats until halted, while 0 plays the track through once.
    if (Mix_PlayMusic(track_, loop ? -1 : 0) != 0) logWarningf("cannot play music \"%s\": %s", asset.c_str(), Mix_GetError());
}

// Compares handles rather than names: preloading the asset that is already playing opens a second
// handle, and the playing one must still be freed on its own.
bool SdlAudio::isPreloaded(Mix_Music* music) const {
    for (const auto& entry : preloadedTracks_)
        if (entry.second == music) return true;
    return false;
}

void SdlAudio::preloadBackgroundMusic(const std::string& asset) {
    if (preloadedTracks_.count(asset)) return;
    std::string path = pathOf(asset, "music");
    if (path.empty()) return;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        if (reported_.insert(asset).second) logf("cannot load music \"%s\": %s", asset.c_str(), Mix_GetError());
        return;
    }
    // Only successful loads are stored, so a later play tries a failed file again, without a
    // second log line.
    preloadedTracks_.emplace(asset, music);
}

void SdlAudio::stopBackgroundMusic() { Mix_HaltMusic(); }

void SdlAudio::pauseBackgroundMusic() { Mix_PauseMusic(); }

void SdlAudio::resumeBackgroundMusic() { Mix_ResumeMusic(); }

// The mixer still counts paused music as playing, hence the separate pause test.
bool SdlAudio::isBackgroundMusicPlaying() const { return track_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

Mix_Chunk* SdlAudio::effect(const std::string& asset) {
    auto it = effects_.find(asset);
    if (it != effects_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    std::string path = pathOf(asset, "effect");
    if (!path.empty()) {
        chunk = Mix_LoadWAV(path.c_str());
        if (!chunk && reported_.insert(asset).second) logWarningf("cannot load effect \"%s\": %s", asset.c_str(), Mix_GetError());
    }
    // A null is stored too, so a missing or unreadable effect is not looked up on disk at every
    // play.
    effects_.emplace(asset, chunk);
    return chunk;
}

void SdlAudio::preloadEffect(const std::string& asset) { effect(asset); }

void SdlAudio::playEffect(const std::string& asset) {
    Mix_Chunk* chunk = effect(asset);
    // Every channel busy is not worth a log line: the effect is simply dropped.
    if (chunk) Mix_PlayChannel(-1, chunk, 0);
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Channel -1 means all channels, so effects already sounding change volume as well.
    Mix_Volume(-1, mixerVolume(effectsVolume_));
}

}  // namespace eng
