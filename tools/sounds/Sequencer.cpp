// Plays a tune into samples; see Sequencer.h. The reverb is a classic bank of four damped
// feedback combs followed by two all-pass stages, scaled to the sample rate.
// Depends on Tune.h and Instrument.h.
#include "Sequencer.h"

#include <algorithm>
#include <cmath>

namespace sounds {

// Renders the notes of all voices into one shared buffer, with a tail for sounds that ring on,
// then finishes the whole mix. Reverb and high-pass come before the loop is folded, so their tails
// also carry over into its start. The peak is measured after folding, because folding adds samples
// together, and the last step scales that peak to the tune's level.
std::vector<float> Sequencer::render(const Tune& tune) const {
    const double bodySeconds = tune.secondsAt(tune.lengthBeats());
    const size_t body = static_cast<size_t>(std::lround(bodySeconds * sampleRate_));
    std::vector<float> samples(body + static_cast<size_t>(kTailSeconds * sampleRate_), 0.0f);

    unsigned seed = 1;
    for (const Voice& voice : tune.voices) {
        for (const NoteEvent& event : voice.notes) {
            const double start = tune.secondsAt(event.beat);
            const double end = tune.secondsAt(event.beat + event.beats);
            // Dividing by the square root keeps chords about as loud as single notes: four pitches
            // get half the gain each.
            const float gain = voice.volume / std::sqrt(static_cast<float>(event.pitches.size()));
            for (const auto& pitch : event.pitches) {
                PlayedNote note;
                note.startSeconds = start;
                note.holdSeconds = (end - start) * event.hold;
                // Pitch 69 is 440 Hz and 12 steps make an octave, so 81 gives 880 Hz.
                note.fromHz = 440.0 * std::pow(2.0, (pitch.first - 69.0) / 12.0);
                note.toHz = 440.0 * std::pow(2.0, (pitch.second - 69.0) / 12.0);
                note.velocity = event.velocity;
                // Each note gets its own noise, yet counting from 1 on every call makes the render
                // repeatable.
                note.seed = seed++;
                voice.instrument->render(note, gain, sampleRate_, samples);
            }
        }
    }
    if (tune.reverb > 0.0) addReverb(samples, tune.reverb);

    // A gentle high-pass keeps the waveform centred on zero.
    const double pole = std::exp(-6.283185307179586 * 15.0 / sampleRate_);
    double lastIn = 0.0, lastOut = 0.0;
    for (float& s : samples) {
        double out = s - lastIn + pole * lastOut;
        lastIn = s;
        lastOut = out;
        s = static_cast<float>(out);
    }

    if (tune.loop && body > 0) {
        // The modulo lets a tail longer than the loop wrap round more than once.
        for (size_t i = body; i < samples.size(); ++i) samples[i % body] += samples[i];
        samples.resize(body);
    }

    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // Silence returns here, before the division by peak.
    if (peak <= 0.0f) return samples;

    if (!tune.loop) {
        size_t last = samples.size();
        while (last > 0 && std::fabs(samples[last - 1]) < 3e-3f * peak) --last;
        // Cuts the quiet tail, but never into the body, and leaves up to 10 ms more for the fade.
        size_t keep = std::min(samples.size(), std::max(last, body) + static_cast<size_t>(0.01 * sampleRate_));
        samples.resize(keep);
        const size_t fade = std::min(keep, static_cast<size_t>(0.05 * sampleRate_));
        for (size_t i = 0; i < fade; ++i) samples[keep - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    const float scale = static_cast<float>(tune.level) / peak;
    for (float& s : samples) s *= scale;
    return samples;
}

void Sequencer::addReverb(std::vector<float>& samples, double amount) const {
    const double scale = sampleRate_ / 44100.0;
    const int combLengths[] = {1116, 1188, 1277, 1356};
    const int allpassLengths[] = {556, 441};
    // An amount of 1 gives 0.88. The value must stay below 1 or the combs would never die away.
    const double feedback = 0.8 + 0.08 * amount;
    const double damping = 0.3;

    std::vector<float> wet(samples.size(), 0.0f);
    for (int length : combLengths) {
        // At least one sample is needed, because index wraps by the line's size. At 48000 Hz a
        // length of 1116 becomes 1214.
        std::vector<double> line(static_cast<size_t>(std::max(1.0, length * scale)), 0.0);
        size_t index = 0;
        double filtered = 0.0;
        for (size_t i = 0; i < samples.size(); ++i) {
            double out = line[index];
            filtered = out * (1.0 - damping) + filtered * damping;
            line[index] = samples[i] + filtered * feedback;
            index = (index + 1) % line.size();
            wet[i] += static_cast<float>(out * 0.25);
        }
    }
    for (int length : allpassLengths) {
        std::vector<double> line(static_cast<size_t>(std::max(1.0, length * scale)), 0.0);
        size_t index = 0;
        for (float& w : wet) {
            double delayed = line[index];
            double in = w;
            line[index] = in + delayed * 0.5;
            // Feeding back half and subtracting half of the input thickens the echoes without
            // colouring the tone.
            w = static_cast<float>(delayed - in * 0.5);
            index = (index + 1) % line.size();
        }
    }
    const float mix = static_cast<float>(0.6 * amount);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] += mix * wet[i];
}

}  // namespace sounds
