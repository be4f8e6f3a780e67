/*
 * Keeps reward entries as one text of bar-separated numbers. Lookups parse the whole text again,
 * and a change parses it, edits the list and writes everything back, so no copy is held between
 * calls.
 */
#include "Classes/server/accounts/NewsHelper.h"

#include <cstdio>
#include <string>

#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/StoreKeys.h"

std::vector<NewsEntry> NewsHelper::loadNews() {
    std::vector<NewsEntry> list;
    const std::string text = LocalDataUtil::getObject(StoreKeys::kNews);
    const char* p = text.c_str();
    while (*p != '\0') {
        int id = 0;
        int state = 0;
        int score = 0;
        int pearl = 0;
        int used = 0;
        // %n is not counted in the result and is reached only after the fourth bar, so used == 0
        // exposes an unfinished entry. "7|2|500|50|" sets used to 11; a malformed entry ends the
        // list, keeping those before it.
        if (std::sscanf(p, "%d|%d|%d|%d|%n", &id, &state, &score, &pearl, &used) != 4 ||
            used == 0) {
            break;
        }
        list.push_back({id, static_cast<uint8_t>(state), score, pearl});
        p += used;
    }
    return list;
}

bool NewsHelper::findNewsById(int32_t lId, NewsEntry& out) {
    for (const NewsEntry& e : loadNews()) {
        if (e.lId == lId) {
            out = e;
            return true;
        }
    }
    return false;
}

void NewsHelper::addNews(const NewsEntry& entry) {
    std::vector<NewsEntry> list = loadNews();
    bool replaced = false;
    // The loop runs on after a match, so duplicates of the id are all overwritten.
    for (NewsEntry& e : list) {
        if (e.lId == entry.lId) {
            e = entry;
            replaced = true;
        }
    }
    if (!replaced) list.push_back(entry);
    std::string text;
    char one[64];
    for (const NewsEntry& e : list) {
        std::snprintf(one, sizeof(one), "%d|%d|%d|%d|", e.lId, e.cbState, e.lScore, e.lPearl);
        text += one;
    }
    LocalDataUtil::setNews(text);
}
