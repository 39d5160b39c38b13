// The sound tool: every sound the game and its scripts name comes out of the real tunes as a
// valid stereo Ogg Vorbis stream of the right length that is not silent, loops without a gap,
// sits at its loudness under the true-peak ceiling and, when it plays once, fades out; the
// sequencer's timing, pitch, panning and loop folding; the meter and limiter on known signals;
// faulty tunes reported and never written. Depends on the sounds library and GoogleTest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LoudnessMeter.h"
#include "Mastering.h"
#include "OggReader.h"
#include "Sequencer.h"
#include "SoundBuilder.h"
#include "Tune.h"
#include "eng/Log.h"

namespace fs = std::filesystem;

namespace {

// Each test process works in a folder of its own: ctest runs the tests of this program side by
// side, and a shared folder that one test empties while another writes into it loses files.
fs::path workDir() {
    static const fs::path dir = fs::path(HEARTH_SOUNDS_WORK) / ("process_" + std::to_string(getpid()));
    return dir;
}

// Removes the process's folder when the tests end.
struct WorkDirCleanup : ::testing::Environment {
    void TearDown() override { fs::remove_all(workDir()); }
};
const ::testing::Environment* const workDirCleanup = ::testing::AddGlobalTestEnvironment(new WorkDirCleanup);

struct Decoded {
    bool ok = false;
    int channels = 0;
    long rate = 0;
    std::vector<float> samples;   // first channel
    sounds::Channels all;
    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
};

Decoded decode(const fs::path& path) {
    sounds::DecodedSound sound = sounds::OggReader::readFile(path.string());
    Decoded out;
    out.ok = sound.ok;
    out.channels = static_cast<int>(sound.channels.size());
    out.rate = sound.rate;
    if (!sound.channels.empty()) out.samples = sound.channels[0];
    out.all = std::move(sound.channels);
    return out;
}

double rms(const std::vector<float>& s, size_t from, size_t count) {
    double sum = 0.0;
    count = std::min(count, s.size() - std::min(from, s.size()));
    for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

std::string runTool(const std::string& args) {
    fs::create_directories(workDir());
    std::string log = (workDir() / "tool.log").string();
    std::string command = std::string(HEARTH_SOUNDS_TOOL) + " " + args + " > " + log + " 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::to_string(status == 0 ? 0 : 1) + "\n" + text;
}

sounds::Tune parseOrFail(const std::string& text) {
    std::string error;
    std::optional<sounds::Tune> tune = sounds::Tune::parse(text, "t.txt", error);
    EXPECT_TRUE(tune.has_value()) << error;
    return tune ? *tune : sounds::Tune{};
}

// The game's whole set as the build wrote it from the real tunes.
class ShippedSounds : public ::testing::Test {
protected:
    static fs::path dir() { return HEARTH_SHIPPED_SOUNDS; }
};

struct Named {
    std::string name;
    bool loops;
};

// Every file the game plays or preloads, and the effect numbers scripts play as "%d-sound.ogg"
// (28 to 44 as the game's effects, and the fireworks and notice effects of the story). The
// tracks that loop are those a screen starts; scripts play every track once.
std::vector<Named> expectedSounds() {
    std::vector<Named> all;
    const std::set<int> looping = {1, 4, 5, 6, 8, 11, 21, 22, 23, 24, 25, 26, 27};
    for (int n = 1; n <= 27; ++n) all.push_back({std::to_string(n) + "-music.ogg", looping.count(n) > 0});
    for (int n = 28; n <= 44; ++n) {
        all.push_back({std::to_string(n) + "_sound.ogg", false});
        all.push_back({std::to_string(n) + "-sound.ogg", false});
    }
    for (int n : {45, 46}) all.push_back({std::to_string(n) + "-sound.ogg", false});
    return all;
}

// The loudest 400 ms each effect is mastered to: the tap clear over the music, rewards brighter.
double effectLoudness(const std::string& name) {
    const std::map<int, double> byNumber = {{29, -16.0}, {28, -12.0}, {30, -12.0}, {31, -12.0}, {39, -12.0},
                                            {41, -12.0}, {43, -12.0}, {46, -12.0}};
    auto it = byNumber.find(std::stoi(name));
    return it == byNumber.end() ? sounds::Tune::kEffectLoudness : it->second;
}

}  // namespace

TEST_F(ShippedSounds, EveryNamedSoundIsAWholeVorbisStreamOfItsKindsLengthAndAudible) {
    for (const Named& sound : expectedSounds()) {
        SCOPED_TRACE(sound.name);
        Decoded d = decode(dir() / sound.name);
        ASSERT_TRUE(d.ok) << "not a whole Ogg Vorbis stream";
        EXPECT_EQ(d.channels, 2);
        EXPECT_EQ(d.rate, sounds::SoundBuilder::kSampleRate);
        const bool music = sound.name.find("-music") != std::string::npos;
        if (music) {
            EXPECT_GE(d.seconds(), 10.0);
            EXPECT_LE(d.seconds(), 90.0);
        } else {
            EXPECT_GE(d.seconds(), 0.1);
            EXPECT_LE(d.seconds(), 1.5);
        }
        float peak = 0.0f;
        for (float s : d.samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.2f);
        EXPECT_GT(rms(d.samples, 0, d.samples.size()), 0.01);
        // An effect is heard at once; a track has no long hole in it before its closing bars.
        const size_t tenth = static_cast<size_t>(d.rate / 10);
        const size_t n = d.samples.size();
        if (!music) {
            EXPECT_GT(rms(d.samples, 0, tenth / 2), 0.01) << "starts late";
            continue;
        }
        const size_t checked = sound.loops ? n : n - std::min(n, static_cast<size_t>(3 * d.rate));
        for (size_t at = 0; at + 2 * tenth < checked; at += tenth) {
            ASSERT_GT(rms(d.samples, at, 2 * tenth), 0.003) << "silent near " << at / d.rate << " s";
        }
        if (sound.loops) {
            for (const std::vector<float>& side : d.all) {
                // The seam: sound runs on across it, with no step larger than the track's own.
                std::vector<float> seam(side.end() - static_cast<long>(tenth), side.end());
                seam.insert(seam.end(), side.begin(), side.begin() + static_cast<long>(tenth));
                EXPECT_GT(rms(seam, 0, seam.size()), 0.003) << "silent at the loop point";
                float largestStep = 0.0f;
                for (size_t i = 1; i < n; ++i) largestStep = std::max(largestStep, std::fabs(side[i] - side[i - 1]));
                EXPECT_LE(std::fabs(side[n - 1] - side[0]), largestStep) << "clicks at the loop point";
            }
        }
    }
}

TEST_F(ShippedSounds, EachSoundSitsAtItsLoudnessUnderTheCeilingAndWhatPlaysOnceFadesOut) {
    for (const Named& sound : expectedSounds()) {
        SCOPED_TRACE(sound.name);
        Decoded d = decode(dir() / sound.name);
        ASSERT_TRUE(d.ok);
        const sounds::Loudness l = sounds::LoudnessMeter::measure(d.all, static_cast<int>(d.rate));
        EXPECT_LE(l.truePeak, sounds::Mastering::kCeilingDbtp);
        if (sound.name.find("-music") != std::string::npos) {
            EXPECT_NEAR(l.integrated, sounds::Tune::kMusicLoudness, 1.0);
            if (!sound.loops) {
                EXPECT_LE(l.tail, -35.0) << "stops dead";
            }
        } else {
            EXPECT_NEAR(l.loudest400ms, effectLoudness(sound.name), 1.0);
        }
    }
}

TEST_F(ShippedSounds, EachUseHasItsOwnTuneAndNoTemporaryFileIsLeft) {
    std::map<std::string, std::string> byContent;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir())) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(entry.path().extension(), ".ogg") << name;
        Decoded d = decode(entry.path());
        std::string key;
        for (size_t i = 0; i < std::min<size_t>(d.samples.size(), 8000); ++i) {
            key += std::to_string(std::lround(d.samples[i] * 256.0f)) + ",";
        }
        // The "-sound" files are the same effects under the name scripts use.
        std::string use = name;
        if (name.size() > 10 && name.compare(name.size() - 10, 10, "-sound.ogg") == 0) use[name.size() - 10] = '_';
        auto [it, fresh] = byContent.emplace(key, use);
        EXPECT_TRUE(fresh || it->second == use) << name << " sounds exactly like " << it->second;
    }
}

