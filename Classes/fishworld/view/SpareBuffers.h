// SpareBuffers: the emptied vectors of objects that went away, handed to new
// objects of the same kind, so that objects made and dropped again and again
// (fish sprites trimmed from the pool and made anew, their path actions)
// reuse the room their predecessors grew instead of allocating it again.
//
// At most `limit` buffers are kept; a buffer given beyond that is freed with
// its vector. Main thread only.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace FishSpace {

template <class T>
class SpareBuffers {
public:
    explicit SpareBuffers(std::size_t limit) : m_limit(limit) {}
    SpareBuffers(const SpareBuffers&) = delete;
    SpareBuffers& operator=(const SpareBuffers&) = delete;

    // An empty vector with room for at least `room` elements: the most
    // recently kept one that is big enough, else the most recent one grown,
    // else a new one.
    std::vector<T> take(std::size_t room) {
        std::vector<T> v;
        if (!m_spare.empty()) {
            std::size_t pick = m_spare.size() - 1;
            for (std::size_t i = m_spare.size(); i-- > 0;) {
                if (m_spare[i].capacity() >= room) {
                    pick = i;
                    break;
                }
            }
            v = std::move(m_spare[pick]);
            m_spare[pick] = std::move(m_spare.back());
            m_spare.pop_back();
        }
        if (v.capacity() < room) v.reserve(room);
        return v;
    }

    // Keeps the room of `v` (left empty) for a later take(), while fewer than
    // `limit` are kept.
    void give(std::vector<T>& v) {
        if (v.capacity() == 0 || m_spare.size() >= m_limit) return;
        if (m_spare.capacity() < m_limit) m_spare.reserve(m_limit);
        v.clear();
        m_spare.push_back(std::move(v));
    }

    std::size_t size() const { return m_spare.size(); }

private:
    std::size_t m_limit;
    std::vector<std::vector<T>> m_spare;
};

}  // namespace FishSpace
