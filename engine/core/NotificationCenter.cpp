/*
 * Keeps one list of observers and calls the matching ones directly from the post. Removal only
 * marks an entry; purge() erases marked entries once no post is running. A post works from a
 * snapshot of ids, so callbacks may add, remove or post again without upsetting the loop.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    // Allocated once and not deleted, so it can still be reached from destructors that run at
    // program exit.
    static NotificationCenter* instance = new NotificationCenter();
    return *instance;
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    for (const auto& o : m_observers)
        if (!o.removed && o.target == target && o.name == name) return true;
    return false;
}

void NotificationCenter::addObserver(const void* target, const std::string& name,
                                     Callback callback) {
    // Marked entries do not count here, so a pair removed during a post can be added again at
    // once. It gets a new id and waits for the next post.
    if (hasObserver(target, name)) return;
    m_observers.push_back(Observer{target, name, std::move(callback), false, m_nextId++});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (auto& o : m_observers)
        if (o.target == target && o.name == name) o.removed = true;
    purge();
}

int NotificationCenter::removeAllObservers(const void* target) {
    int n = 0;
    for (auto& o : m_observers)
        if (!o.removed && o.target == target) {
            o.removed = true;
            ++n;
        }
    purge();
    return n;
}

int NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Observers are found by id each time: the list may change while calling.
    std::vector<unsigned long> ids;
    for (const auto& o : m_observers)
        if (!o.removed && o.name == name) ids.push_back(o.id);
    ++m_posting;
    int ran = 0;
    for (unsigned long id : ids) {
        auto it = std::find_if(m_observers.begin(), m_observers.end(),
                               [id](const Observer& o) { return o.id == id; });
        if (it == m_observers.end() || it->removed) continue;
        // Copy: the callback may remove its own observer.
        Callback cb = it->callback;
        // An observer with an empty callback is counted too.
        ++ran;
        if (cb) cb(object);
    }
    --m_posting;
    purge();
    return ran;
}

void NotificationCenter::purge() {
    // Posts can nest, so only the outermost one brings the count to 0 and erases.
    if (m_posting > 0) return;
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [](const Observer& o) { return o.removed; }),
                      m_observers.end());
}

void NotificationCenter::clear() {
    for (auto& o : m_observers) o.removed = true;
    purge();
}

}  // namespace engine
