// Named notifications: observers register a callback under a name; post calls them in the order
// they were added. Removing an observer inside a post is safe (it is skipped from then on).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

class NotificationCenter {
public:
    using Callback = std::function<void(const std::string& name)>;

    static NotificationCenter& instance();

    // `owner` identifies the observer for removal (usually the observing node's address).
    void addObserver(const void* owner, const std::string& name, Callback callback);
    void removeObserver(const void* owner, const std::string& name);
    void removeAllObservers(const void* owner);
    void post(const std::string& name);
    size_t observerCount(const std::string& name) const;
    void clear();

private:
    struct Observer {
        const void* owner;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    std::vector<Observer> observers_;
    int posting_ = 0;
};

// Names the engine posts.
inline constexpr const char* kNotificationDidEnterBackground = "eng.app.didEnterBackground";
inline constexpr const char* kNotificationWillEnterForeground = "eng.app.willEnterForeground";

}  // namespace eng
