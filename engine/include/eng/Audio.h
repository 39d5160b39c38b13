// The audio interface the game plays through: one background track and short effects.
// The SDL_mixer backend plays real sound; SilentAudio (the default, and every headless run)
// plays nothing and records each call so tests can read what was asked.
#pragma once

#include <string>
#include <vector>

namespace eng {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    virtual void playBackgroundMusic(const std::string& asset, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;  // 0..1
    virtual float backgroundMusicVolume() const = 0;
    // Opens a track ahead of time so that playing it later starts at once.
    virtual void preloadBackgroundMusic(const std::string& asset) = 0;

    virtual void preloadEffect(const std::string& asset) = 0;
    virtual void playEffect(const std::string& asset) = 0;
    virtual void setEffectsVolume(float volume) = 0;  // 0..1
    virtual float effectsVolume() const = 0;

    // The engine in use (SilentAudio unless a backend was installed); never null.
    static AudioEngine& current();
    // Installs a backend (not owned); null restores the silent one.
    static void install(AudioEngine* engine);
};

class SilentAudio : public AudioEngine {
public:
    static SilentAudio& shared();

    void playBackgroundMusic(const std::string& asset, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return playing_ && !paused_; }
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    void preloadBackgroundMusic(const std::string& asset) override;
    void preloadEffect(const std::string& asset) override;
    void playEffect(const std::string& asset) override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    // Every call in order, as "playMusic music/1-music.ogg loop", "stopMusic", "effect music/29_sound.ogg",
    // "musicVolume 0.70", and so on.
    const std::vector<std::string>& calls() const { return calls_; }
    const std::string& currentTrack() const { return track_; }
    bool currentTrackLoops() const { return loop_; }
    void clearCalls() { calls_.clear(); }
    void reset();

private:
    std::vector<std::string> calls_;
    std::string track_;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace eng
