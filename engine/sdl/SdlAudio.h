// The audio engine that plays real sound: the background track streamed by a MusicMixer through
// SDL_mixer's music hook (cross-faded on a change), effects as SDL_mixer chunks, files found
// through eng::Assets. Depends on SDL2, SDL_mixer and MusicMixer.h.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "eng/Audio.h"

#include "MusicMixer.h"

struct Mix_Chunk;

namespace eng {

class SdlAudio : public AudioEngine {
public:
    // Opens the default audio device; null (and one log line) when there is none, in which case
    // the caller keeps eng::SilentAudio.
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // The output's frames per buffer: effects start within about 23 ms.
    static constexpr int kBufferFrames = 1024;
    // Music and effects are each scaled by this, so that both at the game's volume of 0.7 and
    // mastered to -1 dBTP add up to no more than full scale.
    static constexpr float kMixHeadroom = 0.8f;

    // Starting the loaded track again reuses its file; another track replaces it, the two
    // cross-faded. Only Ogg Vorbis tracks play.
    void playBackgroundMusic(const std::string& asset, bool loop) override;
    // The track stays loaded, so playing it again starts at once.
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    // Keeps the track's file in memory until the audio closes.
    void preloadBackgroundMusic(const std::string& asset) override;

    void preloadEffect(const std::string& asset) override;
    void playEffect(const std::string& asset) override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    // The asset name of the loaded background track; empty when none.
    const std::string& loadedTrack() const { return trackAsset_; }

private:
    SdlAudio() = default;
    // A loaded effect, or null (logged once per asset) when the file is missing or unreadable.
    Mix_Chunk* effect(const std::string& asset);
    // The whole file of a track, from the preloaded ones or read now; null (logged once) when missing.
    std::shared_ptr<const std::string> trackBytes(const std::string& asset);
    // The full path of an asset; empty, logged once per asset, when no search folder has it.
    std::string pathOf(const std::string& asset, const char* what);

    std::unique_ptr<MusicMixer> music_;  // fed to the audio thread by the music hook
    std::shared_ptr<const std::string> track_;  // the loaded track's file
    std::map<std::string, std::shared_ptr<const std::string>> preloadedTracks_;  // by asset name
    std::string trackAsset_;
    std::map<std::string, Mix_Chunk*> effects_;  // by asset name, owned; null for files that failed
    std::set<std::string> reported_;             // assets whose failure was already logged
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    bool mixerInitialised_ = false;  // Mix_Init must be balanced by Mix_Quit
};

}  // namespace eng
