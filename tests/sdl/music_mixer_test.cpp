// The music mixer on the game's own sounds: a looping track repeats without a gap, a change of
// track cross-fades over 0.4 s, a track played once fades out over its last second, pause and
// stop silence it, and bytes that are not Ogg Vorbis start nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MusicMixer.h"

namespace eng {
namespace {

constexpr int kRate = 44100;

std::shared_ptr<const std::string> shipped(const std::string& name) {
    std::ifstream in(std::filesystem::path(HEARTH_BINARY_DIR) / "assets" / "music" / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::make_shared<const std::string>(bytes.str());
}

// frames of interleaved stereo, mixed in blocks of 1024 as the audio device asks.
std::vector<float> run(MusicMixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(2 * frames), 0.0f);
    for (int at = 0; at < frames; at += 1024) mixer.mix(out.data() + 2 * at, std::min(1024, frames - at));
    return out;
}

double rms(const std::vector<float>& s, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count && i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(count));
}

class MusicMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        tap_ = shipped("29_sound.ogg");
        chime_ = shipped("39_sound.ogg");
        ASSERT_GT(tap_->size(), 100u) << "the shipped sounds are not built";
        ASSERT_GT(chime_->size(), 100u);
    }
    std::shared_ptr<const std::string> tap_, chime_;
};

TEST_F(MusicMixerTest, ALoopRepeatsWithoutAGapAndATrackPlayedOnceFadesOutAndEnds) {
    MusicMixer once(kRate);
    ASSERT_TRUE(once.start(chime_, false));
    std::vector<float> whole = run(once, 3 * kRate);
    EXPECT_FALSE(once.playing());
    size_t length = whole.size();
    while (length > 0 && whole[length - 1] == 0.0f) --length;
    const size_t frames = length / 2;
    ASSERT_GT(frames, static_cast<size_t>(kRate));  // the chime lasts over a second
    // Over the last second the level falls to nothing.
    EXPECT_LT(rms(whole, length - 2 * 2205, 2 * 2205), 0.1 * rms(whole, length - 2 * kRate, 2 * 2205) + 1e-6);

    MusicMixer looping(kRate);
    ASSERT_TRUE(looping.start(chime_, true));
    std::vector<float> looped = run(looping, 3 * kRate);
    EXPECT_TRUE(looping.playing());
    // The second time round is the first again, sample for sample, with nothing between.
    MusicMixer reference(kRate);
    reference.start(chime_, true);
    std::vector<float> first = run(reference, static_cast<int>(frames));
    size_t period = 0;
    for (size_t f = frames / 2; f < static_cast<size_t>(2 * kRate) && !period; ++f) {
        bool same = true;
        for (size_t i = 0; i < 400 && same; ++i) same = looped[2 * (f + i)] == first[2 * i];
        if (same) period = f;
    }
    ASSERT_GT(period, 0u) << "the loop does not come round";
    EXPECT_GT(rms(looped, 2 * period - 2 * 1000, 2 * 2000), 1e-4) << "a gap at the loop point";
}

TEST_F(MusicMixerTest, AChangeOfTrackCrossFadesAndPauseAndStopSilence) {
    // The chime alone, and the tap alone from the moment of the change.
    MusicMixer old(kRate), fresh(kRate), both(kRate);
    old.start(chime_, true);
    fresh.start(tap_, true);
    both.start(chime_, true);
    const int before = kRate / 2;
    run(old, before);
    run(both, before);
    both.start(tap_, true);
    const int span = kRate;
    std::vector<float> a = run(old, span), b = run(fresh, span), mixed = run(both, span);
    const double fade = MusicMixer::kCrossFadeSeconds * kRate;
    for (int f : {0, kRate / 10, kRate / 5, kRate * 3 / 10}) {
        SCOPED_TRACE(f);
        const double r = f / fade;
        for (int c = 0; c < 2; ++c) {
            size_t i = static_cast<size_t>(2 * f + c);
            EXPECT_NEAR(mixed[i], (1.0 - r) * a[i] + r * b[i], 2e-3);
        }
    }
    for (size_t i = static_cast<size_t>(2 * (fade + 10)); i < mixed.size(); ++i) ASSERT_FLOAT_EQ(mixed[i], b[i]) << i;

    both.setPaused(true);
    EXPECT_FALSE(both.playing());
    EXPECT_EQ(rms(run(both, 4096), 0, 8192), 0.0);
    both.setPaused(false);
    EXPECT_TRUE(both.playing());
    both.stop();
    EXPECT_FALSE(both.playing());
    run(both, kRate / 10);  // the short fade of the stop
    EXPECT_EQ(rms(run(both, 4096), 0, 8192), 0.0);

    // Bytes that are not a Vorbis stream: nothing starts, and what played fades away.
    both.start(tap_, true);
    EXPECT_FALSE(both.start(std::make_shared<const std::string>("RIFF not a sound"), true));
    EXPECT_FALSE(both.playing());
}

}  // namespace
}  // namespace eng
