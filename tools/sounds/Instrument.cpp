// The synthesiser's voices: band-limited oscillators, an attack-decay-sustain-release envelope, a
// state-variable filter and a plucked-string loop, put together into the named instruments below.
// Depends only on the C++ standard library.
#include "Instrument.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace sounds {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A small deterministic noise source: renders repeat exactly on every machine.
class Noise {
public:
    // The shifts and exclusive-ors of next() turn 0 into 0 for ever, so the state must not be 0.
    // Multiplying by an odd number can't make a non-zero seed 0 in 32-bit arithmetic, and seed 0
    // gets a fixed start of its own.
    explicit Noise(unsigned seed) : state_(seed ? seed * 2654435761u : 0x9e3779b9u) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state lies between 1 and 2^32 - 1, so dividing by 2^31 and subtracting 1 gives
        // values strictly between -1 and 1.
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    unsigned state_;
};

// Chamberlin state-variable filter, run twice per sample so that it stays stable up to
// about a third of the sample rate.
class Filter {
public:
    // May be called while sound is running: it changes the coefficients and leaves the state
    // alone, so a moving cutoff makes no break. The last argument acts as damping, since it scales
    // the band output that is subtracted in process(): a larger value gives a flatter, less
    // ringing filter.
    void setCutoff(double hz, int sampleRate, double resonance = 1.2) {
        double limit = 0.3 * sampleRate;
        double fc = std::clamp(hz, 20.0, limit);
        // The divisor is twice the sample rate because process() takes two steps per sample. At
        // the upper limit of 0.3 times the rate the coefficient is 2 * sin(0.47), about 0.91.
        f_ = 2.0 * std::sin(3.141592653589793 * fc / (2.0 * sampleRate));
        q_ = resonance;
    }
    void process(double x) {
        // The order matters: high needs the new low, and band needs the new high. The input is
        // held for both steps, and the outputs stay readable until the next call.
        for (int i = 0; i < 2; ++i) {
            low_ += f_ * band_;
            high_ = x - low_ - q_ * band_;
            band_ += f_ * high_;
        }
    }
    double low() const { return low_; }
    double band() const { return band_; }
    double high() const { return high_; }

private:
    double f_ = 0.1, q_ = 1.2;
    double low_ = 0.0, band_ = 0.0, high_ = 0.0;
};

