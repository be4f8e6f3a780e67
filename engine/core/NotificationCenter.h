// NotificationCenter: named notifications, delivered synchronously.
//
// postNotification(name, object) calls every observer of that name, in the
// order they were added, before it returns. Observers added while posting
// hear the next post; observers removed while posting are not called.
// An observer is keyed by (target, name); adding the same pair twice keeps
// the first.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;
    static NotificationCenter& getInstance();

    void addObserver(const void* target, const std::string& name, Callback callback);
    void removeObserver(const void* target, const std::string& name);
    // Removes every observer of target; returns how many there were.
    int removeAllObservers(const void* target);
    // Calls the observers of name with object; returns how many ran.
    int postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(const void* target, const std::string& name) const;
    // Test support.
    void clear();

private:
    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        bool removed = false;
        unsigned long id = 0;
    };
    void purge();
    std::vector<Observer> m_observers;
    unsigned long m_nextId = 1;
    int m_posting = 0;
};

}  // namespace engine
