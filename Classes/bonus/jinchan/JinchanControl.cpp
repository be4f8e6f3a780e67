/*
 * Runs the bonus bet round on the server side: opens it, checks the bets, chooses the outcome,
 * books the coins and reports the cell. OnJinchanBet validates everything before it calls play,
 * which picks a slot by the player's segment and configured rates, then a board cell showing that
 * slot's fish. A budget and a count of games, kept in local data, carry over from round to round
 * and steer the outcomes of new installs.
 */
#include "Classes/bonus/jinchan/JinchanControl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Classes/common/LocalDataUtil.h"
#include "Classes/core/CMD_Fish.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/core/ServerRand.h"
#include "Classes/server/accounts/UserScoreStatus.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace {

using Bets = int32_t[JinchanSlots::kSlots];

int64_t Payout(const JinchanSlots& s, const Bets& bets, int i) {
    // Widened before the multiplication, so a large bet times its multiplier can't overflow 32
    // bits.
    return static_cast<int64_t>(bets[i]) * s.cbSlotMulity[i];
}

// The slot with the largest payout, the first one on a tie.
int BestSlot(const JinchanSlots& s, const Bets& bets) {
    int best = 0;
    for (int i = 1; i < JinchanSlots::kSlots; ++i) {
        if (Payout(s, bets, i) > Payout(s, bets, best)) best = i;
    }
    return best;
}

// The slot with the smallest payout, the last one on a tie.
int WorstSlot(const JinchanSlots& s, const Bets& bets) {
    int worst = 0;
    for (int i = 1; i < JinchanSlots::kSlots; ++i) {
        if (Payout(s, bets, i) <= Payout(s, bets, worst)) worst = i;
    }
    return worst;
}

}  // namespace

int JinchanControl::userSegment(int64_t now) {
    std::vector<BuyRecordInfo> records;
    if (LocalDataUtil::readFileBuyRecord(records)) {
        for (const BuyRecordInfo& r : records) {
            // Unsigned on purpose to the comparison below: a purchase time later than now wraps to
            // a huge age and doesn't count as recent.
            const uint32_t age = static_cast<uint32_t>(now - r.lBuyTime);
            if (age <= kRecentBuySeconds) return 1;
        }
    }
    char text[128] = {0};
    LocalDataUtil::getLanded(text, sizeof(text));
    unsigned last = 0;
    int day = 0;
    int week = 0;
    // Week 4 with day 1 gives 2 * 7 + 1 = 15 and segment 2; week 4 with day 0 gives 14 and segment
    // 3. Text without all three numbers also ends in segment 3.
    if (std::sscanf(text, "%u|%d|%d", &last, &day, &week) == 3 && (week - 2) * 7 + day > 14)
        return 2;
    return 3;
}

JinchanControl::Result JinchanControl::play(const JinchanSlots& slots, const Bets& bets,
                                            int64_t now) {
    const SysCfg& cfg = *ServerConfig::sharedCfg();
    Result r;
    int64_t total = 0;
    for (int32_t b : bets) total += b;
    int budget = 0;
    int played = 0;
    LocalDataUtil::getJinchanInfo(budget, played);

    bool chosen = false;
    const uint32_t age = static_cast<uint32_t>(now - LocalDataUtil::getInstallTime());
    if (age < kNewInstallSeconds) {
        // Both zero means no game has been recorded yet, so the starting budget is filled in once.
        if (budget == 0 && played == 0) {
            budget = cfg.new_limit;
            LocalDataUtil::setJinchanInfo(budget, 0);
        }
        if (played < kNewPlayerGames && budget > 0) {
            const int best = BestSlot(slots, bets);
            const int64_t payout = Payout(slots, bets, best);
            // What the budget would be after paying the best slot. With budget 1000 and stakes of
            // 100, a payout of 600 leaves 500 and is granted; a payout of 1200 gives -100 and
            // falls through to the random choice.
            const int64_t nb = budget + total - payout;
            if (nb >= 0) {
                r.mode = Mode::NewPlayer;
                r.slot = best;
                // Only a net win draws on the budget; a payout below the stakes doesn't refill it.
                if (payout > total) budget = static_cast<int>(nb);
                chosen = true;
            }
        }
        r.segment = 0;
    } else {
        r.segment = userSegment(now);
    }
    if (!chosen) {
        // The second rate applies only to what the first leaves over: with rates of 30 and 40,
        // about 30% take the worst slot, 28% slots 0 to 3 and 42% slots 4 to 7.
        if (static_cast<int>(ServerLrand48() % 100) < cfg.user_type_rate[r.segment]) {
            r.mode = Mode::PayLittle;
            r.slot = WorstSlot(slots, bets);
        } else if (ServerLrand48() % 100 < cfg.type_5_rate) {
            r.mode = Mode::LowGroup;
            r.slot = static_cast<int>(ServerLrand48() & 3);
        } else {
            r.mode = Mode::HighGroup;
            r.slot = 4 + static_cast<int>(ServerLrand48() & 3);
        }
    }

    const uint8_t fish = slots.cbSlotType[r.slot];
    int count = 0;
    for (uint8_t c : slots.cbBoard) count += c == fish ? 1 : 0;
    if (!FISH_CHECK(count > 0)) count = 1;  // Build() rules this out
    int pick = static_cast<int>(ServerLrand48() % count);
    for (int c = 0; c < JinchanSlots::kCells; ++c) {
        // pick is counted down only on matching cells, since && stops early: with three matches
        // and pick 1, the second one is taken.
        if (slots.cbBoard[c] == fish && pick-- == 0) {
            r.cell = c;
            break;
        }
    }
    LocalDataUtil::setJinchanInfo(budget, played + 1);

    // The payout follows the fish on the drawn cell, so coins and reported cell agree. net is the
    // payout less all stakes, and so negative when the round loses.
    r.paySlot = slots.slotOf(slots.cbBoard[r.cell < 0 ? 0 : r.cell]);
    r.net = static_cast<int32_t>(Payout(slots, bets, r.paySlot) - total);
    return r;
}

int JinchanControl::OnJinchanCome(const void* /*pData*/, unsigned short /*wDataSize*/) {
    m_bOpen = true;
    CMD_S_JinchanStart start{};
    m_host.hostSend(SUB_S_JINCHAN_START, &start, sizeof(start));
    return 1;
}

int JinchanControl::OnJinchanBet(const void* pData, unsigned short /*wDataSize*/) {
    if (!FISH_CHECK(m_bOpen)) return 0;
    CMD_C_JinchanBet rec;
    std::memcpy(&rec, pData, sizeof(rec));
    int64_t total = 0;
    for (int32_t b : rec.lBet) {
        // Each bet is checked alone before it is added, so a negative one can't offset another in
        // the total.
        if (!FISH_CHECK(b >= 0 && b <= kMaxBet)) return 0;
        total += b;
    }
    if (!FISH_CHECK(total > 0 && total <= kMaxBet)) return 0;
    if (!FISH_CHECK(m_host.hostRecord().lUserScore >= total)) return 0;
    JinchanSlots slots;
    if (!JinchanSlots::Build(*ServerConfig::sharedCfg(), slots)) return 0;

    const Result r = play(slots, rec.lBet, engine::clock().nowSeconds());
    // The stakes were not deducted beforehand; this single net amount settles both stakes and
    // payout.
    m_host.hostUpdateScore(r.net, 0, 0, 0, true, true, 1.0f);
    CMD_S_JinchanResult result{};
    result.lWinScore = r.net;
    result.iCell = r.cell;
    m_host.hostSend(SUB_S_JINCHAN_RESULT, &result, sizeof(result));
    return 1;
}