// Removes the step of a hard edge at phase t (phase increment dt), so saws and squares do not alias.
double edgeCorrection(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// One sample of the wave at a phase from 0 up to 1: 0 is a saw, 1 a square, 2 a pulse that is high
// for a quarter of the period, and any other number a triangle.
double waveSample(int wave, double phase, double dt) {
    switch (wave) {
    case 0:
        return 2.0 * phase - 1.0 - edgeCorrection(phase, dt);
    case 1: {
        double v = phase < 0.5 ? 1.0 : -1.0;
        // The second edge is at half the period. Shifting the phase by 0.5 brings that edge to 0,
        // where the correction expects it.
        return v + edgeCorrection(phase, dt) - edgeCorrection(std::fmod(phase + 0.5, 1.0), dt);
    }
    case 2: {
        double v = phase < 0.25 ? 1.0 : -1.0;
        // A quarter at 1 and three quarters at -1 average -0.5, so 0.5 is added to keep the wave
        // centred on zero. The falling edge at 0.25 is moved to phase 0 by adding 0.75.
        return v + 0.5 + edgeCorrection(phase, dt) - edgeCorrection(std::fmod(phase + 0.75, 1.0), dt);
    }
    default:
        // Runs in straight lines from 1 at phase 0 down to -1 at 0.5 and back. It has no jump, so
        // it needs no correction.
        return 4.0 * std::fabs(phase - 0.5) - 1.0;
    }
}

using Kind = Instrument::Kind;
using Recipe = Instrument::Recipe;

// Entry k of partials is the strength of harmonic k + 1. partialDecay is a rate per second that
// renderTone() multiplies by k, so higher harmonics die away sooner and the first one is left to
// the envelope.
Recipe additive(std::vector<double> partials, double attack, double decay, double sustain,
                double release, double partialDecay = 0.0) {
    Recipe r;
    r.kind = Kind::Additive;
    r.partials = std::move(partials);
    r.attack = attack;
    r.decay = decay;
    r.sustain = sustain;
    r.release = release;
    r.partialDecay = partialDecay;
    return r;
}

// renderTone() bends the phase of one sine with another that runs at ratio times its frequency.
// index is the depth of the bend at the start, and indexDecay the seconds in which it falls to
// about 37%.
Recipe fm(double ratio, double index, double indexDecay, double attack, double decay,
          double sustain, double release) {
    Recipe r;
    r.kind = Kind::Fm;
    r.ratio = ratio;
    r.index = index;
    r.indexDecay = indexDecay;
    r.attack = attack;
    r.decay = decay;
    r.sustain = sustain;
    r.release = release;
    return r;
}

// The cutoffs are multiples of the note's frequency, not hertz, so the tone colour follows the
// pitch. The filter starts at cutoffPeak and settles towards cutoff with the time constant
// cutoffTime.
Recipe subtractive(int wave, int unison, double detune, double cutoff, double cutoffPeak,
                   double cutoffTime, double attack, double decay, double sustain, double release) {
    Recipe r;
    r.kind = Kind::Subtractive;
    r.wave = wave;
    r.unison = unison;
    r.detuneCents = detune;
    r.cutoff = cutoff;
    r.cutoffPeak = cutoffPeak;
    r.cutoffTime = cutoffTime;
    r.attack = attack;
    r.decay = decay;
    r.sustain = sustain;
    r.release = release;
    return r;
}

Recipe pluck(double damping, double release) {
    Recipe r;
    r.kind = Kind::Pluck;
    r.damping = damping;
    r.attack = 0.0;
    r.sustain = 1.0;
    r.release = release;
    return r;
}

Recipe drum(Kind kind, double decay, double level) {
    Recipe r;
    r.kind = kind;
    r.decay = decay;
    r.level = level;
    // renderDrum() takes release as the length of the whole hit. Six time constants leave e^-6,
    // about 0.25%, of the body, so cutting it off there leaves hardly a step; a decay of 0.22
    // gives 1.32 seconds.
    r.release = decay * 6.0;
    return r;
}

// These helpers take a recipe by value and return the changed copy, so they can be nested around a
// builder. depth is a fraction of the frequency: 0.004 swings the pitch by about 7 cents each way.
Recipe withVibrato(Recipe r, double hz, double depth, double delay) {
    r.vibratoHz = hz;
    r.vibratoDepth = depth;
    r.vibratoDelay = delay;
    return r;
}

Recipe withBreath(Recipe r, double breath) {
    r.breath = breath;
    return r;
}

// The depth is the share of the volume lost at the lowest point: with 0.06 the gain moves between
// 0.94 and 1.
Recipe withTremolo(Recipe r, double tremolo) {
    r.tremolo = tremolo;
    return r;
}

Recipe withLevel(Recipe r, double level) {
    r.level = level;
    return r;
}

const std::map<std::string, Instrument>& table() {
    // Built on the first call and kept until the program ends. As the map does not change
    // afterwards, the pointers that find() gives out remain valid.
    static const std::map<std::string, Instrument> instruments = [] {
        std::map<std::string, Instrument> m;
        auto add = [&m](const std::string& name, Recipe recipe) {
            // emplace() leaves an existing entry as it is, so if a name were added twice the first
            // recipe would stand.
            m.emplace(name, Instrument(name, std::move(recipe)));
        };
        add("sine", additive({1.0}, 0.01, 0.3, 0.8, 0.08));
        add("flute", withBreath(withVibrato(additive({1.0, 0.42, 0.2, 0.11, 0.06, 0.035, 0.02}, 0.05, 0.3, 0.85,
                                                     0.12, 0.4),
                                            5.0, 0.004, 0.18), 0.05));
        // The fife: a small, shrill flute for marches, bright and nearly without vibrato.
        add("fife", withBreath(withVibrato(additive({1.0, 0.6, 0.38, 0.22, 0.14, 0.08, 0.05, 0.03}, 0.015, 0.2,
                                                    0.8, 0.06, 0.6),
                                           6.0, 0.002, 0.25), 0.06));
        add("whistle", withVibrato(additive({1.0, 0.05}, 0.03, 0.2, 0.9, 0.08), 6.0, 0.006, 0.1));
        add("piano", additive({1.0, 0.55, 0.3, 0.18, 0.1, 0.06}, 0.003, 0.9, 0.0, 0.25, 1.6));
        add("epiano", fm(1.0, 1.8, 0.35, 0.004, 1.4, 0.0, 0.3));
        add("harpsichord", pluck(0.15, 0.12));
        add("harp", pluck(0.35, 0.9));
        add("guitar", pluck(0.55, 0.3));
        add("bell", fm(3.5, 2.5, 0.6, 0.002, 1.0, 0.0, 0.9));
        add("celesta", additive({1.0, 0.0, 0.0, 0.35}, 0.002, 0.5, 0.0, 0.7, 3.0));
        add("glock", fm(4.0, 1.2, 0.15, 0.001, 0.5, 0.0, 0.8));
        add("marimba", additive({1.0, 0.0, 0.0, 0.3}, 0.002, 0.28, 0.0, 0.35, 8.0));
        add("musicbox", fm(5.0, 0.9, 0.08, 0.001, 0.7, 0.0, 0.9));
        add("strings", withVibrato(subtractive(0, 4, 9.0, 6.0, 8.0, 0.15, 0.18, 1.0, 0.9, 0.45),
                                   5.5, 0.003, 0.25));
        add("pad", subtractive(0, 2, 9.0, 1.6, 2.2, 0.8, 0.6, 2.0, 0.85, 0.9));
        add("pizz", subtractive(0, 1, 0.0, 2.0, 6.0, 0.03, 0.002, 0.18, 0.0, 0.12));
        add("organ", withTremolo(additive({1.0, 0.7, 0.4, 0.35, 0.0, 0.2, 0.0, 0.15}, 0.025, 0.3,
                                          1.0, 0.12), 0.06));
        add("reed", withVibrato(subtractive(1, 1, 0.0, 2.5, 3.5, 0.1, 0.03, 0.5, 0.85, 0.08),
                                5.0, 0.003, 0.3));
        add("accordion", withTremolo(subtractive(2, 2, 12.0, 3.5, 4.0, 0.1, 0.03, 0.5, 0.9, 0.07), 0.05));
        add("brass", withVibrato(subtractive(0, 2, 4.0, 2.5, 7.0, 0.09, 0.04, 0.4, 0.8, 0.1),
                                 5.0, 0.003, 0.3));
        add("bass", additive({1.0, 0.45, 0.15}, 0.005, 0.5, 0.45, 0.08, 0.8));
        add("synthbass", subtractive(0, 1, 0.0, 1.5, 5.0, 0.06, 0.004, 0.3, 0.4, 0.06));
        add("chip", subtractive(2, 1, 0.0, 12.0, 12.0, 0.1, 0.002, 0.2, 0.7, 0.04));
        add("square", subtractive(1, 1, 0.0, 8.0, 8.0, 0.1, 0.002, 0.2, 0.7, 0.04));
        add("choir", withBreath(withVibrato(subtractive(3, 3, 10.0, 3.0, 3.0, 0.1, 0.3, 1.0, 0.9, 0.5),
                                            4.5, 0.004, 0.3), 0.03));
        add("kick", drum(Kind::Kick, 0.22, 1.0));
        add("snare", drum(Kind::Snare, 0.12, 0.8));
        add("hat", drum(Kind::Hat, 0.035, 0.45));
        add("shaker", drum(Kind::Hat, 0.07, 0.3));
        add("tom", drum(Kind::Tom, 0.2, 0.9));
        add("timpani", drum(Kind::Tom, 0.9, 1.0));
        add("wood", withLevel(additive({1.0, 0.0, 0.4}, 0.0005, 0.035, 0.0, 0.03, 20.0), 1.0));
        // Filled in by hand because none of the builders makes this kind; the fields not set here
        // keep the defaults of Recipe.
        Recipe noise;
        noise.kind = Kind::Noise;
        noise.attack = 0.03;
        noise.decay = 0.4;
        noise.sustain = 0.8;
        noise.release = 0.1;
        add("noise", noise);
        return m;
    }();
    return instruments;
}

}  // namespace