TEST(Sequencer, NotesStartOnTheirBeatAndPlayInTune) {
    // Beat 2 at 120 beats a minute is one second in; the sine is an A at 440 Hz.
    sounds::Tune tune = parseOrFail("out a.ogg\ntempo 120\nvoice sine 1\nr:2 a4:2\n");
    sounds::Sequencer sequencer(22050);
    std::vector<float> s = sequencer.render(tune)[0];
    EXPECT_LT(rms(s, 0, 22000), 1e-4);
    EXPECT_GT(rms(s, 22100, 2000), 0.3);
    int crossings = 0;
    for (size_t i = 22050 + 2205; i < 22050 + 2205 + 11025; ++i) crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    EXPECT_NEAR(crossings / 2.0 / 0.5, 440.0, 4.0);

    // Swing delays the off-beat half: 0.5 beats at swing 0.75 falls at 0.375 s, not 0.25 s.
    sounds::Tune swung = parseOrFail("out a.ogg\ntempo 120\nswing 0.75\nvoice sine 1\nr:0.5 a4:0.5\n");
    std::vector<float> late = sequencer.render(swung)[0];
    EXPECT_LT(rms(late, 0, static_cast<size_t>(0.37 * 22050)), 1e-4);
    EXPECT_GT(rms(late, static_cast<size_t>(0.38 * 22050), 1000), 0.1);
}

