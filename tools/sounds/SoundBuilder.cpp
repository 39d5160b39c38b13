// Builds the game's sound folder; see SoundBuilder.h. Tunes are parsed and checked on the calling
// thread; playing and encoding, the slow part, run on a few worker threads, and every message is
// logged afterwards from the calling thread. Depends on Tune.h, Sequencer.h, OggWriter.h, eng/Log.h.
#include "SoundBuilder.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "Mastering.h"
#include "OggWriter.h"
#include "Sequencer.h"
#include "Tune.h"
#include "eng/Log.h"

namespace sounds {
namespace {

// Takes every tune file through parsing, rendering, mastering and writing, and counts the outcome.
// buildFolder first gathers the sound tunes into a job list whose size is then fixed; workers draw
// indices from an atomic counter, so each job belongs to one thread and needs no lock. A worker
// leaves its fault and its file count in the job, and these are read only after every thread has
// joined. File name endings decide which length range applies and whether a tune is mastered as
// music.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Three significant digits: 12.3456 becomes "12.3 s".
std::string seconds(double value) {
    std::ostringstream out;
    out.precision(3);
    out << value << " s";
    return out.str();
}

// The range a sound's length must fall in, from the kind its file name gives it.
bool lengthFits(const std::string& name, double length, std::string& reason) {
    // Both limits are inclusive, and reason is set only on a misfit; the caller takes an empty
    // reason as a pass.
    if (endsWith(name, "-music.ogg")) {
        if (length >= 10.0 && length <= 90.0) return true;
        reason = name + " lasts " + seconds(length) + "; a music track lasts 10 to 90 s";
        return false;
    }
    if (endsWith(name, "_sound.ogg") || endsWith(name, "-sound.ogg")) {
        if (length >= 0.1 && length <= 1.5) return true;
        reason = name + " lasts " + seconds(length) + "; an effect lasts 0.1 to 1.5 s";
        return false;
    }
    // A name with neither ending may have any length.
    return true;
}

// One music name among the outputs is enough, since all outputs share one mastering.
bool isMusic(const Tune& tune) {
    for (const std::string& name : tune.outputs) {
        if (endsWith(name, "-music.ogg")) return true;
    }
    return false;
}

struct Job {
    Tune tune;
    std::string message;   // the fault, when there is one
    int written = 0;
};

}  // namespace

SoundBuilder::Result SoundBuilder::buildFolder(const std::string& tunesDir, const std::string& outDir, float quality) {
    namespace fs = std::filesystem;
    Result result;
    std::error_code code;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(tunesDir, code), end; !code && it != end; it.increment(code)) {
        if (it->is_regular_file() && it->path().extension() == ".txt") files.push_back(it->path());
    }
    if (code) {
        eng::log("sounds: cannot read the tune folder " + tunesDir + ": " + code.message());
        result.failed = 1;
        return result;
    }
    // Directory order is unspecified. Sorting keeps the log order steady and settles which of two
    // clashing tunes is refused: the later one.
    std::sort(files.begin(), files.end());
    fs::create_directories(outDir, code);
    if (code) {
        eng::log("sounds: cannot create " + outDir + ": " + code.message());
        result.failed = 1;
        return result;
    }

    std::vector<Job> jobs;
    std::set<std::string> names;
    for (const fs::path& file : files) {
        ++result.tunes;
        // A file that cannot be opened reads as empty text, which parse then refuses for want of
        // an "out" line.
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        std::optional<Tune> tune = Tune::parse(text.str(), file.string(), error);
        if (!tune) {
            eng::log(error);
            ++result.failed;
            continue;
        }
        bool clash = false;
        for (const std::string& name : tune->outputs) {
            if (!names.insert(name).second) {
                eng::log(file.string() + ":" + std::to_string(tune->outputLine) + ": " + name +
                         " is written by another tune too");
                clash = true;
            }
        }
        if (clash) {
            ++result.failed;
            continue;
        }
        jobs.push_back(Job{std::move(*tune), {}, 0});
    }

    std::atomic<size_t> next{0};
    auto work = [&]() {
        Sequencer sequencer(kSampleRate);
        // next++ hands out each index once, so a slow tune holds up only its own worker.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            Job& job = jobs[i];
            const Tune& tune = job.tune;
            const std::string where = tune.source + ":" + std::to_string(tune.outputLine) + ": ";
            Channels samples = sequencer.render(tune);
            // The tail is cut before the length is measured; otherwise an effect of 0.5 s would
            // count as 3.5 s with its ring. A loop already has its exact length.
            if (!tune.loop) Mastering::finishTail(samples, kSampleRate, isMusic(tune));
            const double length = static_cast<double>(samples[0].size()) / kSampleRate;
            std::string reason;
            for (const std::string& name : tune.outputs) {
                if (!lengthFits(name, length, reason)) break;
            }
            if (!reason.empty()) {
                job.message = where + reason;
                continue;
            }
            MasterSettings settings;
            settings.sampleRate = kSampleRate;
            settings.loop = tune.loop;
            settings.music = isMusic(tune);
            settings.targetLufs = tune.loudness.value_or(settings.music ? Tune::kMusicLoudness : Tune::kEffectLoudness);
            settings.quality = quality;
            // The serial comes from the first output name, masked to a non-negative int, so it
            // does not depend on which worker takes the job. Another standard library may hash
            // differently and so change the bytes.
            settings.serial = static_cast<int>(std::hash<std::string>()(tune.outputs.front()) & 0x7fffffff);
            Mastered mastered;
            std::string error;
            if (!Mastering::master(std::move(samples), settings, mastered, error)) {
                job.message = where + error;
                continue;
            }
            const std::string& bytes = mastered.bytes;
            for (const std::string& name : tune.outputs) {
                // The first failed write ends the tune, but names already written stay and are
                // counted.
                if (!OggWriter::writeFile((fs::path(outDir) / name).string(), bytes, error)) {
                    job.message = where + error;
                    break;
                }
                ++job.written;
            }
        }
    };
    // hardware_concurrency may return 0, which the clamp raises to 1.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread works too: two jobs start one extra thread,
    // and no jobs start none.
    for (unsigned w = 1; w < std::min<size_t>(workers, jobs.size()); ++w) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();

    // Messages come out in job order, not in the order the workers finished.
    for (const Job& job : jobs) {
        result.written += job.written;
        if (!job.message.empty()) {
            eng::log(job.message);
            ++result.failed;
        }
    }
    return result;
}

}  // namespace sounds
