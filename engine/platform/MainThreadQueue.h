// Thread-safe queue of work for the main thread.
//
// Worker threads (texture decoding, HTTP, platform answers) post closures;
// the director drains the queue once per frame on the main thread, so game
// state is only ever touched there.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    static MainThreadQueue& getInstance();

    // Queues work; callable from any thread.
    void post(std::function<void()> work);
    // Runs everything queued before this call, in order. Work posted while
    // draining runs at the next drain. Returns how many closures ran.
    int drain();
    // Number of closures waiting.
    std::size_t pending() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_queue;
    std::vector<std::function<void()>> m_running;
};

}  // namespace engine