TEST(Sequencer, PluckedAndGlidingNotesHitTheirPitch) {
    sounds::Sequencer sequencer(22050);
    auto frequency = [](const std::vector<float>& s, size_t from, size_t count) {
        int crossings = 0;
        for (size_t i = from + 1; i < from + count; ++i) crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
        return crossings / 2.0 / (static_cast<double>(count) / 22050.0);
    };
    // A high plucked string stays in tune (the delay line is fractional).
    std::vector<float> harp = sequencer.render(parseOrFail("out a.ogg\ntempo 60\nvoice harp 1\na6:1\n"))[0];
    EXPECT_NEAR(frequency(harp, 441, 4410), 1760.0, 20.0);
    // A glide from A4 up to A5 ends at A5.
    std::vector<float> glide = sequencer.render(parseOrFail("out a.ogg\ntempo 60\nvoice sine 1 hold=1\na4>a5:1 a5:1\n"))[0];
    EXPECT_NEAR(frequency(glide, 100, 2205), 440.0 * std::pow(2.0, 0.05), 30.0);
    EXPECT_NEAR(frequency(glide, 22050 + 2205, 11025), 880.0, 6.0);
}

TEST(Sequencer, ALoopingTuneFoldsItsTailOntoItsStart) {
    // A bell struck on the last beat rings past the end: in a loop that ring is heard at the start.
    const std::string body = "out a.ogg\ntempo 120\nvoice bell 1\nr:7 c5:1\n";
    sounds::Sequencer sequencer(22050);
    std::vector<float> once = sequencer.render(parseOrFail(body))[0];
    std::vector<float> looped = sequencer.render(parseOrFail("loop\n" + body))[0];
    EXPECT_EQ(looped.size(), 4u * 22050u);
    EXPECT_GT(once.size(), 4u * 22050u);
    EXPECT_LT(rms(once, 0, 2205), 1e-4);
    EXPECT_GT(rms(looped, 0, 2205), 0.02);
    EXPECT_LT(std::fabs(looped.back() - looped.front()), 0.1f);
}

TEST(TuneText, RepeatsAndChordsExpandAndBarLinesAreChecked) {
    sounds::Tune tune = parseOrFail("out a.ogg\ntempo 90\nmeter 3\nvoice piano 0.4 octave=-1\n"
                                    "[ c4+e4+g4:2 d4:1 | ]3 e4:1/3 f4 g4 r:2 |\n");
    ASSERT_EQ(tune.voices.size(), 1u);
    const sounds::Voice& v = tune.voices[0];
    EXPECT_DOUBLE_EQ(v.lengthBeats, 12.0);
    ASSERT_EQ(v.notes.size(), 9u);
    EXPECT_EQ(v.notes[0].pitches.size(), 3u);
    EXPECT_DOUBLE_EQ(v.notes[0].pitches[0].first, 48.0);  // C4 an octave down
    EXPECT_DOUBLE_EQ(v.notes[5].beat, 8.0);
    EXPECT_DOUBLE_EQ(v.notes[7].beat, 9.0 + 1.0 / 3.0);
    EXPECT_NEAR(v.notes[7].beats, 1.0 / 3.0, 1e-12);
    EXPECT_DOUBLE_EQ(tune.secondsAt(3.0), 2.0);
}