// release_ is read from the member recipe_, not from the parameter that has been moved from.
// Members are initialised in the order of their declaration, so recipe_ has to stay declared
// before release_.
Instrument::Instrument(std::string name, Recipe recipe)
    : name_(std::move(name)), recipe_(std::move(recipe)), release_(recipe_.release) {}

// Returns null for an unknown name, so the caller has to check. The instrument belongs to the
// table and must not be deleted.
const Instrument* Instrument::find(const std::string& name) {
    const auto& instruments = table();
    auto it = instruments.find(name);
    return it == instruments.end() ? nullptr : &it->second;
}

// The names come out in alphabetical order, because the table is a std::map.
std::vector<std::string> Instrument::names() {
    std::vector<std::string> out;
    for (const auto& entry : table()) out.push_back(entry.first);
    return out;
}

// decayed is the caller's running exponential, 1 at the end of the attack and falling towards 0,
// which saves an exp() here. With sustain 0.8 and decayed at 0.5 the level is 0.9; halfway through
// the release it is multiplied by 0.5 squared, which gives 0.225. An attack of 0 skips the first
// branch, so nothing is divided by it.
double Instrument::envelope(double t, double hold, double decayed) const {
    const Recipe& r = recipe_;
    double level = t < r.attack ? t / r.attack : r.sustain + (1.0 - r.sustain) * decayed;
    if (t > hold) {
        double left = 1.0 - (t - hold) / r.release;
        level *= left > 0.0 ? left * left : 0.0;
    }
    return level;
}

