// A few threads that run jobs off the main thread, in the order they were handed in: pictures are
// decoded there while a screen is built, so that its first frame does not wait on every decode
// in turn. A job must not touch the scene graph or anything else the main thread owns.
// Depends on the standard library only.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class BackgroundWorkers {
public:
    static BackgroundWorkers& instance();
    ~BackgroundWorkers();
    BackgroundWorkers(const BackgroundWorkers&) = delete;
    BackgroundWorkers& operator=(const BackgroundWorkers&) = delete;

    // Hands a job to the workers (started on first use); false, running nothing, when no thread
    // can be had (a platform without threads), so that the caller does the work itself.
    bool submit(std::function<void()> job);
    // Waits until every job handed in so far has run.
    void waitIdle();
    // The number of threads: a few, and fewer than the machine's cores so the main thread keeps one.
    static unsigned threadCount();

private:
    BackgroundWorkers() = default;
    bool startThreads();  // under mutex_
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;  // a job came, or the workers are to stop
    std::condition_variable idle_;  // a job finished
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    unsigned running_ = 0;          // jobs being run now
    bool stopping_ = false;
    bool unavailable_ = false;      // threads could not be started
};

}  // namespace eng