TEST(TuneText, FaultsNameTheFileLineAndReason) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"out a.ogg\ntempo 90\nvoice fluet\nc4\n", "t.txt:3: unknown instrument \"fluet\""},
        {"out a.ogg\ntempo 90\nvoice piano\nc4:1 h4:1\n", "t.txt:4: \"h4\" in \"h4:1\" is not a note"},
        {"out a.ogg\ntempo 90\nvoice piano\nc4:1 d4:x\n", "t.txt:4: length \"x\""},
        {"out a.ogg\ntempo 90\nvoice piano\nc4:3 |\n", "t.txt:4: bar line at beat 3 is not on a bar of 4 beats"},
        {"out a.ogg\ntempo 90\nvoice piano\n[ c4:1\nd4\n", "t.txt:4: \"[\" without \"]\""},
        {"out a.ogg\ntempo 90\nvoice piano\nc4 ]\n", "t.txt:4: \"]\" without \"[\""},
        {"out a.ogg\ntempo 900\n", "t.txt:2: \"tempo\" takes one number from 20 to 400"},
        {"tempo 90\nvoice piano\nc4\n", "t.txt:3: no \"out\" line"},
        {"out a.wav\n", "t.txt:1: output \"a.wav\" is not a plain .ogg file name"},
        {"out a.ogg\ntempo 90\nc4\n", "t.txt:3: notes before any \"voice\" line"},
        {"out a.ogg\ntempo 90\nloop\nvoice piano\nc4:4\nvoice bass\nc2:2\n",
         "t.txt:6: voice lasts 2 beats but the tune 4"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(sounds::Tune::parse(c.text, "t.txt", error).has_value()) << c.text;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST(SoundsTool, AFaultyTuneIsReportedAndWritesNothingWhileTheOthersAreWritten) {
    const fs::path work = workDir() / "faulty";
    fs::remove_all(work);
    fs::create_directories(work / "tunes");
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(work / "tunes" / name) << text;
    };
    write("good.txt", "out 50_sound.ogg 50-sound.ogg\ntempo 120\nvoice glock 1\nc6:0.5 g6:0.5\n");
    write("broken.txt", "out 51_sound.ogg\ntempo 120\nvoice glock 1\nc6:0.5 q6\n");
    write("long.txt", "out 52_sound.ogg\ntempo 60\nvoice sine 1\nc5:3\n");
    write("short.txt", "out 30-music.ogg\ntempo 120\nloop\nvoice sine 1\nc5:8\n");
    std::string result = runTool("--out " + (work / "music").string() + " --tunes " + (work / "tunes").string());
    EXPECT_EQ(result.substr(0, 2), "1\n") << result;
    EXPECT_NE(result.find("broken.txt:4: \"q6\" in \"q6\" is not a note"), std::string::npos) << result;
    EXPECT_NE(result.find("long.txt:1: 52_sound.ogg lasts 2."), std::string::npos) << result;
    EXPECT_NE(result.find(" s; an effect lasts 0.1 to 1.5 s"), std::string::npos) << result;
    EXPECT_NE(result.find("short.txt:1: 30-music.ogg lasts 4 s; a music track lasts 10 to 90 s"),
              std::string::npos) << result;
    std::set<std::string> written;
    for (const fs::directory_entry& entry : fs::directory_iterator(work / "music")) {
        written.insert(entry.path().filename().string());
    }
    EXPECT_EQ(written, (std::set<std::string>{"50-sound.ogg", "50_sound.ogg"}));
    EXPECT_TRUE(decode(work / "music" / "50_sound.ogg").ok);

    EXPECT_EQ(runTool("--tunes " + (work / "tunes").string()).substr(0, 2), "1\n");
    std::string missing = runTool("--out " + (work / "m2").string() + " --tunes " + (work / "none").string());
    EXPECT_EQ(missing.substr(0, 2), "1\n");
    EXPECT_NE(missing.find("cannot read the tune folder"), std::string::npos) << missing;
}

