// Mastering; see Mastering.h. Loudness is corrected twice around the limiter, since limiting
// loud peaks lowers the loudness a little. Depends on LoudnessMeter.h, OggWriter.h, OggReader.h.
#include "Mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "OggReader.h"
#include "OggWriter.h"

namespace sounds {
namespace {

// Turns a raw sound into encoded bytes at a target loudness with a bounded true peak. Sounds that
// don't loop first have their tail trimmed and faded, since loudness is measured over what
// remains. Each attempt then scales and limits a fresh copy, encodes it, decodes the result and
// measures that, lowering the limiter ceiling until the decoded peak fits or four attempts are
// spent. The helpers work in place and expect at least one channel, with all channels equally
// long.
double fromDb(double db) { return std::pow(10.0, db / 20.0); }

double loudnessOf(const Channels& samples, int rate, bool music) {
    Loudness l = LoudnessMeter::measure(samples, rate, false);
    return music ? l.integrated : l.loudest400ms;
}

void scale(Channels& samples, double gain) {
    for (std::vector<float>& channel : samples) {
        for (float& s : channel) s = static_cast<float>(s * gain);
    }
}

}  // namespace

// The gain is computed once for all channels from the loudest of them, so the balance between
// channels doesn't shift while limiting.
void Mastering::limit(Channels& samples, int sampleRate, double ceiling, bool circular) {
    const long n = static_cast<long>(samples[0].size());
    if (n == 0) return;
    const long look = std::max(1L, std::lround(0.004 * sampleRate));
    // Share of the missing gain regained per sample, an 80 ms time constant: after a dip to 0.5
    // the gain is back near 0.82 after 80 ms.
    const double recover = 1.0 - std::exp(-1.0 / (0.08 * sampleRate));
    // Indices run from -pad to n + pad; outside 0..n the sound is its own other end or silence.
    const long pad = circular ? std::min(n, static_cast<long>(sampleRate)) : look;
    // The run before sample 0 settles the gain, so a loop starts with the recovery left by peaks
    // at its end.
    const long total = n + 2 * pad;
    auto at = [&](long j) -> long {
        // The second modulo keeps negative positions in range: with n = 100, j = -1 gives 99.
        if (circular) return ((j % n) + n) % n;
        return j >= 0 && j < n ? j : -1;
    };
    std::vector<double> wanted(static_cast<size_t>(total), 1.0);
    for (long k = 0; k < total; ++k) {
        long i = at(k - pad);
        if (i < 0) continue;
        double peak = 0.0;
        for (const std::vector<float>& channel : samples) peak = std::max(peak, static_cast<double>(std::fabs(channel[static_cast<size_t>(i)])));
        if (peak > ceiling) wanted[static_cast<size_t>(k)] = ceiling / peak;
    }
    // Lowest wanted gain over the next look samples (a sliding minimum), recovered slowly.
    std::vector<double> held(static_cast<size_t>(total), 1.0);
    std::deque<long> window;
    long next = 0;
    double recovered = 1.0;
    for (long k = 0; k < total; ++k) {
        // Gains in the window rise from front to back. A new gain removes those at least as high,
        // which can never be the minimum again.
        for (; next < total && next <= k + look; ++next) {
            while (!window.empty() && wanted[static_cast<size_t>(window.back())] >= wanted[static_cast<size_t>(next)]) window.pop_back();
            window.push_back(next);
        }
        while (window.front() < k) window.pop_front();
        double lowest = wanted[static_cast<size_t>(window.front())];
        recovered = std::min(lowest, recovered + (1.0 - recovered) * recover);
        held[static_cast<size_t>(k)] = recovered;
    }
    // Averaged over the look samples before: the gain slides down ahead of each peak, and each
    // term is already low enough for the sample it lands on.
    double sum = 0.0;
    for (long k = 0; k < total; ++k) {
        sum += held[static_cast<size_t>(k)];
        // The sum spans look + 1 terms. A peak wanting 0.5 holds all of them at 0.5 or lower, so
        // their average is too.
        if (k > look) sum -= held[static_cast<size_t>(k - look - 1)];
        long i = k - pad;
        if (i < 0 || i >= n) continue;
        const double gain = sum / static_cast<double>(std::min(k + 1, look + 1));
        for (std::vector<float>& channel : samples) channel[static_cast<size_t>(i)] = static_cast<float>(channel[static_cast<size_t>(i)] * gain);
    }
}

void Mastering::finishTail(Channels& samples, int sampleRate, bool music) {
    const size_t n = samples[0].size();
    float peak = 0.0f;
    for (const std::vector<float>& channel : samples) {
        for (float s : channel) peak = std::max(peak, std::fabs(s));
    }
    const float quiet = 3e-3f * peak;  // 50 dB under the peak
    size_t last = 0;
    for (size_t i = n; i > 0; --i) {
        bool audible = false;
        for (const std::vector<float>& channel : samples) audible = audible || std::fabs(channel[i - 1]) > quiet;
        if (audible) {
            last = i;
            break;
        }
    }
    // Keeps 20 ms past the last audible sample. In a silent sound last stays 0, leaving at most 20
    // ms.
    const size_t keep = std::min(n, last + static_cast<size_t>(0.02 * sampleRate));
    const double longest = music ? 1.0 : 0.3;
    // Capped at a third of the kept length, so short sounds aren't mostly fade.
    const size_t fade = std::min(static_cast<size_t>(longest * sampleRate), keep / 3);
    for (std::vector<float>& channel : samples) {
        channel.resize(keep);
        for (size_t i = 0; i < fade; ++i) {
            const double left = static_cast<double>(i) / static_cast<double>(fade);  // 0 at the very end
            channel[keep - 1 - i] = static_cast<float>(channel[keep - 1 - i] * left * left * left);
        }
    }
}

bool Mastering::master(Channels samples, const MasterSettings& settings, Mastered& out, std::string& error) {
    const int rate = settings.sampleRate;
    if (!settings.loop) finishTail(samples, rate, settings.music);
    double ceilingDb = kCeilingDbtp - 0.8;
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Restarting from the unlimited samples keeps limiting from piling up across attempts.
        Channels work = samples;
        for (int pass = 0; pass < 2; ++pass) {
            const double loudness = loudnessOf(work, rate, settings.music);
            // Silence measures -120, which would otherwise turn into an enormous gain.
            if (loudness <= -100.0) {
                error = "the sound is silent";
                return false;
            }
            scale(work, fromDb(settings.targetLufs - loudness));
            limit(work, rate, fromDb(ceilingDb), settings.loop);
        }
        if (!OggWriter::encode(work, rate, settings.quality, settings.serial, out.bytes, error)) return false;
        DecodedSound decoded = OggReader::readBytes(out.bytes);
        if (!decoded.ok) {
            error = "the encoded sound does not decode";
            return false;
        }
        // Encoding is lossy and can raise peaks, so the decoded sound is what gets checked.
        out.measured = LoudnessMeter::measure(decoded.channels, decoded.rate);
        if (out.measured.truePeak <= kCeilingDbtp) return true;
        // An overshoot of 0.5 dB lowers the next ceiling by 0.7 dB.
        ceilingDb -= out.measured.truePeak - kCeilingDbtp + 0.2;
    }
    error = "the true peak stays at " + std::to_string(out.measured.truePeak) + " dBTP after limiting";
    return false;
}

}  // namespace sounds
