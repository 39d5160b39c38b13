// The background music as the game hears it: Ogg Vorbis tracks streamed from memory, looping
// without a gap, a change of track cross-faded, a track played once faded out over its last
// second. Called from the main thread (start, stop, volume) and the audio thread (mix); a mutex
// keeps the two apart. Depends on libvorbisfile.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class MusicMixer {
public:
    static constexpr double kCrossFadeSeconds = 0.4;
    static constexpr double kEndFadeSeconds = 1.0;

    explicit MusicMixer(int outputRate);
    ~MusicMixer();
    MusicMixer(const MusicMixer&) = delete;
    MusicMixer& operator=(const MusicMixer&) = delete;

    // Starts a track from its whole file; whatever played fades out while it fades in. False
    // (nothing changes but the old track fading out) when the bytes are not Ogg Vorbis.
    bool start(std::shared_ptr<const std::string> bytes, bool loop);
    // The playing track fades out quickly (no click) and counts as stopped at once.
    void stop();
    void setPaused(bool paused);
    void setGain(float gain);
    // A track is sounding or about to: started, not paused, not at its end.
    bool playing() const;

    // Adds the music into interleaved stereo frames (the caller has filled out with silence).
    void mix(float* out, int frames);

private:
    struct Stream;
    void retire(std::unique_ptr<Stream> stream, double seconds);

    mutable std::mutex mutex_;
    int outputRate_;
    std::unique_ptr<Stream> current_;
    std::vector<std::unique_ptr<Stream>> fading_;   // outgoing tracks, fading to silence
    std::vector<std::unique_ptr<Stream>> finished_; // freed on the main thread
    float gain_ = 1.0f;
    bool paused_ = false;
};

}  // namespace eng
