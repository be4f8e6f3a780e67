// NewsHelper: the message list's reward entries (request 126).
//
// Stored under "__DATA_KEY_NEWS__" as "%d|%d|%d|%d|" per entry (id, claim
// state, coins, pearls). State 2 means the reward was taken.
#pragma once

#include <cstdint>
#include <vector>

struct NewsEntry {
    int32_t lId;
    uint8_t cbState;  // 2: reward taken
    int32_t lScore;
    int32_t lPearl;
};

class NewsHelper {
public:
    static constexpr uint8_t kTaken = 2;
    // The entry with that id; false when the list has none.
    static bool findNewsById(int32_t lId, NewsEntry& out);
    // Replaces the entry with the same id (or appends it) and stores the list.
    static void addNews(const NewsEntry& entry);
    static std::vector<NewsEntry> loadNews();
};
