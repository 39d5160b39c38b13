// SDL_mixer audio engine under SDL's dummy audio driver: music state, effects, volumes and
// missing or broken files. The effect files are written by the tests into a scratch folder; the
// music is two of the game's own Ogg Vorbis sounds copied beside them.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SdlAudio.h"
#include "TestGuard.h"
#include "eng/Assets.h"
#include "eng/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// WAV files store numbers with the low byte first, whatever the machine's own order: 22050, which
// is 0x5622, is written as 22 56.
void put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
// The low half goes first, so 44100 (0xAC44) becomes 44 AC 00 00.
void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// A mono 16-bit PCM RIFF file holding a 440 Hz tone.
void writeToneWav(const fs::path& path, double seconds) {
    const uint32_t rate = 22050;
    const auto frames = static_cast<uint32_t>(rate * seconds);
    std::string data;
    for (uint32_t i = 0; i < frames; ++i) {
        double s = std::sin(2 * 3.14159265358979 * 440 * i / rate);
        // The cast goes through a signed type first: converting a negative double straight to an
        // unsigned one is undefined. The factor 8000 stays well inside the 16-bit range.
        put16(data, static_cast<uint16_t>(static_cast<int16_t>(s * 8000)));
    }
    std::string file = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples. Two seconds hold 88200 bytes of samples, so
    // 88236 is written.
    put32(file, static_cast<uint32_t>(36 + data.size()));
    file += "WAVEfmt ";
    // Size of the format fields that follow, up to the bits per sample.
    put32(file, 16);
    put16(file, 1);  // PCM
    put16(file, 1);  // mono
    put32(file, rate);
    put32(file, rate * 2);  // bytes per second
    put16(file, 2);         // bytes per frame
    put16(file, 16);        // bits per sample
    file += "data";
    put32(file, static_cast<uint32_t>(data.size()));
    file += data;
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(path, std::ios::binary) << file;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // ctest sets it too; a direct run must not need a sound card
        folder_ = guard_.folder();
        fs::create_directories(folder_ / "music");
        writeToneWav(folder_ / "music" / "tone.wav", 2.0);
        writeToneWav(folder_ / "music" / "blip.wav", 0.3);
        std::ofstream(folder_ / "music" / "broken.wav", std::ios::binary) << "RIFF not really a sound";
        const fs::path shipped = fs::path(HEARTH_BINARY_DIR) / "assets" / "music";
        fs::copy_file(shipped / "39_sound.ogg", folder_ / "music" / "tone.ogg");
        fs::copy_file(shipped / "29_sound.ogg", folder_ / "music" / "blip.ogg");
        Assets::instance().setSearchPaths({folder_.string()});
        audio_ = SdlAudio::open();
        ASSERT_TRUE(audio_) << "the dummy audio driver did not open";
    }
    void TearDown() override { audio_.reset(); }

    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    fs::path folder_;
    std::unique_ptr<SdlAudio> audio_;
};

TEST_F(AudioTest, BackgroundMusicFollowsPlayPauseResumeAndStop) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
        audio_->playBackgroundMusic("music/tone.ogg", loop);
        EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
        audio_->pauseBackgroundMusic();
        EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
        audio_->resumeBackgroundMusic();
        EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
        audio_->stopBackgroundMusic();
        EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
        EXPECT_EQ(audio_->loadedTrack(), "music/tone.ogg");  // kept for the next start
    }
    audio_->playBackgroundMusic("music/blip.ogg", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(audio_->loadedTrack(), "music/blip.ogg");
}

TEST_F(AudioTest, VolumesAreClampedAndReachTheMixerUnderTheHeadroom) {
    // Effects at 0.7 reach the mixer at 0.7 x 0.8 of full volume, leaving room for the music.
    struct Case {
        float asked, kept;
        int mixer;  // 0..MIX_MAX_VOLUME
    } cases[] = {{0.7f, 0.7f, 71}, {0.0f, 0.0f, 0}, {1.5f, 1.0f, 102}, {-0.2f, 0.0f, 0}, {0.5f, 0.5f, 51}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        audio_->setBackgroundMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(audio_->backgroundMusicVolume(), c.kept);
        audio_->setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(audio_->effectsVolume(), c.kept);
        EXPECT_EQ(Mix_Volume(0, -1), c.mixer);
    }
    // Both at the game's 0.7, a track and an effect each peaking at -1 dBTP stay within full scale.
    audio_->setBackgroundMusicVolume(0.7f);
    audio_->setEffectsVolume(0.7f);
    const double peak = std::pow(10.0, -1.0 / 20.0);
    const double music = peak * audio_->backgroundMusicVolume() * SdlAudio::kMixHeadroom;
    const double effect = peak * Mix_Volume(0, -1) / static_cast<double>(MIX_MAX_VOLUME);
    EXPECT_LE(music + effect, 1.0);
}

TEST_F(AudioTest, EffectsPlayOnAFreeChannel) {
    LogCapture logs;
    audio_->preloadEffect("music/blip.wav");
    // With -1 the mixer counts the channels now playing. Preloading must not start one.
    EXPECT_EQ(Mix_Playing(-1), 0);
    audio_->playEffect("music/blip.wav");
    audio_->playEffect("music/tone.wav");
    // Checked right after the calls, well within the 0.3 s the shorter sound lasts.
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());  // effects leave the music alone
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(AudioTest, MissingOrBrokenFilesLogOnceAndPlayNothing) {
    struct Case {
        const char* asset;
        const char* logged;
    } cases[] = {
        {"music/none.ogg", "not found"},
        {"music/broken.wav", "cannot load"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asset);
        LogCapture logs;
        audio_->playBackgroundMusic("music/tone.ogg", true);
        audio_->playBackgroundMusic(c.asset, true);
        EXPECT_FALSE(audio_->isBackgroundMusicPlaying());  // the old track does not go on instead
        audio_->playBackgroundMusic(c.asset, false);
        audio_->resumeBackgroundMusic();
        EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
        audio_->preloadEffect(c.asset);
        audio_->playEffect(c.asset);
        audio_->playEffect(c.asset);
        EXPECT_EQ(Mix_Playing(-1), 0);
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_NE(logs.lines()[0].find(c.asset), std::string::npos) << logs.lines()[0];
        EXPECT_NE(logs.lines()[0].find(c.logged), std::string::npos) << logs.lines()[0];
    }
}

TEST(AudioWithoutDevice, OpenReturnsNullAndLogsOnce) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because the next setenv may invalidate the pointer that getenv returned.
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture logs;
    EXPECT_FALSE(SdlAudio::open());
    EXPECT_EQ(logs.lines().size(), 1u);
    // The environment belongs to the whole process, so later tests need the driver as it was,
    // including the case of no setting at all.
    if (before) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

}  // namespace
}  // namespace eng
