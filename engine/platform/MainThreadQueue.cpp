/*
 * Closures wait in one vector under a mutex and are run from a second vector with no lock held.
 */
#include "engine/platform/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::getInstance() {
    static MainThreadQueue instance;
    return instance;
}

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back(std::move(work));
}

int MainThreadQueue::drain() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapping keeps the lock brief, so a closure can call post() without deadlocking on
        // m_mutex.
        m_running.swap(m_queue);
    }
    int n = 0;
    for (auto& work : m_running) {
        if (work) work();
        ++n;
    }
    m_running.clear();
    return n;
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size();
}

}  // namespace engine
