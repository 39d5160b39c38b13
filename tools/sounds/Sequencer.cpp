// Plays a tune into samples; see Sequencer.h. The reverb is a bank of four damped feedback combs
// followed by two all-pass stages per side, the right side's delays a little longer than the
// left's so the two decorrelate into width; all lengths scale to the sample rate.
// Depends on Tune.h, Instrument.h.
#include "Sequencer.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

// Renders a tune one voice at a time: its notes go into a mono buffer, which is filtered, panned
// and added to a stereo mix. The reverb, a filter against constant offset and the loop fold then
// work on the whole mix, in that order, so the folded tail already carries the reverb. isBass
// steers both the voice filter and the panning. Nothing is kept between calls, and note seeds
// restart at 1 for each render.
constexpr double kPi = 3.141592653589793;

}  // namespace

// The bilinear transform turns hz into the coefficients, so hz must stay below half the rate. The
// b terms are in the ratio 1, -2, 1 and sum to zero, which removes any constant offset. The
// history starts at silence on each call.
void highPass(std::vector<float>& samples, double hz, int rate) {
    const double k = std::tan(kPi * hz / rate);
    const double q = 0.7071067811865476;
    const double a0 = 1.0 + k / q + k * k;
    const double b0 = 1.0 / a0, b1 = -2.0 / a0, b2 = 1.0 / a0;
    const double a1 = 2.0 * (k * k - 1.0) / a0, a2 = (1.0 - k / q + k * k) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& s : samples) {
        double y = b0 * s + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = s;
        y2 = y1;
        y1 = y;
        s = static_cast<float>(y);
    }
}

bool Sequencer::isBass(const Instrument& instrument) {
    const std::string& n = instrument.name();
    return n == "bass" || n == "synthbass" || n == "kick" || n == "tom" || n == "timpani";
}

double Sequencer::panOf(const Tune& tune, size_t voiceIndex) {
    const Voice& voice = tune.voices[voiceIndex];
    if (voice.pan) return *voice.pan;
    if (voiceIndex == 0 || isBass(*voice.instrument)) return 0.0;
    // The others take turns left and right, a little wider each pair.
    int side = 0;
    // Only voices without a pan of their own that are not bass count, so adding a bass does not
    // shift the others.
    for (size_t i = 1; i <= voiceIndex; ++i) {
        if (!tune.voices[i].pan && !isBass(*tune.voices[i].instrument)) ++side;
    }
    // The integer division gives both voices of a pair one width: sides 1 to 6 land at -0.3, 0.3,
    // -0.45, 0.45, -0.6 and 0.6, and side 7 would reach 0.75 but is held at 0.7.
    const double width = 0.3 + 0.15 * ((side - 1) / 2);
    return (side % 2 == 1 ? -1.0 : 1.0) * std::min(width, 0.7);
}

