/*
 * Settles the compare game one request at a time. Stake, guess, last rank and win count stay in
 * the object between requests: setStart puts the stake down, OnChooseCompare stores a guess, draws
 * a card and books its coins, and reset clears the game. Coins are booked card by card through the
 * host, so closing a game moves none.
 */
#include "Classes/bonus/compare/CompareControl.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/common/LocalDataUtil.h"
#include "Classes/core/CMD_Fish.h"
#include "Classes/core/RandInt.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/core/ServerRand.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/accounts/UserScoreStatus.h"
#include "engine/platform/Log.h"

namespace {

const SysCfg& Cfg() {
    return *ServerConfig::sharedCfg();
}

}  // namespace

void CompareControl::setStart(bool bStart, long long lWin) {
    if (!bStart) {
        reset();
        return;
    }
    // With lWin 5000 and CompareInto 1000 the stake is 1000; with lWin 300 it is 300.
    const long long lStake = std::min<long long>(lWin, Cfg().CompareInto);
    if (!FISH_CHECK(lStake > 0)) return;
    m_bStart = 1;
    m_lCompareScore = std::min<long long>(lStake, kMaxStake);
    m_cbChoose = kNone;
    m_cbDice = kNone;
}

bool CompareControl::choose(unsigned char cbChoose) {
    if (!FISH_CHECK(m_bStart != 0)) return false;
    if (!FISH_CHECK(cbChoose == kChooseSmall || cbChoose == kChooseBig)) return false;
    m_cbChoose = cbChoose;
    return true;
}

// The thresholds are tried in order and the first one above the account wins, so they must ascend:
// a later section that is not larger than an earlier one is never reached. An account equal to a
// threshold falls into the next section.
uint8_t CompareControl::getCompareWin() const {
    const SysCfg& c = Cfg();
    const int64_t a = m_host.hostContral().getAcc(0);
    if (a < static_cast<int64_t>(c.CompareSection1)) return c.CompareWin1;
    if (a < static_cast<int64_t>(c.CompareSection2)) return c.CompareWin2;
    if (a < static_cast<int64_t>(c.CompareSection3)) return c.CompareWin3;
    return c.CompareWin4;
}

// The draws, in this order: one in ten cards is a 7 and nothing else is
// drawn or counted; otherwise the percentage, the win draw and the
// installation's card count (the first card ever follows the guess), then
// the rank inside the side the outcome asks for.
uint8_t CompareControl::randDice() {
    if (RandInt(0, 99) < 10) {
        m_cbDice = kDrawRank;
        return m_cbDice;
    }
    const int p = getCompareWin();
    const int q = RandInt(0, 99);
    const int n = LocalDataUtil::getCompareNum();
    LocalDataUtil::setCompareNum(std::max(n, 0) + 1);
    // q runs from 0 to 99, so p = 45 wins on 45 of 100 values. A 7 returns before the count is
    // raised, so the certain win waits for the first card that is not a 7.
    const bool win = n <= 0 || q < p;
    const bool bigGuess = m_cbChoose == kChooseBig;
    const bool small = bigGuess != win;  // small won, or big lost
    // The remainder 0..5 becomes rank 1..6 or 8..13. Guess big and win: small is false, giving
    // 8..13; guess big and lose gives 1..6.
    m_cbDice = static_cast<uint8_t>(ServerLrand48() % 6 + (small ? 1 : 8));
    return m_cbDice;
}

// Results 0 and 1 equal kChooseSmall and kChooseBig, so randResult can compare them with the
// stored guess directly.
uint8_t CompareControl::checkBig(uint8_t cbRank) {
    if (cbRank < kDrawRank) return 0;
    if (cbRank == kDrawRank || cbRank > 13) return 2;
    return 1;
}

uint8_t CompareControl::randResult(long long& lCoins, unsigned char& cbCard) {
    lCoins = 0;
    cbCard = 0;
    if (!FISH_CHECK(m_bStart != 0)) return kLost;
    if (!FISH_CHECK(m_cbChoose != kNone)) return kLost;
    const uint8_t rank = randDice();
    // Rank 9 with suit 3 gives 9 + 48 = 57. The suit is at least 1, so a drawn card is never 0 and
    // OnChooseCompare can read 0 as "refused".
    cbCard = static_cast<unsigned char>(rank + 16 * ((ServerLrand48() & 3) + 1));
    const uint8_t side = checkBig(rank);
    if (side == 2) return kDraw;
    if (side == m_cbChoose) {
        // The coins are taken before the doubling. From a stake of 100, six wins pay 100, 200, 400
        // and so on up to 3200, 6300 in total.
        lCoins = m_lCompareScore;
        m_lCompareScore *= 2;
        ++m_wWinCount;
        if (m_lCompareScore > kMaxStake || m_wWinCount >= kMaxWins) reset();
        return kWon;
    }
    lCoins = -m_lCompareScore;
    reset();
    return kLost;
}

void CompareControl::reset() {
    m_bStart = 0;
    m_lCompareScore = 0;
    m_cbChoose = kNone;
    m_cbDice = kNone;
    m_wWinCount = 0;
}

int CompareControl::OnCompareConfirm(const void* pData, unsigned short /*wDataSize*/) {
    const auto* bytes = static_cast<const unsigned char*>(pData);
    if (bytes[0] == 0) return 1;
    if (!FISH_CHECK(m_bStart != 0)) return 0;
    CMD_S_CompareScore score{};
    score.lScore = m_lCompareScore;
    m_host.hostSend(SUB_S_COMPARE_SCORE, &score, sizeof(score));
    return 1;
}

int CompareControl::OnChooseCompare(const void* pData, unsigned short /*wDataSize*/) {
    const auto* bytes = static_cast<const unsigned char*>(pData);
    if (!FISH_CHECK(m_bStart != 0)) return 0;
    // A lost card takes the stake from the player: it must be there.
    if (!FISH_CHECK(m_host.hostRecord().lUserScore >= m_lCompareScore)) return 0;
    if (!choose(bytes[0])) return 0;
    long long lCoins = 0;
    unsigned char cbCard = 0;
    const uint8_t outcome = randResult(lCoins, cbCard);
    if (cbCard == 0) return 0;
    // A draw books nothing. The cast cannot overflow, since kMaxStake is below the 32-bit limit of
    // 2147483647.
    if (lCoins != 0)
        m_host.hostUpdateScore(static_cast<int32_t>(lCoins), 0, 0, 0, true, true, 1.0f);
    CMD_S_CompareResult result{};
    result.cbWin = cbCard;
    result.cbResult = outcome;
    result.lScore = lCoins;
    m_host.hostSend(SUB_S_COMPARE_RESULT, &result, sizeof(result));
    return 1;
}

int CompareControl::OnCompareContinue(const void* pData, unsigned short /*wDataSize*/) {
    const auto* bytes = static_cast<const unsigned char*>(pData);
    if (bytes[0] != 0) return 1;
    // Not logged, because the view also sends this request after a game that has already closed on
    // its sixth win or on a loss.
    if (m_bStart == 0) return 0;
    reset();
    return 1;
}
