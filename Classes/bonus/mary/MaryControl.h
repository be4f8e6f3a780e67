// MaryControl: the server side of the slot-ring bonus game, one per server.
//
// Catching the slot-ring fish (task 24) calls Active(b) with the base cannon
// multiple of the winning shot: the game is then pending at cell score b
// until the screen asks for it (request 124), when the server draws every
// round at once with BuildRounds and credits the total (MaryCome.h). The
// items are copied from the configuration on the first activation. A
// configuration that breaks the game's consistency is refused at
// construction (one log line naming file and key): Active then answers
// false and no round is ever drawn from it. Main thread only.
#pragma once

#include <cstdint>

#include "Classes/bonus/mary/MaryConfig.h"
#include "Classes/core/CMD_Fish.h"

class FishContral;

namespace FishSpace {

class MaryControl {
public:
    static constexpr uint16_t kCellBase = 60;  // wCellIndex = 60 + ring cell
    // Draws one game may take at most, taken-back rounds included: a
    // configuration whose wins cannot reach the minimum ends there.
    static constexpr int kMaxDraws = 5000;

    // Checks cfg (the log line names `file`; none when !bReport: a file that
    // could not be read at all is reported once by its loader); the items are
    // copied later, by init().
    MaryControl(const MaryConfig& cfg, const char* file, bool bReport = true);

    // The configuration passed the checks.
    bool usable() const { return m_bUsable; }
    // Marks the game pending at cell score lCellScore and loads the items.
    // False (nothing changes) while a game is pending, for a configuration
    // refused at load, and for a cell score below 1.
    bool Active(long lCellScore);
    // Copies the seven items unless item 1 already holds a type, a multiple and a weight.
    void init();
    bool isActive() const { return m_bActive != 0; }
    long getCellScore() const { return m_lCellScore; }
    // Not pending, cell score 0.
    void reset();

    // r = RandInt(0, 9999); the first item whose running weight sum exceeds r; 0 when none.
    uint8_t RandItem() const;
    // The item's multiple; 0 for a type that is no item.
    uint16_t GetMulity(uint8_t cbType) const;
    // (reels showing cbType) x its multiple.
    long CheckOdd(uint8_t cbType, const uint8_t cbReels[4]) const;
    // A ring cell showing cbType (ServerLrand48 among them); 0 and a log line when none does.
    uint16_t GetItemIndex(uint8_t cbType) const;
    // One round: the exit item when bEnd is already set, else a drawn item;
    // the cell (60 + ring cell), four reels of items 1..6 and the win at the
    // cell score. An exit-type round sets bEnd. Without a pending game: bEnd
    // set and a zero round.
    void GetCellItem(uint16_t& wCellIndex, bool& bEnd, long& lWin, uint8_t cbReels[4]) const;

    // The whole game: up to "FishRound" rounds into out (the slots past the
    // count zero), never three rounds in a row without a win, the exit only
    // once the total reaches "FishMiniMulity" x the cell score, an early exit
    // when pool 3 cannot pay the running total (the round that went past the
    // pool is dropped once the minimum is met, so the game pays no more than
    // the pool holds unless the minimum needs it). Returns the total, the sum
    // of the listed wins. Does not pay and does not reset.
    long BuildRounds(const FishContral& contral, CMD_S_MaryResult& out) const;

    const MaryItem& item(int k) const { return m_Item[k]; }
    const MaryConfig& config() const { return m_cfg; }

private:
    MaryConfig m_cfg;
    bool m_bUsable = false;
    MaryItem m_Item[MaryConfig::kItemCount] = {};
    uint8_t m_bActive = 0;
    int32_t m_lCellScore = 0;
};

}  // namespace FishSpace