namespace {

std::vector<float> sine(double hz, double amplitude, double seconds, int rate, double phase = 0.0) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(amplitude * std::sin(6.283185307179586 * hz * i / rate + phase));
    return s;
}

std::vector<float> joined(std::vector<std::vector<float>> parts) {
    std::vector<float> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace

TEST(LoudnessMeter, ReadsKnownSignalsAsTheBroadcastReferenceDoes) {
    const int rate = 48000;
    const double minus23 = std::pow(10.0, -23.0 / 20.0), minus36 = std::pow(10.0, -36.0 / 20.0);
    struct Case {
        const char* what;
        std::vector<float> samples;   // the same on both sides
        double integrated;
    } cases[] = {
        {"a steady 1 kHz tone at -23 dBFS", sine(1000, minus23, 20, rate), -23.0},
        // Silence is under the absolute gate and quiet stretches under the relative gate.
        {"the tone, then silence", joined({sine(1000, minus23, 10, rate), std::vector<float>(10 * rate, 0.0f)}), -23.0},
        {"quiet, loud, quiet", joined({sine(1000, minus36, 10, rate), sine(1000, minus23, 60, rate), sine(1000, minus36, 10, rate)}), -23.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sounds::Loudness l = sounds::LoudnessMeter::measure({c.samples, c.samples}, rate, false);
        EXPECT_NEAR(l.integrated, c.integrated, 0.1);
        EXPECT_NEAR(l.loudest400ms, -23.0, 0.1);
    }
    // A 0.1 s blip is measured as heard: its loudest 400 ms window holds 0.3 s of silence.
    std::vector<float> blip = sine(1000, minus23, 0.1, rate);
    EXPECT_NEAR(sounds::LoudnessMeter::measure({blip, blip}, rate).loudest400ms, -23.0 - 6.02, 0.2);
}

TEST(LoudnessMeter, FindsThePeakBetweenSamplesAndTheLevelOfTheEnd) {
    const int rate = 44100;
    // A quarter of the rate, struck 45 degrees off: every sample is at 0.707 of the true peak.
    std::vector<float> s = sine(rate / 4.0, 0.5, 1.0, rate, 3.141592653589793 / 4.0);
    EXPECT_NEAR(sounds::LoudnessMeter::toDb(*std::max_element(s.begin(), s.end())), -9.03, 0.05);
    sounds::Loudness l = sounds::LoudnessMeter::measure({s}, rate);
    EXPECT_NEAR(l.samplePeak, -9.03, 0.05);
    EXPECT_NEAR(l.truePeak, -6.02, 0.3);
    EXPECT_NEAR(l.tail, -9.03, 0.05);
    std::vector<float> fading = joined({sine(440, 0.5, 1.0, rate), sine(440, 0.005, 0.05, rate)});
    EXPECT_NEAR(sounds::LoudnessMeter::measure({fading}, rate).tail, -46.0, 0.1);
}

TEST(Mastering, TheLimiterHoldsTheCeilingAheadOfAPeakAndRoundTheLoopPoint) {
    const int rate = 44100;
    for (bool circular : {false, true}) {
        SCOPED_TRACE(circular ? "looping" : "once");
        std::vector<float> s = sine(220, 0.4, 2.0, rate);
        const size_t spike = circular ? 10 : rate;  // near the start, where a loop's end looks ahead onto it
        s[spike] = 2.0f;
        sounds::Channels channels{s, s};
        sounds::Mastering::limit(channels, rate, 0.5, circular);
        float peak = 0.0f;
        for (float v : channels[0]) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, 0.5f + 1e-6f);
        EXPECT_NEAR(channels[0][spike], 0.5f, 1e-3f);
        // Far from the spike the gain has come back; just before it the gain is already falling.
        const size_t far = spike + rate / 2;
        EXPECT_NEAR(channels[0][far], s[far], 1e-3);
        EXPECT_LT(std::fabs(channels[0][circular ? s.size() - 30 : spike - 60]), std::fabs(s[circular ? s.size() - 30 : spike - 60]));
    }
}

TEST(Mastering, ASoundComesOutAtItsLoudnessUnderTheCeilingAndWhatPlaysOnceEndsInSilence) {
    const int rate = 44100;
    struct Case {
        bool music, loop;
        double target;
        double amplitude;
    } cases[] = {{true, true, -16.0, 0.05}, {true, false, -16.0, 0.9}, {false, false, -12.0, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // A tone with a hard edge of harmonics, so the encoder's ripple lifts its true peak.
        std::vector<float> s(static_cast<size_t>((c.music ? 12.0 : 1.0) * rate));
        for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(c.amplitude * (std::fmod(i * 330.0 / rate, 1.0) < 0.5 ? 1 : -1));
        sounds::MasterSettings settings;
        settings.music = c.music;
        settings.loop = c.loop;
        settings.targetLufs = c.target;
        sounds::Mastered out;
        std::string error;
        ASSERT_TRUE(sounds::Mastering::master({s, s}, settings, out, error)) << error;
        EXPECT_NEAR(c.music ? out.measured.integrated : out.measured.loudest400ms, c.target, 0.5);
        EXPECT_LE(out.measured.truePeak, sounds::Mastering::kCeilingDbtp);
        if (!c.loop) {
            EXPECT_LE(out.measured.tail, -35.0);
        }
    }
    sounds::Mastered out;
    std::string error;
    EXPECT_FALSE(sounds::Mastering::master({std::vector<float>(rate, 0.0f), std::vector<float>(rate, 0.0f)}, {}, out, error));
    EXPECT_EQ(error, "the sound is silent");
}

TEST(Sequencer, VoicesArePannedAndTheReverbSpreadsAcrossBothSides) {
    sounds::Sequencer sequencer(22050);
    auto energy = [](const std::vector<float>& s) { return rms(s, 0, s.size()); };
    // Written hard left, a voice leaves the right side silent; unwritten, the second voice goes left.
    sounds::Channels left = sequencer.render(parseOrFail("out a.ogg\ntempo 120\nvoice sine 1 pan=-1\na4:2\n"));
    EXPECT_GT(energy(left[0]), 0.1);
    EXPECT_LT(energy(left[1]), 1e-6);
    sounds::Channels two = sequencer.render(parseOrFail("out a.ogg\ntempo 120\nvoice sine 1\na4:2\nvoice sine 1\nr:2 e5:2\n"));
    const size_t second = 22050;
    std::vector<float> l(two[0].begin() + second, two[0].begin() + 2 * second), r(two[1].begin() + second, two[1].begin() + 2 * second);
    EXPECT_GT(energy(l), 1.3 * energy(r));
    EXPECT_EQ(sounds::Sequencer::panOf(parseOrFail("out a.ogg\ntempo 120\nvoice sine 1\na4\nvoice bass 1\na2\n"), 1), 0.0);
    // A voice in the middle with reverb: the two sides' tails differ.
    sounds::Channels wet = sequencer.render(parseOrFail("out a.ogg\ntempo 120\nreverb 0.8\nvoice wood 1\nc5:0.25 r:1.75\n"));
    double difference = 0.0;
    for (size_t i = 4410; i < 22050; ++i) difference += std::fabs(wet[0][i] - wet[1][i]);
    EXPECT_GT(difference, 1.0);
    // The voice high-pass takes three quarters off a sine two octaves under it and leaves one far
    // above it alone; a bass voice is not high-passed.
    auto level = [&](const std::string& voice) {
        return rms(sequencer.render(parseOrFail("out a.ogg\ntempo 120\nvoice " + voice + "\n"))[0], 2205, 22050);
    };
    EXPECT_LT(level("sine 1\na1:4"), 0.3 * level("sine 1\na4:4"));
    EXPECT_GT(level("sine 1\na1:4"), 0.15 * level("sine 1\na4:4"));
    EXPECT_EQ(sounds::Sequencer::isBass(*sounds::Instrument::find("bass")), true);
    EXPECT_EQ(sounds::Sequencer::isBass(*sounds::Instrument::find("strings")), false);
}
