// Notification centre: observers walked safely while a post is in progress.
#include "eng/NotificationCenter.h"

#include <algorithm>

namespace eng {

// Keeps one process-wide list of observers and calls those matching a posted name in the order
// they were added. Callbacks may add or remove observers, or post again, so posting_ counts the
// posts in progress. While it is above zero, removals only mark entries, which keeps the indices
// of the running loops valid; the outermost post erases them.
NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter center;
    return center;
}

// Nothing checks for duplicates: an observer added twice is called twice per post.
void NotificationCenter::addObserver(const void* owner, const std::string& name, Callback callback) {
    observers_.push_back({owner, name, std::move(callback)});
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    for (auto& o : observers_)
        if (o.owner == owner && o.name == name) o.removed = true;
    if (posting_ == 0)
        observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.removed; }),
                         observers_.end());
}

void NotificationCenter::removeAllObservers(const void* owner) {
    for (auto& o : observers_)
        if (o.owner == owner) o.removed = true;
    if (posting_ == 0)
        observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.removed; }),
                         observers_.end());
}

void NotificationCenter::post(const std::string& name) {
    ++posting_;
    // Observers added during the post wait for the next one.
    size_t count = observers_.size();
    for (size_t i = 0; i < count; ++i) {
        // The mark counts at once, so an observer removed by an earlier callback is not called in
        // this same post.
        if (observers_[i].removed || observers_[i].name != name) continue;
        Callback callback = observers_[i].callback;  // the vector may grow inside the call
        callback(name);
    }
    // A nested post leaves the marked entries alone, because an outer loop is still indexing the
    // list.
    if (--posting_ == 0)
        observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.removed; }),
                         observers_.end());
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<size_t>(std::count_if(observers_.begin(), observers_.end(),
                                             [&](const Observer& o) { return !o.removed && o.name == name; }));
}

void NotificationCenter::clear() {
    if (posting_ == 0) {
        observers_.clear();
    } else {
        for (auto& o : observers_) o.removed = true;
    }
}

}  // namespace eng
