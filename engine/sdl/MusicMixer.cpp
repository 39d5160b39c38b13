// MusicMixer: each stream decodes with libvorbisfile from its bytes in memory (no file reads on
// the audio thread), turns mono into stereo, follows a rate other than the output's by linear
// interpolation, and carries its own gain ramp. Depends on libvorbisfile.
#include "MusicMixer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <vorbis/vorbisfile.h>

namespace eng {

struct MusicMixer::Stream {
    std::shared_ptr<const std::string> bytes;
    size_t at = 0;
    OggVorbis_File file{};
    bool open = false;
    bool loop = false;
    bool ended = false;
    int channels = 1;
    double step = 1.0;          // source frames per output frame
    double phase = 0.0;         // between frames a and b
    float a[2] = {0, 0}, b[2] = {0, 0};
    std::vector<float> block;   // decoded frames not yet used, interleaved stereo
    size_t blockAt = 0;
    long long total = 0;        // source frames in the file
    long long played = 0;       // source frames taken since the last loop start
    double gain = 1.0, target = 1.0, gainStep = 0.0;  // per output frame

    static size_t read(void* out, size_t size, size_t count, void* self) {
        Stream* s = static_cast<Stream*>(self);
        size_t n = std::min(size * count, s->bytes->size() - s->at);
        std::memcpy(out, s->bytes->data() + s->at, n);
        s->at += n;
        return size ? n / size : 0;
    }
    static int seek(void* self, ogg_int64_t offset, int whence) {
        Stream* s = static_cast<Stream*>(self);
        long long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<long long>(s->at)
                                                                      : static_cast<long long>(s->bytes->size());
        long long to = base + offset;
        if (to < 0 || to > static_cast<long long>(s->bytes->size())) return -1;
        s->at = static_cast<size_t>(to);
        return 0;
    }
    static long tell(void* self) { return static_cast<long>(static_cast<Stream*>(self)->at); }

    ~Stream() {
        if (open) ov_clear(&file);
    }

    bool openBytes(int outputRate) {
        ov_callbacks callbacks{read, seek, nullptr, tell};
        if (ov_open_callbacks(this, &file, nullptr, 0, callbacks) != 0) return false;
        open = true;
        vorbis_info* info = ov_info(&file, -1);
        channels = std::clamp(info->channels, 1, 2);
        step = static_cast<double>(info->rate) / outputRate;
        total = ov_pcm_total(&file, -1);
        return info->channels >= 1;
    }

    // The next source frame; false at the end of a track that plays once.
    bool nextFrame(float* frame) {
        while (blockAt >= block.size()) {
            float** pcm = nullptr;
            int section = 0;
            long n = ov_read_float(&file, &pcm, 1024, &section);
            if (n == 0 && loop && played > 0) {
                ov_pcm_seek(&file, 0);
                played = 0;
                continue;
            }
            if (n <= 0) return false;
            block.resize(static_cast<size_t>(n) * 2);
            blockAt = 0;
            for (long i = 0; i < n; ++i) {
                block[static_cast<size_t>(2 * i)] = pcm[0][i];
                block[static_cast<size_t>(2 * i + 1)] = pcm[channels - 1][i];
            }
        }
        frame[0] = block[blockAt];
        frame[1] = block[blockAt + 1];
        blockAt += 2;
        ++played;
        return true;
    }

    void fadeTo(double level, double seconds, int outputRate) {
        target = level;
        const double frames = std::max(1.0, seconds * outputRate);
        gainStep = (target - gain) / frames;
    }

    // Adds frames into out with this stream's gain times master; false once it has nothing left.
    bool mixInto(float* out, int frames, float master, int outputRate) {
        const double endFade = kEndFadeSeconds * outputRate * step;
        if (!started) {
            // Output runs between the frames a and b: the first two frames of the file.
            if (!nextFrame(a)) {
                ended = true;
                return false;
            }
            if (!nextFrame(b)) std::copy(a, a + 2, b);
            started = true;
        }
        for (int i = 0; i < frames; ++i) {
            while (phase >= 1.0) {
                a[0] = b[0];
                a[1] = b[1];
                if (!nextFrame(b)) {
                    ended = true;
                    return false;
                }
                phase -= 1.0;
            }
            double level = gain * master;
            if (!loop && total > 0) {
                const double left = static_cast<double>(total - played);
                if (left < endFade) level *= std::max(0.0, left / endFade);
            }
            const float p = static_cast<float>(phase);
            out[2 * i] += static_cast<float>(level * (a[0] + (b[0] - a[0]) * p));
            out[2 * i + 1] += static_cast<float>(level * (a[1] + (b[1] - a[1]) * p));
            phase += step;
            if (gainStep != 0.0) {
                gain += gainStep;
                if ((gainStep > 0.0 && gain >= target) || (gainStep < 0.0 && gain <= target)) {
                    gain = target;
                    gainStep = 0.0;
                }
            }
        }
        return !(target == 0.0 && gain <= 0.0);
    }
    bool started = false;
};

MusicMixer::MusicMixer(int outputRate) : outputRate_(outputRate) {}

MusicMixer::~MusicMixer() = default;

void MusicMixer::retire(std::unique_ptr<Stream> stream, double seconds) {
    if (!stream) return;
    stream->fadeTo(0.0, seconds, outputRate_);
    fading_.push_back(std::move(stream));
}

bool MusicMixer::start(std::shared_ptr<const std::string> bytes, bool loop) {
    auto stream = std::make_unique<Stream>();
    stream->bytes = std::move(bytes);
    stream->loop = loop;
    const bool ok = stream->bytes && stream->openBytes(outputRate_);
    std::vector<std::unique_ptr<Stream>> done;
    std::lock_guard<std::mutex> lock(mutex_);
    done.swap(finished_);
    // A paused track is not heard, so it goes at once rather than sounding again to fade.
    const bool crossing = current_ && !current_->ended && !paused_;
    retire(std::move(current_), crossing ? kCrossFadeSeconds : 0.0);
    paused_ = false;
    if (!ok) return false;
    if (crossing) {
        stream->gain = 0.0;
        stream->fadeTo(1.0, kCrossFadeSeconds, outputRate_);
    }
    current_ = std::move(stream);
    return true;
}

void MusicMixer::stop() {
    std::vector<std::unique_ptr<Stream>> done;
    std::lock_guard<std::mutex> lock(mutex_);
    done.swap(finished_);
    retire(std::move(current_), 0.03);
}

void MusicMixer::setPaused(bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    paused_ = paused;
}

void MusicMixer::setGain(float gain) {
    std::lock_guard<std::mutex> lock(mutex_);
    gain_ = gain;
}

bool MusicMixer::playing() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return current_ && !current_->ended && !paused_;
}

void MusicMixer::mix(float* out, int frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (paused_) return;
    if (current_ && !current_->ended) current_->mixInto(out, frames, gain_, outputRate_);
    for (auto it = fading_.begin(); it != fading_.end();) {
        if ((*it)->ended || !(*it)->mixInto(out, frames, gain_, outputRate_)) {
            finished_.push_back(std::move(*it));
            it = fading_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
