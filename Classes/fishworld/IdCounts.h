// IdCounts: how many live entries carry each int id, found in constant time.
//
// An open-addressing table (linear probing, deletion by shifting back) that
// allocates only when it grows: a steady population of ids costs no heap
// calls however often ids come and go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace FishSpace {

class IdCounts {
public:
    explicit IdCounts(std::size_t room = 1024) { rehash(roundUp(room * 2)); }

    int count(int id) const {
        for (std::size_t i = slot(id);; i = (i + 1) & m_mask) {
            const Entry& e = m_table[i];
            if (e.count == 0) return 0;
            if (e.id == id) return e.count;
        }
    }
    bool contains(int id) const { return count(id) > 0; }

    void add(int id) {
        if (2 * (m_used + 1) > m_table.size()) rehash(m_table.size() * 2);
        for (std::size_t i = slot(id);; i = (i + 1) & m_mask) {
            Entry& e = m_table[i];
            if (e.count == 0) {
                e = Entry{id, 1};
                ++m_used;
                return;
            }
            if (e.id == id) {
                ++e.count;
                return;
            }
        }
    }

    // One entry with `id` fewer; nothing when there is none.
    void remove(int id) {
        std::size_t i = slot(id);
        for (;; i = (i + 1) & m_mask) {
            Entry& e = m_table[i];
            if (e.count == 0) return;
            if (e.id == id) break;
        }
        if (--m_table[i].count > 0) return;
        --m_used;
        // Shift back the entries after it whose home lies at or before the gap.
        for (std::size_t j = (i + 1) & m_mask;; j = (j + 1) & m_mask) {
            Entry& e = m_table[j];
            if (e.count == 0) break;
            const std::size_t home = slot(e.id);
            const bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
            if (!movable) continue;
            m_table[i] = e;
            e.count = 0;
            i = j;
        }
        m_table[i].count = 0;
    }

    void clear() {
        for (Entry& e : m_table) e.count = 0;
        m_used = 0;
    }
    std::size_t size() const { return m_used; }  // distinct ids

private:
    struct Entry {
        int id = 0;
        int count = 0;  // 0: the slot is free
    };
    static std::size_t roundUp(std::size_t n) {
        std::size_t p = 16;
        while (p < n) p *= 2;
        return p;
    }
    std::size_t slot(int id) const {
        // Fibonacci hashing spreads consecutive ids.
        const std::uint64_t h = static_cast<std::uint32_t>(id) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> 32) & m_mask;
    }
    void rehash(std::size_t size) {
        std::vector<Entry> old;
        old.swap(m_table);
        m_table.assign(size, Entry{});
        m_mask = size - 1;
        m_used = 0;
        for (const Entry& e : old) {
            if (e.count == 0) continue;
            for (std::size_t i = slot(e.id);; i = (i + 1) & m_mask) {
                if (m_table[i].count == 0) {
                    m_table[i] = e;
                    ++m_used;
                    break;
                }
            }
        }
    }

    std::vector<Entry> m_table;
    std::size_t m_mask = 0;
    std::size_t m_used = 0;
};

}  // namespace FishSpace
