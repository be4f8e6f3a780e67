// SpinRatioManager: the ten items of the lucky wheel, read once from
// "spinRatio.json": {"items":[{"id","type","count","freeRatio","paidRatio"}…]}.
// Each ratio (0..1) is read as int(ratio x 10000) and kept as a running sum
// over the items in file order.
//
// The table is refused as a whole (one log line naming the file, the item
// and the reason; isUsable() false, no items) when it is not JSON, when
// "items" does not hold exactly ten objects, when a member is missing or of
// the wrong kind, when an id lies outside 0..9 or a type outside 1..3, when a
// count is negative, when a ratio lies outside 0..1, or when a column's sum
// passes 10000. A wheel without a table does not spin. Ids out of order only
// log "id is not same" when the screen lays the items out; a column summing
// below 10000 leaves the rest of the draws to item 0.
#pragma once

#include <string>
#include <vector>

struct SpinItemInfo {
    int id = 0;
    int type = 0;  // 1 coins, 2 pearls, 3 spin again (picture only; id 9 spins again)
    int count = 0;
    int freeRatio = 0;  // running sum, ten-thousandths
    int paidRatio = 0;  // running sum, ten-thousandths
};

class SpinRatioManager {
public:
    static constexpr int kItems = 10;
    static constexpr int kScale = 10000;

    // Created and loaded on first use.
    static SpinRatioManager* getInstance();

    // Reads "spinRatio.json" through the file utilities.
    bool loadSpinRatioFromConfigFile();
    // Parses a table (load uses it; tests too). source names it in log lines.
    bool loadFromText(const std::string& text, const std::string& source);

    // The first item with that id; the last item when none has it; nullptr
    // (with "can not found item info by this id" logged) without items.
    const SpinItemInfo* getSpinItemInfoById(int id) const;
    const std::vector<SpinItemInfo>& items() const { return m_items; }
    bool isUsable() const { return !m_items.empty(); }
    // Why the last load was refused ("" after a good one).
    const std::string& error() const { return m_error; }

private:
    SpinRatioManager() = default;
    bool refuse(const std::string& source, const std::string& why);

    std::vector<SpinItemInfo> m_items;
    std::string m_error;
};
