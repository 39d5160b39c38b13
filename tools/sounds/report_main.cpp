// soundreport: measures every .ogg of a folder as the game decodes it and prints one row per file
// (length, integrated loudness, loudest 400 ms, true peak, level of the last 50 ms, the loudness
// lost on a small speaker that gives nothing under 300 Hz, size), or
// draws one file's spectrogram as a PNG. Usage: soundreport DIR | soundreport --spectrogram FILE.ogg OUT.png
// Depends on OggReader.h, LoudnessMeter.h and, for the spectrogram, cairo.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "LoudnessMeter.h"
#include "Sequencer.h"
#include "OggReader.h"

namespace fs = std::filesystem;

namespace {

// Transforms a in place, forward and without scaling. The size must be a power of two, since both
// the index reversal and the doubling passes rely on it; spectrogram() passes 1024.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Reorders the input so that each element sits at the bit-reversed index, which lets the
    // passes below work in place. j counts upwards with its carry running from the top bit down:
    // for n = 8 it takes 4, 2, 6, 1, 5, 3, 7.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        // Swapping only when i < j moves each pair once; without the test the second visit would
        // undo the first. For n = 8 the pairs are 1 with 4 and 3 with 6.
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins neighbouring transforms of len / 2 points into ones of len points, so the
    // 1024-point window takes ten passes.
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * 3.141592653589793 / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0, 0.0);
            for (size_t k = 0; k < len / 2; ++k) {
                // Both values are read before either slot is overwritten, because the sum and the
                // difference go back into the same two places.
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Time left to right, frequency bottom (0 Hz) to top (half the rate) on a linear scale, level as
// brightness from -100 dB (black) to 0 dB (white); the left channel on top, the right below.
int spectrogram(const std::string& in, const std::string& out) {
    sounds::DecodedSound sound = sounds::OggReader::readFile(in);
    if (!sound.ok) {
        std::fprintf(stderr, "soundreport: cannot decode %s\n", in.c_str());
        return 1;
    }
    const int width = 1000, band = 256;
    const size_t window = 1024;
    const int height = band * static_cast<int>(sound.channels.size());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    cairo_surface_flush(surface);
    for (size_t c = 0; c < sound.channels.size(); ++c) {
        const std::vector<float>& s = sound.channels[c];
        for (int x = 0; x < width; ++x) {
            // The columns spread evenly over the whole sound whatever its length: 48000 samples
            // give a step of 48, so windows overlap. Beyond 1024000 samples the step exceeds the
            // window and the samples between windows are not drawn.
            size_t from = static_cast<size_t>(static_cast<double>(x) / width * static_cast<double>(s.size()));
            std::vector<std::complex<double>> a(window);
            for (size_t i = 0; i < window; ++i) {
                double hann = 0.5 - 0.5 * std::cos(6.283185307179586 * static_cast<double>(i) / window);
                // Windows that run past the end are filled with zeros, so the last columns, and
                // sounds shorter than a window, stay within the buffer.
                a[i] = from + i < s.size() ? s[from + i] * hann : 0.0;
            }
            fft(a);
            for (int y = 0; y < band; ++y) {
                // Only the lower half of the bins is used, as the upper half mirrors it for real
                // input. With 512 bins over 256 rows each row shows every second bin: row 10 reads
                // bin 20.
                size_t bin = static_cast<size_t>(y) * (window / 2) / band;
                // A full-scale sine centred on a bin peaks at window / 4 = 256: half the window
                // for its positive frequency, halved again by the Hann average of 0.5. Dividing by
                // that makes it 1.
                double db = sounds::LoudnessMeter::toDb(std::abs(a[bin]) / (window / 4.0));
                int v = static_cast<int>(std::clamp((db + 100.0) / 100.0, 0.0, 1.0) * 255.0);
                // Image rows run downwards, so y is flipped within the channel's band: for the
                // first channel y = 0 lands on row 255, for the second on row 511.
                unsigned char* p = data + (static_cast<int>(c) * band + band - 1 - y) * stride + 4 * x;
                // On a little-endian machine the bytes of an RGB24 pixel are blue, green, red. A
                // level of -50 dB gives v = 127 and the bytes 63, 127, 190; red is full from v =
                // 170 on.
                p[0] = static_cast<unsigned char>(v / 2);
                p[1] = static_cast<unsigned char>(v);
                p[2] = static_cast<unsigned char>(std::min(255, v * 3 / 2));
            }
        }
    }
    // Cairo has to be told that the pixels were changed behind its back before it reads the
    // surface again.
    cairo_surface_mark_dirty(surface);
    cairo_status_t status = cairo_surface_write_to_png(surface, out.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "soundreport: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %d Hz, %zu channel(s), 0 to %d Hz bottom to top\n", out.c_str(), sound.rate,
                sound.channels.size(), sound.rate / 2);
    return 0;
}

// The sound as a phone's speaker gives it: a second-order high-pass at 300 Hz.
sounds::Channels smallSpeaker(sounds::Channels channels, int rate) {
    for (std::vector<float>& channel : channels) sounds::highPass(channel, 300.0, rate);
    return channels;
}

// Returns 1 when the folder cannot be read, holds no .ogg file or has one that fails to decode; a
// failed file gets its own row and the rest are still measured.
int table(const std::string& dir) {
    std::vector<fs::path> files;
    std::error_code code;
    for (fs::directory_iterator it(dir, code), end; !code && it != end; it.increment(code)) {
        if (it->path().extension() == ".ogg") files.push_back(it->path());
    }
    if (code || files.empty()) {
        std::fprintf(stderr, "soundreport: no .ogg files in %s\n", dir.c_str());
        return 1;
    }
    // Directory iteration has no set order; sorting keeps the rows of two reports comparable.
    std::sort(files.begin(), files.end());
    std::printf("| file | Hz/ch | s | integrated LUFS | loudest 400 ms LUFS | true peak dBTP | last 50 ms dBFS | "
                "LU lost under 300 Hz | bytes |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    uintmax_t total = 0;
    int failed = 0;
    for (const fs::path& file : files) {
        sounds::DecodedSound sound = sounds::OggReader::readFile(file.string());
        const uintmax_t size = fs::file_size(file);
        total += size;
        if (!sound.ok) {
            std::printf("| %s | cannot decode |\n", file.filename().c_str());
            ++failed;
            continue;
        }
        sounds::Loudness l = sounds::LoudnessMeter::measure(sound.channels, sound.rate);
        // smallSpeaker() takes its channels by value, so the filter works on a copy and the sound
        // itself stays unfiltered.
        sounds::Loudness small = sounds::LoudnessMeter::measure(smallSpeaker(sound.channels, sound.rate), sound.rate, false);
        const bool track = file.filename().string().find("-music") != std::string::npos;
        // The file name decides which measure is compared: integrated loudness for names
        // containing "-music", the loudest 400 ms for others. A track at -16.0 that measures -19.5
        // after the filter has lost 3.5.
        const double lost = track ? l.integrated - small.integrated : l.loudest400ms - small.loudest400ms;
        std::printf("| %s | %d/%zu | %.2f | %.1f | %.1f | %.1f | %.1f | %.1f | %ju |\n", file.filename().c_str(),
                    sound.rate, sound.channels.size(), l.seconds, l.integrated, l.loudest400ms, l.truePeak, l.tail, lost,
                    size);
    }
    std::printf("total bytes: %ju in %zu files\n", total, files.size());
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) return table(argv[1]);
    if (argc == 4 && std::string(argv[1]) == "--spectrogram") return spectrogram(argv[2], argv[3]);
    std::fprintf(stderr, "usage: soundreport DIR | soundreport --spectrogram FILE.ogg OUT.png\n");
    return 2;
}
