/*
 * Draws a complete slot-ring game on the server. Active() stores the cell score and marks a game
 * pending, BuildRounds() then composes the list of rounds through GetCellItem(), and reset() ends
 * the pending state so that Active() can succeed again. The drawing methods are const: they change
 * only the caller's result, and the running total and end flag live in BuildRounds() itself. A
 * configuration that fails the check in the constructor keeps Active() from ever succeeding.
 */
#include "Classes/bonus/mary/MaryControl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Classes/core/RandInt.h"
#include "Classes/core/ServerRand.h"
#include "Classes/server/accounts/FishContral.h"
#include "engine/platform/Log.h"

namespace FishSpace {

MaryControl::MaryControl(const MaryConfig& cfg, const char* file, bool bReport) : m_cfg(cfg) {
    const std::string fault = CheckMaryConfig(cfg);
    m_bUsable = fault.empty();
    if (!m_bUsable && bReport) {
        engine::logLine(engine::LogLevel::Error, "%s: [MARY2] %s; the slot-ring game is off", file,
                        fault.c_str());
    }
}

bool MaryControl::Active(long lCellScore) {
    if (m_bActive != 0 || !m_bUsable) return false;
    if (lCellScore < 1) {
        FISH_CHECK_FAILED();
        return false;
    }
    m_bActive = 1;
    m_lCellScore = static_cast<int32_t>(lCellScore);
    init();
    return true;
}

void MaryControl::init() {
    const MaryItem& first = m_Item[0];
    if (first.cbFishType != 0 && first.wMulity != 0 && first.wRate != 0) return;
    std::memcpy(m_Item, m_cfg.item, sizeof m_Item);
}

void MaryControl::reset() {
    m_bActive = 0;
    m_lCellScore = 0;
}

uint8_t MaryControl::RandItem() const {
    const int r = RandInt(0, MaryConfig::kWeightTotal - 1);
    int sum = 0;
    // Each item owns a stretch of the range as long as its weight. With weights 3000 and 2000 in
    // front, r = 2999 gives the first item and r = 3000 the second; a weight of 0 is never drawn.
    for (const MaryItem& item : m_Item) {
        sum += item.wRate;
        if (sum > r) return item.cbFishType;
    }
    return 0;
}

uint16_t MaryControl::GetMulity(uint8_t cbType) const {
    for (const MaryItem& item : m_Item) {
        if (item.cbFishType == cbType) return item.wMulity;
    }
    return 0;
}

long MaryControl::CheckOdd(uint8_t cbType, const uint8_t cbReels[4]) const {
    long count = 0;
    for (int k = 0; k < 4; ++k) count += cbReels[k] == cbType ? 1 : 0;
    // Three matching reels at multiple 5 give 15; no match gives 0.
    return count * GetMulity(cbType);
}

uint16_t MaryControl::GetItemIndex(uint8_t cbType) const {
    uint16_t cells[MaryConfig::kRingCells];
    int count = 0;
    for (int c = 0; c < MaryConfig::kRingCells; ++c) {
        if (m_cfg.cbRing[c] == cbType) cells[count++] = static_cast<uint16_t>(c);
    }
    if (count == 0) {
        engine::logLine(engine::LogLevel::Error, "vcItem.size() == 0");
        return 0;
    }
    return cells[ServerLrand48() % count];
}

void MaryControl::GetCellItem(uint16_t& wCellIndex, bool& bEnd, long& lWin,
                              uint8_t cbReels[4]) const {
    wCellIndex = 0;
    lWin = 0;
    std::memset(cbReels, 0, 4);
    if (m_bActive == 0) {
        bEnd = true;
        return;
    }
    // bEnd works both ways: set on entry it forces the exit item, and on return it tells whether
    // this round is an exit.
    const uint8_t type = bEnd ? m_Item[MaryConfig::kExitItem].cbFishType : RandItem();
    wCellIndex = static_cast<uint16_t>(GetItemIndex(type) + kCellBase);
    // Indexes 0 to 5 leave out the exit item, so an exit round matches no reel and wins 0. The
    // item weights play no part here.
    for (int k = 0; k < 4; ++k) cbReels[k] = m_Item[RandInt(0, 5)].cbFishType;
    lWin = CheckOdd(type, cbReels) * m_lCellScore;
    if (type >= MaryConfig::kExitTypeMin) bEnd = true;
}

long MaryControl::BuildRounds(const FishContral& contral, CMD_S_MaryResult& out) const {
    std::memset(&out, 0, sizeof out);
    // Also keeps the divisions by the cell score below from dividing by zero.
    if (m_bActive == 0 || m_lCellScore < 1) return 0;
    const int rounds = std::min<int>(m_cfg.wRound, MaryConfig::kMaxRounds);
    const long minimum = m_cfg.wMiniMulity;
    long sum = 0;
    int idle = 0;  // rounds in a row that paid nothing
    bool bEnd = false;
    int draws = 0;
    // i counts the rounds kept; a round taken back is drawn again at the
    // same i and its win leaves the total, so sum stays the sum of the
    // listed wins.
    for (int i = 0; i < rounds && draws < kMaxDraws; ++i, ++draws) {
        // Refers to the slot itself, so clearing prize later wipes the entry in out.
        MaryPrize& prize = out.prize[out.wCount];
        long win = 0;
        GetCellItem(prize.wCellIndex, bEnd, win, prize.cbFishType);
        prize.lWinScore = static_cast<int32_t>(win);
        ++out.wCount;
        sum += win;
        bool takeBack = false;
        if (!bEnd) {
            if (!contral.checkHouse(sum, FishContral::kHouseMary)) {
                // Pool 3 cannot pay the total: the exit comes next. A round
                // that took the total past the pool is taken back, unless the
                // minimum still needs it (the minimum is promised).
                bEnd = true;
                // Tests the total without this round. With cell score 10 and minimum 20, a total
                // of 300 including a win of 70 leaves 23, so the round goes; 250 would leave 18,
                // so it stays.
                if ((sum - win) / m_lCellScore >= minimum) {
                    takeBack = true;
                    sum -= win;
                }
            } else if (i == rounds - 2) {
                // Asks for the exit in the last slot: with 10 rounds, i = 8 sets the flag and i =
                // 9 draws the exit item.
                bEnd = true;
            } else if (win == 0) {
                // Two rounds without a win may stand in a row; further ones are dropped until a
                // win sets idle back to 0.
                takeBack = ++idle > 2;
            } else {
                idle = 0;
            }
        } else if (sum / m_lCellScore >= minimum) {
            break;  // the exit, with the minimum reached: the game is complete
        } else {
            // An exit below the minimum is dropped, whether forced or drawn by chance, and the
            // flag is cleared so that the next draw is an ordinary one.
            takeBack = true;
            bEnd = false;
        }
        if (takeBack) {
            --out.wCount;
            // Slots past wCount must stay zero, since the whole structure is sent.
            prize = MaryPrize{};
            --i;
        }
    }
    // Taken-back rounds count as draws too, so this limit ends a game that keeps redrawing; the
    // rounds kept so far still stand.
    if (draws >= kMaxDraws) FISH_CHECK_FAILED();
    return sum;
}

}  // namespace FishSpace
