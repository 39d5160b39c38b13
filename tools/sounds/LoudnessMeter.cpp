// Loudness measurement; see LoudnessMeter.h. The K-weighting is the usual two biquads (a high
// shelf near 1.7 kHz and a high-pass near 38 Hz) derived for the sound's own sample rate; blocks
// of 400 ms step by 100 ms. Depends only on the C++ standard library.
#include "LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace sounds {
namespace {

constexpr double kPi = 3.141592653589793;

struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

Biquad shelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return Biquad{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                  2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad highPass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return Biquad{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double blockLoudness(double meanSquareSum) { return meanSquareSum > 0.0 ? -0.691 + 10.0 * std::log10(meanSquareSum) : -120.0; }

}  // namespace

double LoudnessMeter::toDb(double linear) { return linear > 1e-6 ? 20.0 * std::log10(linear) : -120.0; }

double LoudnessMeter::truePeak(const std::vector<float>& samples) {
    // Windowed-sinc interpolation at three points between every pair of samples.
    constexpr int kTaps = 16;  // each side
    constexpr int kPhases = 4;
    static const std::vector<double> kernel = [] {
        std::vector<double> k(static_cast<size_t>(kPhases * 2 * kTaps));
        for (int p = 1; p < kPhases; ++p) {
            for (int t = -kTaps + 1; t <= kTaps; ++t) {
                double x = t - static_cast<double>(p) / kPhases;  // distance from sample n+t to n+p/4
                double sinc = std::sin(kPi * x) / (kPi * x);
                double window = 0.5 + 0.5 * std::cos(kPi * x / (kTaps + 1));
                k[static_cast<size_t>(p * 2 * kTaps + (t + kTaps - 1))] = sinc * window;
            }
        }
        return k;
    }();
    // No point between samples can exceed the largest sample near it times the kernel's absolute
    // sum, so quiet stretches are skipped without interpolating.
    static const double kernelGain = [] {
        double most = 0.0;
        for (int p = 1; p < kPhases; ++p) {
            double sum = 0.0;
            for (int t = 0; t < 2 * kTaps; ++t) sum += std::fabs(kernel[static_cast<size_t>(p * 2 * kTaps + t)]);
            most = std::max(most, sum);
        }
        return most;
    }();
    double peak = 0.0;
    for (float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    const long n = static_cast<long>(samples.size());
    std::deque<long> window;  // indices of a falling run of magnitudes: the front is the largest
    long next = 0;
    for (long i = 0; i < n; ++i) {
        for (; next < n && next <= i + kTaps; ++next) {
            const float m = std::fabs(samples[static_cast<size_t>(next)]);
            while (!window.empty() && std::fabs(samples[static_cast<size_t>(window.back())]) <= m) window.pop_back();
            window.push_back(next);
        }
        while (window.front() < i - kTaps + 1) window.pop_front();
        if (std::fabs(samples[static_cast<size_t>(window.front())]) * kernelGain <= peak) continue;
        for (int p = 1; p < kPhases; ++p) {
            double sum = 0.0;
            const double* k = &kernel[static_cast<size_t>(p * 2 * kTaps)];
            for (int t = -kTaps + 1; t <= kTaps; ++t) {
                long at = i + t;
                if (at >= 0 && at < n) sum += k[t + kTaps - 1] * samples[static_cast<size_t>(at)];
            }
            peak = std::max(peak, std::fabs(sum));
        }
    }
    return peak;
}

Loudness LoudnessMeter::measure(const Channels& channels, int sampleRate, bool withTruePeak) {
    Loudness result;
    if (channels.empty() || channels[0].empty() || sampleRate <= 0) return result;
    const size_t frames = channels[0].size();
    result.seconds = static_cast<double>(frames) / sampleRate;
    const size_t hop = static_cast<size_t>(sampleRate / 10);
    const size_t block = 4 * hop;
    // Squared K-weighted samples summed per 100 ms step; a short sound is followed by silence.
    const size_t steps = std::max<size_t>((frames + hop - 1) / hop, 4);
    std::vector<double> energy(steps, 0.0);
    double samplePeak = 0.0, truePeak = 0.0, tail = 0.0;
    const size_t tailFrom = frames - std::min(frames, static_cast<size_t>(sampleRate / 20));
    for (const std::vector<float>& channel : channels) {
        Biquad a = shelf(sampleRate), b = highPass(sampleRate);
        for (size_t i = 0; i < frames; ++i) {
            double y = b.run(a.run(channel[i]));
            energy[i / hop] += y * y;
            double magnitude = std::fabs(channel[i]);
            samplePeak = std::max(samplePeak, magnitude);
            if (i >= tailFrom) tail = std::max(tail, magnitude);
        }
        if (withTruePeak) truePeak = std::max(truePeak, LoudnessMeter::truePeak(channel));
    }
    std::vector<double> blocks;  // mean square of every 400 ms window
    for (size_t s = 0; s + 4 <= steps; ++s) {
        blocks.push_back((energy[s] + energy[s + 1] + energy[s + 2] + energy[s + 3]) / static_cast<double>(block));
    }
    double loudest = 0.0, sum = 0.0;
    int count = 0;
    for (double m : blocks) {
        loudest = std::max(loudest, m);
        if (blockLoudness(m) > -70.0) {
            sum += m;
            ++count;
        }
    }
    if (count > 0) {
        const double relativeGate = blockLoudness(sum / count) - 10.0;
        double gated = 0.0;
        int kept = 0;
        for (double m : blocks) {
            if (blockLoudness(m) > -70.0 && blockLoudness(m) > relativeGate) {
                gated += m;
                ++kept;
            }
        }
        if (kept > 0) result.integrated = blockLoudness(gated / kept);
    }
    result.loudest400ms = blockLoudness(loudest);
    result.truePeak = toDb(truePeak);
    result.samplePeak = toDb(samplePeak);
    result.tail = toDb(tail);
    return result;
}

}  // namespace sounds
