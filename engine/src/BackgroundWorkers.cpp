// BackgroundWorkers: a fixed pool over one queue; the threads stop and are joined when the
// program's static objects go.
#include "eng/BackgroundWorkers.h"

#include <algorithm>
#include <system_error>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace eng {

BackgroundWorkers& BackgroundWorkers::instance() {
    static BackgroundWorkers workers;
    return workers;
}

BackgroundWorkers::~BackgroundWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

unsigned BackgroundWorkers::threadCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
}

bool BackgroundWorkers::startThreads() {
#ifdef __EMSCRIPTEN__
    unavailable_ = true;  // the page's build has no threads
    return false;
#else
    try {
        for (unsigned i = threads_.size(); i < threadCount(); ++i) threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        if (threads_.empty()) unavailable_ = true;
    }
    return !threads_.empty();
#endif
}

bool BackgroundWorkers::submit(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (unavailable_ || stopping_) return false;
        if (threads_.empty() && !startThreads()) return false;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void BackgroundWorkers::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

void BackgroundWorkers::work() {
#if defined(__linux__)
    // Below the main thread, so that a frame being drawn is never kept waiting by a decode.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 5);
#endif
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with nothing left to do
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        ++running_;
        lock.unlock();
        try {
            job();
        } catch (...) {
            // A job reports its own failure; one that throws (out of memory) ends only itself.
        }
        lock.lock();
        --running_;
        idle_.notify_all();
    }
}

}  // namespace eng
