// Functions handed from any thread to the main thread, run in the order they were posted by the
// next Director step (through an every-frame timer the queue installs in the director's scheduler).
// The way a host posts notifications such as the end of a rewarded video. Depends on Director.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "eng/Ref.h"

namespace eng {

class Node;

class MainThreadQueue {
public:
    static constexpr const char* kTimerKey = "eng.mainThreadQueue";

    static MainThreadQueue& instance();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // --- any thread ---
    void post(std::function<void()> fn);
    // Posts `name` through the NotificationCenter on the main thread.
    void postNotification(const std::string& name);
    size_t pendingCount() const;

    // --- main thread ---
    // Runs every function posted before the call, in order; what they post waits for the next run.
    // Returns how many ran.
    size_t runPending();
    // Makes every Director step run the queue (a paused director runs no timers, so it waits for
    // resume). Director::reset() drops the timer: call it again after a reset; while attached a
    // second call does nothing.
    void attachToDirector();
    bool isAttached() const;
    // Forgets what is queued without running it.
    void clear();

private:
    MainThreadQueue();

    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;  // guarded by mutex_
    RefPtr<Node> timerOwner_;                  // never in a scene: it only carries the timer
};

}  // namespace eng