// Adds the note to what mix already holds and does not resize it, so notes can overlap; samples
// outside the buffer are dropped. The kind of recipe decides which of the three methods does the
// work.
void Instrument::render(const PlayedNote& note, float gain, int sampleRate, std::vector<float>& mix) const {
    switch (recipe_.kind) {
    case Kind::Pluck:
        renderPluck(note, gain, sampleRate, mix);
        break;
    case Kind::Kick:
    case Kind::Snare:
    case Kind::Hat:
    case Kind::Tom:
        renderDrum(note, gain, sampleRate, mix);
        break;
    default:
        renderTone(note, gain, sampleRate, mix);
        break;
    }
}

void Instrument::renderTone(const PlayedNote& note, float gain, int sampleRate, std::vector<float>& mix) const {
    const Recipe& r = recipe_;
    // A note lasts at least 5 ms before its release. This also keeps the division by hold in the
    // glide away from zero.
    const double hold = std::max(note.holdSeconds, 0.005);
    const long first = std::lround(note.startSeconds * sampleRate);
    const long count = std::lround((hold + r.release) * sampleRate);
    const double nyquist = 0.5 * sampleRate;
    const double amp = gain * note.velocity * r.level;
    const double step = 1.0 / sampleRate;
    Noise noise(note.seed);
    Filter filter, breathFilter;
    // A narrow band around the second harmonic: breath, not hiss across the whole spectrum.
    breathFilter.setCutoff(note.fromHz * 2.0, sampleRate, 0.5);
    std::vector<double> phases(static_cast<size_t>(std::max(r.unison, 1)), 0.0);
    // The voices start at different points of their cycle (0, 0.37, 0.74, 0.11), so they don't
    // begin as one loud, aligned wave.
    for (size_t u = 1; u < phases.size(); ++u) phases[u] = std::fmod(0.37 * static_cast<double>(u), 1.0);
    double phase = 0.0;
    double partialSum = 0.0;
    // Dividing by this sum keeps an additive tone at about the same peak however many harmonics it
    // has. Other kinds may have no partials, hence the fallback to 1.
    for (double p : r.partials) partialSum += p;
    if (partialSum <= 0.0) partialSum = 1.0;
    const double glideRatio = note.toHz / note.fromHz;
    std::vector<double> detune(phases.size(), 1.0);
    for (size_t u = 0; u < detune.size() && detune.size() > 1; ++u) {
        // Spreads the voices evenly from -1 to 1. Four voices with 9 cents get -9, -3, 3 and 9
        // cents; a single voice skips the loop, which would otherwise divide by zero.
        double spread = (static_cast<double>(u) / static_cast<double>(detune.size() - 1) - 0.5) * 2.0;
        detune[u] = std::pow(2.0, spread * r.detuneCents / 1200.0);
    }
    // Exponential decays advance by a constant factor per sample rather than by exp() each time.
    std::vector<double> fades(r.partials.size(), 1.0), fadeSteps(r.partials.size(), 1.0);
    // For k = 0 the factor is 1, so the first harmonic does not fade here. With partialDecay 1.6
    // the sixth harmonic (k = 5) fades as exp(-8t) and is down to 14% after a quarter of a second.
    for (size_t k = 0; k < fades.size(); ++k) fadeSteps[k] = std::exp(-step * r.partialDecay * static_cast<double>(k));
    double decayed = 1.0;
    const double decayStep = std::exp(-step / r.decay);
    double index = r.index;
    const double indexStep = std::exp(-step / r.indexDecay);
    double cutoffExcess = 1.0;
    const double cutoffStep = std::exp(-step / r.cutoffTime);

    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * step;
        // The glide moves by equal ratios in equal times, which the ear hears as steady, and
        // arrives when the hold ends. From 220 to 440 Hz it passes 311 Hz halfway.
        double freq = glideRatio == 1.0 ? note.fromHz : note.fromHz * std::pow(glideRatio, std::min(t / hold, 1.0));
        if (r.vibratoDepth > 0.0 && t > r.vibratoDelay) {
            // The vibrato grows to its full depth over a quarter of a second after its delay, so
            // the pitch does not start to shake abruptly.
            double ramp = std::min((t - r.vibratoDelay) / 0.25, 1.0);
            freq *= 1.0 + r.vibratoDepth * ramp * std::sin(kTwoPi * r.vibratoHz * t);
        }
        const double dt = freq / sampleRate;
        double value = 0.0;
        switch (r.kind) {
        case Kind::Additive: {
            // sin(k x) for every harmonic from one sine and cosine, by the angle-sum recurrence.
            const double s1 = std::sin(kTwoPi * phase), twoCos = 2.0 * std::cos(kTwoPi * phase);
            double previous = 0.0, current = s1;
            for (size_t k = 0; k < r.partials.size(); ++k) {
                // Harmonics close to half the sample rate would fold back as false tones. At 44100
                // Hz the limit is 19845 Hz, so a note of 5000 Hz keeps three harmonics and drops
                // the fourth.
                if (freq * static_cast<double>(k + 1) > 0.9 * nyquist) break;
                value += r.partials[k] * fades[k] * current;
                fades[k] *= fadeSteps[k];
                double next = twoCos * current - previous;
                previous = current;
                current = next;
            }
            value /= partialSum;
            break;
        }
        case Kind::Fm:
            value = std::sin(kTwoPi * phase + index * std::sin(kTwoPi * r.ratio * phase));
            // As the index shrinks, the side tones fade and the sound moves from bright towards a
            // plain sine.
            index *= indexStep;
            break;
        case Kind::Subtractive: {
            double sum = 0.0;
            const size_t n = phases.size();
            for (size_t u = 0; u < n; ++u) {
                double udt = dt * detune[u];
                sum += waveSample(r.wave, phases[u], udt);
                phases[u] += udt;
                // Wrapping keeps each voice's phase within the range that waveSample() and
                // edgeCorrection() expect.
                phases[u] -= std::floor(phases[u]);
            }
            if (i % 16 == 0) {  // the cutoff moves slowly; computing it every sample is wasted work
                double cutoff = r.cutoff + (r.cutoffPeak - r.cutoff) * cutoffExcess;
                // Softer notes are also duller: velocity 1 uses the full cutoff, velocity 0.5 only
                // 0.8 of it. A brass note at 440 Hz with velocity 1 opens at 7 * 440 = 3080 Hz and
                // sinks towards 1100 Hz.
                filter.setCutoff(freq * cutoff * (0.6 + 0.4 * note.velocity), sampleRate, 1.1);
            }
            cutoffExcess *= cutoffStep;
            filter.process(sum / static_cast<double>(n));
            value = filter.low();
            break;
        }
        case Kind::Noise:
            // The note's frequency sets the filter, so even noise follows the written pitch and
            // its glides.
            if (i % 16 == 0) filter.setCutoff(freq, sampleRate, 0.8);
            filter.process(noise.next());
            value = 0.7 * filter.low() + 0.9 * filter.band();
            break;
        default:
            break;
        }
        if (r.breath > 0.0) {
            breathFilter.process(noise.next());
            value += r.breath * breathFilter.band();
        }
        if (r.tremolo > 0.0) value *= 1.0 - r.tremolo * (0.5 + 0.5 * std::sin(kTwoPi * 5.5 * t));
        phase += dt;
        phase -= std::floor(phase);
        const double level = envelope(t, hold, decayed);
        // The decay waits for the end of the attack, so that the level reaches 1 before it starts
        // to fall.
        if (t >= r.attack) decayed *= decayStep;
        long at = first + i;
        // A note may begin before the buffer does. Its early samples are computed and thrown away,
        // so that phases, filters and decays are right when it enters; past the end nothing more
        // can be heard, so the loop stops.
        if (at < 0) continue;
        if (at >= static_cast<long>(mix.size())) break;
        mix[static_cast<size_t>(at)] += static_cast<float>(amp * level * value);
    }
}