Channels Sequencer::render(const Tune& tune) const {
    const double bodySeconds = tune.secondsAt(tune.lengthBeats());
    const size_t body = static_cast<size_t>(std::lround(bodySeconds * sampleRate_));
    const size_t total = body + static_cast<size_t>(kTailSeconds * sampleRate_);
    Channels mix(2, std::vector<float>(total, 0.0f));
    std::vector<float> voiceSamples(total);

    unsigned seed = 1;
    for (size_t v = 0; v < tune.voices.size(); ++v) {
        const Voice& voice = tune.voices[v];
        std::fill(voiceSamples.begin(), voiceSamples.end(), 0.0f);
        for (const NoteEvent& event : voice.notes) {
            const double start = tune.secondsAt(event.beat);
            const double end = tune.secondsAt(event.beat + event.beats);
            // Dividing by the root of the pitch count keeps a chord near the loudness of a single
            // note: each of three pitches gets about 0.58 of the volume.
            const float gain = voice.volume / std::sqrt(static_cast<float>(event.pitches.size()));
            for (const auto& pitch : event.pitches) {
                PlayedNote note;
                note.startSeconds = start;
                note.holdSeconds = (end - start) * event.hold;
                // Pitches are MIDI numbers, with 69 at 440 Hz; 60 gives about 261.6 Hz.
                note.fromHz = 440.0 * std::pow(2.0, (pitch.first - 69.0) / 12.0);
                note.toHz = 440.0 * std::pow(2.0, (pitch.second - 69.0) / 12.0);
                note.velocity = event.velocity;
                note.seed = seed++;
                voice.instrument->render(note, gain, sampleRate_, voiceSamples);
            }
        }
        if (!isBass(*voice.instrument)) highPass(voiceSamples, kVoiceHighPassHz, sampleRate_);
        // Constant power: a voice is as loud in the middle as at either side.
        const double angle = (panOf(tune, v) + 1.0) * kPi / 4.0;
        // The root of two makes the middle neutral: pan 0 gives 1 and 1, while pan -1 gives 1.414
        // and 0.
        const float left = static_cast<float>(std::cos(angle) * std::sqrt(2.0));
        const float right = static_cast<float>(std::sin(angle) * std::sqrt(2.0));
        for (size_t i = 0; i < total; ++i) {
            mix[0][i] += left * voiceSamples[i];
            mix[1][i] += right * voiceSamples[i];
        }
    }
    if (tune.reverb > 0.0) addReverb(mix, tune.reverb);

    // A gentle high-pass keeps the waveform centred on zero.
    const double pole = std::exp(-2.0 * kPi * 15.0 / sampleRate_);
    for (std::vector<float>& channel : mix) {
        double lastIn = 0.0, lastOut = 0.0;
        for (float& s : channel) {
            double out = s - lastIn + pole * lastOut;
            lastIn = s;
            lastOut = out;
            s = static_cast<float>(out);
        }
    }

    if (tune.loop && body > 0) {
        for (std::vector<float>& channel : mix) {
            // Reads stay at or past body and writes below it, so no folded sample is read again.
            // The modulo lets a tail longer than the tune wrap several times: with a body of
            // 44100, sample 100000 is added to 11800. The test for an empty body keeps the modulo
            // from dividing by zero.
            for (size_t i = body; i < channel.size(); ++i) channel[i % body] += channel[i];
            channel.resize(body);
        }
    }
    return mix;
}

void Sequencer::addReverb(Channels& samples, double amount) const {
    const double scale = sampleRate_ / 44100.0;
    const int combLengths[] = {1116, 1188, 1277, 1356};
    const int allpassLengths[] = {556, 441};
    const int spread = 23;  // extra samples on the right side's delays
    const double feedback = 0.8 + 0.08 * amount;
    const double damping = 0.3;
    const size_t preDelay = static_cast<size_t>(0.012 * sampleRate_);
    const size_t n = samples[0].size();

    // The mono input is taken before either side is changed, so the right side's reverb does not
    // pick up the left's.
    std::vector<float> input(n, 0.0f);
    for (size_t i = preDelay; i < n; ++i) input[i] = 0.5f * (samples[0][i - preDelay] + samples[1][i - preDelay]);
    const float mix = static_cast<float>(0.6 * amount);
    for (size_t side = 0; side < 2; ++side) {
        const int extra = side == 0 ? 0 : spread;
        std::vector<float> wet(n, 0.0f);
        for (int length : combLengths) {
            // A delay line holds at least one sample, so line[index] is valid even at very low
            // rates.
            std::vector<double> line(static_cast<size_t>(std::max(1.0, (length + extra) * scale)), 0.0);
            size_t index = 0;
            double filtered = 0.0;
            for (size_t i = 0; i < n; ++i) {
                double out = line[index];
                filtered = out * (1.0 - damping) + filtered * damping;
                // The smoothed echo goes back in at less than full strength, 0.88 at an amount of
                // 1, so the ring dies away and loses its treble first.
                line[index] = input[i] + filtered * feedback;
                if (++index == line.size()) index = 0;
                wet[i] += static_cast<float>(out * 0.25);
            }
        }
        // The combs run side by side on input, but these stages run one after the other, in place
        // on wet.
        for (int length : allpassLengths) {
            std::vector<double> line(static_cast<size_t>(std::max(1.0, (length + extra) * scale)), 0.0);
            size_t index = 0;
            for (float& w : wet) {
                double delayed = line[index];
                double in = w;
                line[index] = in + delayed * 0.5;
                w = static_cast<float>(delayed - in * 0.5);
                if (++index == line.size()) index = 0;
            }
        }
        for (size_t i = 0; i < n; ++i) samples[side][i] += mix * wet[i];
    }
}

}  // namespace sounds
