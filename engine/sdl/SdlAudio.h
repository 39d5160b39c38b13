// The audio engine that plays real sound: SDL_mixer music for the background track and
// chunks for effects, files found through eng::Assets. Depends on SDL2 and SDL_mixer.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "eng/Audio.h"

typedef struct _Mix_Music Mix_Music;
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

    // Starting the loaded track again reuses it; another track replaces it.
    void playBackgroundMusic(const std::string& asset, bool loop) override;
    // The track stays loaded, so playing it again starts at once.
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    // Keeps the track open (its decoder set up) until the audio closes.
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
    bool isPreloaded(Mix_Music* music) const;
    // The full path of an asset; empty, logged once per asset, when no search folder has it.
    std::string pathOf(const std::string& asset, const char* what);

    Mix_Music* track_ = nullptr;  // owned unless it is one of preloadedTracks_
    std::map<std::string, Mix_Music*> preloadedTracks_;  // by asset name, owned
    std::string trackAsset_;
    std::map<std::string, Mix_Chunk*> effects_;  // by asset name, owned; null for files that failed
    std::set<std::string> reported_;             // assets whose failure was already logged
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    bool mixerInitialised_ = false;  // Mix_Init must be balanced by Mix_Quit
};

}  // namespace eng