void Instrument::renderPluck(const PlayedNote& note, float gain, int sampleRate, std::vector<float>& mix) const {
    const Recipe& r = recipe_;
    const double hold = std::max(note.holdSeconds, 0.005);
    const long first = std::lround(note.startSeconds * sampleRate);
    const long count = std::lround((hold + r.release) * sampleRate);
    const double freq = std::clamp(note.fromHz, 30.0, 0.25 * sampleRate);
    // The loop's smoothing filter (weight g on the older sample) delays by g samples and would
    // kill high notes within a few periods, so it softens as the pitch rises; a one-pole
    // all-pass supplies the fraction of a sample left over, so high notes stay in tune.
    const double g = std::clamp(0.5 * 300.0 / freq, 0.06, 0.5);
    const double period = sampleRate / freq - g;
    // The all-pass behaves only for fractions from about 0.1 to 1.1 samples.
    const size_t length = std::max<size_t>(2, static_cast<size_t>(std::floor(period - 0.1)));
    const double fraction = period - static_cast<double>(length);
    const double allpass = (1.0 - fraction) / (1.0 + fraction);
    const double ringSeconds = (0.4 + 3.0 * (1.0 - r.damping)) * std::sqrt(220.0 / freq);
    // The loss per round is chosen so that after ringSeconds * freq rounds 0.001 is left, a fall
    // of 60 dB. With damping 0.35 a string at 220 Hz rings for 2.35 seconds, and at 880 Hz for
    // half of that.
    const double loss = std::pow(0.001, 1.0 / (ringSeconds * freq));
    // The excitation's smoothing is set for 22.05 kHz and kept at the same cutoff in hertz at
    // any rate, so a higher rate does not turn the pluck into a burst of hiss.
    const double brightness22k = 0.25 + 0.7 * (1.0 - r.damping) * (0.5 + 0.5 * note.velocity);
    // At 44100 Hz the smoothing runs twice as often, so each step must do less: a weight of 0.75
    // becomes 1 - sqrt(0.25) = 0.5.
    const double brightness = 1.0 - std::pow(1.0 - brightness22k, 22050.0 / sampleRate);
    // The output is smoothed the same way: a plucked string has little above a few kilohertz.
    const double outputSmoothing = 1.0 - std::exp(-6.283185307179586 * std::min(6000.0, 0.3 * sampleRate) / sampleRate);
    double smoothedOut = 0.0;

    // The line holds one round of the string. It starts as smoothed noise, and the loop below
    // makes it a tone by playing it again and again with small losses.
    std::vector<double> line(length);
    Noise noise(note.seed);
    double smooth = 0.0, mean = 0.0;
    for (double& v : line) {
        smooth += brightness * (noise.next() - smooth);
        v = smooth;
        mean += smooth;
    }
    mean /= static_cast<double>(length);
    // A constant offset would pass the averaging and the all-pass unchanged and fade only with the
    // slow loss, so it is taken out before the string starts.
    for (double& v : line) v -= mean;

    const double amp = gain * note.velocity * r.level * 1.6;
    size_t index = 0;
    double previous = 0.0, apIn = 0.0, apOut = 0.0;
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (at >= static_cast<long>(mix.size())) break;
        double x = line[index];
        double averaged = loss * ((1.0 - g) * x + g * previous);
        previous = x;
        // First-order all-pass: it changes the delay but not the loudness of any frequency. apIn
        // and apOut are its input and output of the previous sample.
        double shifted = allpass * averaged + apIn - allpass * apOut;
        apIn = averaged;
        apOut = shifted;
        // The new value replaces the one just read and comes round again after length samples.
        // This happens before the test for at < 0, so a string that starts ahead of the buffer has
        // rung the right time when it becomes audible.
        line[index] = shifted;
        index = (index + 1) % length;
        if (at < 0) continue;
        const double t = static_cast<double>(i) / sampleRate;
        double release = 1.0;
        if (t > hold) {
            double left = 1.0 - (t - hold) / r.release;
            release = left > 0.0 ? left * left : 0.0;
        }
        // A rise of a few milliseconds: the pluck stays crisp without the click of a step.
        const double onset = std::min(t / 0.003, 1.0);
        smoothedOut += outputSmoothing * (x - smoothedOut);
        mix[static_cast<size_t>(at)] += static_cast<float>(amp * release * onset * smoothedOut);
    }
}

