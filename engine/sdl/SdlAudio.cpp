// SdlAudio: the background track through SDL_mixer's music hook, mixed by a MusicMixer so a
// change of track cross-fades; effects as chunks on free channels. The device is opened for
// float stereo at 44.1 kHz exactly (SDL converts for the hardware), so the tracks need no
// conversion. Every failure is one log line per asset and silence; nothing here stops the game.
#include "SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "eng/Assets.h"
#include "eng/Log.h"

namespace eng {
namespace {
// Opens the sound output and turns asset names into music and effects. A music request reads the
// whole track into a shared string and hands it to the MusicMixer, whose frames the audio thread
// then pulls through mixMusic, buffer by buffer. Effects are loaded once, kept by asset name and
// played by SDL_mixer itself. The hook holds a bare pointer to the mixer, so the mixer is made
// before the hook is set and freed only after it is removed.
constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;         // stereo output
constexpr int kEffectChannels = 16;  // effects that may sound at once

// Rounded down, so that the headroom is never eaten by rounding.
int mixerVolume(float volume) {
    // At volume 0.7 the product is 0.7 * 0.8 * 128 = 71.68, which gives 71; the small addition
    // keeps a product that float error leaves just under a whole number from losing a full step.
    return static_cast<int>(std::floor(volume * SdlAudio::kMixHeadroom * MIX_MAX_VOLUME + 1e-4));
}

void SDLCALL mixMusic(void* mixer, Uint8* stream, int bytes) {
    float* out = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
    // MusicMixer::mix adds to what is in the buffer and writes nothing while paused, so old
    // contents would be heard without this.
    std::memset(stream, 0, static_cast<size_t>(bytes));
    static_cast<MusicMixer*>(mixer)->mix(out, frames);
}

// A file shorter than four bytes compares unequal. Only the container's mark is tested; whether it
// holds Vorbis shows when the mixer opens it.
bool looksLikeOgg(const std::string& bytes) { return bytes.compare(0, 4, "OggS") == 0; }
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarningf("no audio device (%s); sound is off", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    audio->mixerInitialised_ = true;
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        logWarningf("OGG Vorbis decoding is unavailable (%s); .ogg effects will not play", Mix_GetError());
    }
    // With no changes allowed (the last 0), mixMusic can count on float stereo, 8 bytes a frame,
    // whatever the hardware takes.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_F32SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
        logWarningf("cannot open the audio device (%s); sound is off", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Cleared so that the destructor, which runs on this return, does not quit both libraries
        // a second time.
        audio->mixerInitialised_ = false;
        return nullptr;
    }
    Mix_AllocateChannels(kEffectChannels);
    audio->music_ = std::make_unique<MusicMixer>(kSampleRate);
    audio->setBackgroundMusicVolume(1.0f);
    audio->setEffectsVolume(1.0f);
    Mix_HookMusic(mixMusic, audio->music_.get());
    return audio;
}

SdlAudio::~SdlAudio() {
    if (!mixerInitialised_) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& entry : effects_) {
        if (entry.second) Mix_FreeChunk(entry.second);
    }
    Mix_CloseAudio();
    music_.reset();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::pathOf(const std::string& asset, const char* what) {
    std::string path = Assets::instance().fullPath(asset);
    // insert().second is true only for a name not yet in the set, and the load failures share that
    // set, so an asset logs one line whichever step fails.
    if (path.empty() && reported_.insert(asset).second) logWarningf("%s file \"%s\" not found", what, asset.c_str());
    return path;
}

std::shared_ptr<const std::string> SdlAudio::trackBytes(const std::string& asset) {
    if (auto it = preloadedTracks_.find(asset); it != preloadedTracks_.end()) return it->second;
    if (asset == trackAsset_ && track_) return track_;
    std::string path = pathOf(asset, "music");
    if (path.empty()) return nullptr;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto bytes = std::make_shared<const std::string>(text.str());
    if (!in || !looksLikeOgg(*bytes)) {
        if (reported_.insert(asset).second) logWarningf("cannot load music \"%s\": not an Ogg Vorbis file", asset.c_str());
        return nullptr;
    }
    return bytes;
}

void SdlAudio::playBackgroundMusic(const std::string& asset, bool loop) {
    std::shared_ptr<const std::string> bytes = trackBytes(asset);
    if (!bytes) {
        music_->stop();
        return;
    }
    if (!music_->start(bytes, loop)) {
        if (reported_.insert(asset).second) logWarningf("cannot load music \"%s\": the Vorbis stream does not open", asset.c_str());
        return;
    }
    // Each stream holds its own reference to its bytes, so replacing track_ here cannot free the
    // data an outgoing track is still decoding.
    track_ = std::move(bytes);
    trackAsset_ = asset;
}

void SdlAudio::preloadBackgroundMusic(const std::string& asset) {
    if (preloadedTracks_.count(asset)) return;
    if (std::shared_ptr<const std::string> bytes = trackBytes(asset)) preloadedTracks_.emplace(asset, std::move(bytes));
}

void SdlAudio::stopBackgroundMusic() { music_->stop(); }

void SdlAudio::pauseBackgroundMusic() { music_->setPaused(true); }

void SdlAudio::resumeBackgroundMusic() { music_->setPaused(false); }

bool SdlAudio::isBackgroundMusicPlaying() const { return music_->playing(); }

void SdlAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    music_->setGain(musicVolume_ * kMixHeadroom);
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
    // Failures are stored too, so a missing file is searched for once and not at every play.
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
    // Channel -1 sets them all at once, so effects already sounding change as well.
    Mix_Volume(-1, mixerVolume(effectsVolume_));
}

}  // namespace eng
