// MainThreadQueue: a mutex-guarded queue drained on the main thread once per Director step.
#include "eng/MainThreadQueue.h"

#include <utility>

#include "eng/Director.h"
#include "eng/Node.h"
#include "eng/NotificationCenter.h"

namespace eng {

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue queue;
    return queue;
}

// The director is made first so that it outlives the queue's node at exit.
MainThreadQueue::MainThreadQueue() { Director::instance(); }

void MainThreadQueue::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(fn));
}

void MainThreadQueue::postNotification(const std::string& name) {
    post([name] { NotificationCenter::instance().post(name); });
}

size_t MainThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

size_t MainThreadQueue::runPending() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(queue_);
    }
    // Run outside the lock: a function may post again (that waits for the next run).
    for (auto& fn : batch) fn();
    return batch.size();
}

void MainThreadQueue::attachToDirector() {
    if (!timerOwner_) {
        timerOwner_ = make<Node>();
        // Timers of a paused node do not run, and this node never enters a scene to be resumed.
        timerOwner_->resume();
    }
    if (isAttached()) return;
    timerOwner_->schedule(kTimerKey, [this](float) { runPending(); });
}

bool MainThreadQueue::isAttached() const { return timerOwner_ && timerOwner_->isScheduled(kTimerKey); }

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
}

}  // namespace eng