// A drum ignores the note's hold: it rings for the length in its recipe, however short the written
// note is.
void Instrument::renderDrum(const PlayedNote& note, float gain, int sampleRate, std::vector<float>& mix) const {
    const Recipe& r = recipe_;
    const long first = std::lround(note.startSeconds * sampleRate);
    const long count = std::lround(r.release * sampleRate);
    // Twice the frequency of middle C gives 2, which moves the kick, the snare and the filter
    // cutoffs up an octave. The tom uses the note's frequency directly.
    const double tune = note.fromHz / 261.6255653;  // the plain hit "x" is middle C
    const double amp = gain * note.velocity * r.level;
    const double step = 1.0 / sampleRate;
    Noise noise(note.seed);
    Filter filter;
    if (r.kind == Kind::Snare) filter.setCutoff(1800.0 * tune, sampleRate, 1.0);
    if (r.kind == Kind::Hat) filter.setCutoff(6500.0 * tune, sampleRate, 1.0);
    // Each decay advances by its own constant factor per sample.
    double body = 1.0, sweep = 1.0, click = 1.0;
    const double bodyStep = std::exp(-step / r.decay);
    const double sweepStep = std::exp(-step / (r.kind == Kind::Tom ? 0.04 : r.kind == Kind::Snare ? 0.05 : 0.035));
    const double clickStep = std::exp(-step / (r.kind == Kind::Tom ? 0.01 : 0.004));
    double phase = 0.0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * step;
        double value = 0.0;
        switch (r.kind) {
        case Kind::Kick:
            value = std::sin(kTwoPi * phase) * body + 0.3 * noise.next() * click;
            // The pitch drops from 160 Hz to 50 Hz at middle C. Adding the current frequency to a
            // running phase keeps the wave continuous while it falls.
            phase += (50.0 * tune + 110.0 * tune * sweep) / sampleRate;
            break;
        case Kind::Snare:
            filter.process(noise.next());
            value = 0.9 * filter.band() * body + 0.5 * std::sin(kTwoPi * phase) * sweep;
            phase += 185.0 * tune / sampleRate;
            break;
        case Kind::Hat:
            filter.process(noise.next());
            // The rise over 2 ms lets the noise start from zero without a hard step.
            value = filter.high() * body * std::min(t / 0.002, 1.0);
            break;
        case Kind::Tom:
            value = std::sin(kTwoPi * phase) * body + 0.15 * noise.next() * click;
            // Starts 45% above the note and sinks to it: at middle C from about 379 Hz to 262 Hz.
            phase += note.fromHz * (1.0 + 0.45 * sweep) / sampleRate;
            break;
        default:
            break;
        }
        body *= bodyStep;
        sweep *= sweepStep;
        click *= clickStep;
        phase -= std::floor(phase);
        long at = first + i;
        if (at < 0) continue;
        if (at >= static_cast<long>(mix.size())) break;
        mix[static_cast<size_t>(at)] += static_cast<float>(amp * value);
    }
}

}  // namespace sounds
