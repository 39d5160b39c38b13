// The silent audio backend: every call is recorded in order, and the playing state follows play,
// pause, resume and stop as a real backend's would.
#include <gtest/gtest.h>

#include "eng/Audio.h"

using namespace eng;

// Drives one SilentAudio through volume, play, pause, resume and stop, checking the playing state
// between calls and the recorded list at the end, then checks which engine AudioEngine hands out.
// The queries made along the way leave no entries, so the list has to match the commands one for
// one.
TEST(SilentAudio, RecordsEveryCallAndTracksThePlayingState) {
    SilentAudio audio;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.setBackgroundMusicVolume(0.7f);
    audio.playBackgroundMusic("music/1-music.ogg", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.currentTrackLoops());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.preloadEffect("music/29_sound.ogg");
    audio.setEffectsVolume(1.5f);  // kept within 0..1
    audio.playEffect("music/29_sound.ogg");
    audio.playBackgroundMusic("music/2-music.ogg", false);
    EXPECT_EQ(audio.currentTrack(), "music/2-music.ogg");
    EXPECT_FALSE(audio.currentTrackLoops());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    // Volumes are recorded with two decimals and after limiting, so 1.5 appears as 1.00. Starting
    // the second track over the first adds no stopMusic of its own.
    const std::vector<std::string> expected = {
        "musicVolume 0.70",          "playMusic music/1-music.ogg loop", "pauseMusic",
        "resumeMusic",               "preload music/29_sound.ogg",       "effectsVolume 1.00",
        "effect music/29_sound.ogg", "playMusic music/2-music.ogg once", "stopMusic",
    };
    EXPECT_EQ(audio.calls(), expected);
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
}

TEST(SilentAudio, IsTheEngineInUseUntilABackendIsInstalled) {
    EXPECT_EQ(&AudioEngine::current(), &SilentAudio::shared());
    SilentAudio other;
    AudioEngine::install(&other);
    EXPECT_EQ(&AudioEngine::current(), &other);
    // Null brings the shared silent engine back. This has to happen before `other` goes out of
    // scope, or current() would refer to a destroyed object.
    AudioEngine::install(nullptr);
    EXPECT_EQ(&AudioEngine::current(), &SilentAudio::shared());
}
