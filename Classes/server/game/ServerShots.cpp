// Shots, nets and kills: the road from a shot request to coins in the
// record, and the one score operation every coin, pearl and experience
// change passes through.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "Classes/core/RandInt.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/server/tasks/TaskManage.h"
#include "engine/platform/Log.h"

namespace FishSpace {

namespace {
// Mode of the impact path: every fish of the net is judged by its chance.
constexpr unsigned char kJudgeMode = 255;
// Mode of a task kill whose caller pays the win itself.
constexpr unsigned char kCallerPaysMode = 16;
}  // namespace

// Checks a shot, registers it, charges for it and announces it. Every refusal returns 0 before the
// score is touched, so a refused shot costs nothing.
int FishesManageServer::OnGameMsgShotReq(const void* pData, unsigned short wDataSize,
                                         unsigned short wChairID) {
    if (pData == nullptr || wDataSize < sizeof(CMD_C_Shot)) {
        FISH_CHECK_FAILED();
        return 0;
    }
    CMD_C_Shot shot;
    std::memcpy(&shot, pData, sizeof(shot));
    const bool bSuper = GetSkillOpen(5);
    const uint16_t m = shot.wShotMulity;
    UserScoreStatus& status = m_UserScoreStatus;

    // While the super cannon skill is open, only its own multiple passes; otherwise the multiple
    // must lie between the scene's lowest cannon and the top one, both included.
    const bool bAllowed =
        bSuper ? m == kSuperCannonMulity : (m_wSceneLowCannon <= m && m <= kTopCannonMulity);
    if (!bAllowed) return 0;
    // Compared with the current cannon, because that is what ShotScore charges: with cannon 100, a
    // score of 99 is refused and 100 is enough.
    if (status.lUserScore < static_cast<int64_t>(status.wCannon)) return 0;
    // The unlocked ceiling does not apply to the super cannon.
    if (!bSuper && m > status.wLockCannon) return 0;
    // The correction below is written into the caller's own buffer despite the const pointer, so
    // pData must point to writable memory.
    if (m != status.wCannon) {
        engine::log("pMsgShot->wShotMulity != m_UserScoreStatus.wCannon");
        // The caller learns the multiple it should have used.
        std::memcpy(static_cast<unsigned char*>(const_cast<void*>(pData)) +
                        offsetof(CMD_C_Shot, wShotMulity),
                    &status.wCannon, sizeof(status.wCannon));
        return 0;
    }
    // The server decides the double state and overwrites what the request said. The value is
    // stored with the shot, and the impact later reads it from there.
    shot.cbDouble = (m_pTaskManage && m_pTaskManage->DoubleAtv()) ? 1 : 0;
    if (AddShot(shot.wChairID, shot.wBulletID, m, shot.cbDouble) == nullptr) return 0;
    // Charged only once the shot is registered, and before the notification, so the sink sees the
    // new balance first.
    ShotScore(wChairID);
    sendData(SUB_S_SHOT, &shot, sizeof(shot));
    return 1;
}

// Turns a net's hit list into judged fish. The task manager gets the impact first, and what it
// leaves over goes through the ordinary chance.
int FishesManageServer::OnGameMsgImpact(const void* pData, unsigned short wDataSize,
                                        unsigned short wChairID) {
    if (pData == nullptr || wDataSize < CMD_C_Impact::kHeaderSize) {
        FISH_CHECK_FAILED();
        return 0;
    }
    // Only the bytes received are read: the header, then the listed fish.
    CMD_C_Impact impact;
    std::memcpy(&impact, pData, CMD_C_Impact::kHeaderSize);
    // The count must be checked before the fish are copied: the cap keeps the copy inside the
    // fixed array, and the size test keeps it inside the bytes received.
    if (impact.wFishCount > CMD_C_Impact::kMaxFish ||
        wDataSize < CMD_C_Impact::sizeFor(impact.wFishCount)) {
        FISH_CHECK_FAILED();
        return 0;
    }
    std::memcpy(impact.fish, static_cast<const unsigned char*>(pData) + CMD_C_Impact::kHeaderSize,
                sizeof(CMD_FishKey) * impact.wFishCount);

    const uint16_t b = impact.wBulletID;
    const ShotDef* shot = GetShotInfo(wChairID, b);
    if (shot == nullptr) {
        engine::log("pShot == NULL");
        return 0;
    }
    // Read before the task step retires the shot and its record is reused.
    const bool bDouble = shot->cbDouble != 0;
    // From here on the multiple includes the doubling: a double shot of multiple 100 is judged and
    // paid at 200.
    const uint16_t v = static_cast<uint16_t>(shot->wShotMulity * (bDouble ? 2 : 1));
    if (v == 0) {
        engine::log("wShotMulity <= 0");
        RemoveShot(wChairID, b, false);
        return 0;
    }

    unsigned short wTaskHits = 0;
    // True means the task step has settled this impact, so the ordinary judging and payout are
    // skipped.
    if (m_pTaskManage && m_pTaskManage->HandlerTask(impact, v, wChairID, bDouble, wTaskHits)) {
        return 1;
    }

    m_vcNetFish.clear();
    for (unsigned k = 0; k < impact.wFishCount; ++k) {
        FishBase* fish = FindFish(impact.fish[k].iFishID, impact.fish[k].iMemberIndex, true);
        // A fish killed earlier in this frame stays in the live list until the
        // next frame, and a request may name a fish twice: judge each living
        // fish once, so no catch is ever paid twice.
        if (fish == nullptr || !fish->checkValid()) continue;
        if (std::find(m_vcNetFish.begin(), m_vcNetFish.end(), fish) != m_vcNetFish.end()) continue;
        m_vcNetFish.push_back(fish);
    }
    // Task hits count towards the net size although those fish are not judged here: three listed
    // fish and one task hit give a hit count of 4, which lowers each fish's chance.
    CallBackJudgeFishInNetFromClient(b, m_vcNetFish, kJudgeMode, v, bDouble,
                                     static_cast<unsigned short>(m_vcNetFish.size() + wTaskHits));
    return 1;
}

// Kills fish and reports them in one notification. In judge mode each fish must first lose its
// roll; in other modes every fish passed in dies. wMulity must already include doubling, since
// bDouble is not applied to the win again.
void FishesManageServer::CallBackJudgeFishInNetFromClient(int iBulletID,
                                                          std::vector<FishBase*>& vcFish,
                                                          unsigned char cbMode,
                                                          unsigned short wMulity, bool bDouble,
                                                          unsigned short wHitCount) {
    // Only the header and the entries written are sent; the rest stays unset.
    CMD_S_FishDead dead;
    std::memset(&dead, 0, CMD_S_FishDead::kHeaderSize);
    dead.wBulletID = iBulletID;
    dead.cbDouble = bDouble ? 1 : 0;
    int32_t lWin = 0;
    unsigned count = 0;

    for (FishBase* fish : vcFish) {
        // Life times multiple: life 20 at multiple 200 wins 4000.
        const int32_t lFishWin = fish->m_iLife * static_cast<int32_t>(wMulity);
        if (cbMode == kJudgeMode) {
            if (!CheckDead(0, wHitCount, static_cast<unsigned short>(fish->m_iLife), wMulity,
                           bDouble ? 1 : 0)) {
                continue;
            }
            if (bDouble) m_pFishContral->doubleFishDead(lFishWin);
        }
        // The cap limits only the list; the win and the kill steps below do not depend on it.
        if (count < CMD_S_FishDead::kMaxFish) {
            dead.fish[count].iFishID = fish->m_iFishID;
            dead.fish[count].iMemberIndex = fish->m_iMemberIndex;
            ++count;
        } else {
            FISH_CHECK_FAILED();  // more dead fish than one notification lists
        }
        lWin += lFishWin;
        fish->SetFishDead();
        if (m_pTaskManage) m_pTaskManage->CheckFlopChest(fish);
        CheckEveryTaskStatus(static_cast<unsigned char>(fish->m_iFishType));
    }
    // Without a kill there is neither a score change nor a notification.
    if (count == 0) return;
    // Coins are credited before the notification goes out. In caller-pays mode the win is still
    // reported in lWinScore, but the caller has to credit it.
    if (cbMode != kCallerPaysMode) DeadScore(0, lWin);
    dead.lWinScore = lWin;
    dead.wDeadCount = static_cast<uint16_t>(count);
    sendData(SUB_S_FISH_DEAD, &dead, static_cast<unsigned short>(CMD_S_FishDead::sizeFor(count)));
}

// Gives the kill chance in ten-thousandths. For 3 hits and life 7, 10000 / 3 is 3333 and 3333 / 7
// is 476; with a factor of 1.0 that is 4.76 percent.
int FishesManageServer::GetKillThreshold(unsigned short wChairID, unsigned short wHitCount,
                                         unsigned short wLife, unsigned short wMulity,
                                         unsigned char cbDouble) const {
    // Zero would divide by zero below; a threshold of 0 means the fish cannot die.
    if (!FISH_CHECK(wHitCount >= 1) || !FISH_CHECK(wLife >= 1)) return 0;
    const float p = m_pFishContral->GetLastP(wLife, wMulity, false);
    // Two integer divisions in this order, then the float factor, truncated.
    const int quotient = (10000 / wHitCount) / wLife;
    int base = static_cast<int>(static_cast<float>(quotient) * p);
    // A double shot pays twice, so its chance is halved, 476 becoming 238, unless the task check
    // returns true. The division by 2 in its argument takes the doubling back out of the win: life
    // 20 at 200 gives 2000.
    if (cbDouble != 0 &&
        !(m_pTaskManage && m_pTaskManage->CheckTaskMulity(
                               wChairID, 2, (static_cast<long>(wLife) * wMulity) / 2, wMulity))) {
        base /= 2;
    }
    return base;
}

bool FishesManageServer::CheckDead(unsigned short wChairID, unsigned short wHitCount,
                                   unsigned short wLife, unsigned short wMulity,
                                   unsigned char cbDouble) {
    // One number is drawn per call, whatever the threshold turns out to be.
    const int r = RandInt(0, 9999);
    const int base = GetKillThreshold(wChairID, wHitCount, wLife, wMulity, cbDouble);
    // Strictly below wins: with a threshold of 476, rolls 0 to 475 kill, exactly 476 of 10000.
    if (r >= base) return false;
    const int64_t lScore = static_cast<int64_t>(wLife) * wMulity;
    const BigFishCfg& big = m_pFishContral->getBigFishCfg();
    // Only a successful kill is booked as a big-fish payout, and only from the configured life
    // upwards.
    if (wLife >= big.BigFishLife && m_pFishContral->checkBigFishOpen(lScore, wMulity)) {
        m_pFishContral->AddBigFishSend(lScore);
    }
    return true;
}

// Both numbers must match. With bSkipTask, a fish claimed by the task manager is reported as not
// found. The result may already be dead, so callers check checkValid.
FishBase* FishesManageServer::FindFish(long lFishID, long lMemberIndex, bool bSkipTask) {
    if (bSkipTask && m_pTaskManage && m_pTaskManage->CheckTaskFish(static_cast<int>(lFishID))) {
        return nullptr;
    }
    for (FishBase* fish : m_vcFish) {
        if (fish->m_iFishID == lFishID && fish->m_iMemberIndex == lMemberIndex) return fish;
    }
    return nullptr;
}

void FishesManageServer::ShotScore(unsigned short /*wChairID*/) {
    const uint16_t c = m_UserScoreStatus.wCannon;
    // The cannon value is taken as coins and given as experience: cannon 100 means -100 and +100.
    UpdateServerScore(-static_cast<int32_t>(c), c, 0, 0, true, false, 1.0f);
    m_pFishContral->shotScore(c);
}

void FishesManageServer::DeadScore(unsigned short /*wChairID*/, long lWin) {
    // A zero win skips the win bookkeeping but still sends a score event.
    if (lWin > 0) m_pFishContral->AddWin(lWin);
    UpdateServerScore(static_cast<int32_t>(lWin), 0, 0, 0, true, false, 1.0f);
}

// Applies signed changes to the account, then saves if needed, does the accounting and notifies. A
// wLockCannon of 0 leaves the unlocked cannon alone.
void FishesManageServer::UpdateServerScore(int32_t lScore, int32_t lExp, int32_t lPearl,
                                           uint16_t wLockCannon, bool bAccount, bool bWrite,
                                           float fRate) {
    uint32_t rateBits = 0;
    // The tap takes integers, so the float's bits are copied to keep the rate exact.
    std::memcpy(&rateBits, &fRate, sizeof rateBits);
    TapCall(SessionTap::Call::Score,
            {lScore, lExp, lPearl, wLockCannon, bAccount ? 1 : 0, bWrite ? 1 : 0, rateBits});
    CallScope scope(m_iCallDepth);
    UserScoreStatus& s = m_UserScoreStatus;
    s.lExpression += lExp;
    s.lChangeScore += lScore;
    s.lUserScore += lScore;
    s.lUserPearl += lPearl;
    if (wLockCannon != 0) {
        FISH_CHECK(s.wLockCannon < wLockCannon);
        s.wLockCannon = wLockCannon;
    }
    // Negative values are reported and kept.
    FISH_CHECK(s.lUserScore >= 0);
    FISH_CHECK(s.lExpression >= 0);
    FISH_CHECK(s.lUserPearl >= 0);
    // Any pearl change is written at once; a change in coins or experience alone is written here
    // only when bWrite asks for it.
    if (lPearl != 0 || bWrite) WriteScore(1);
    if (lScore != 0 && bAccount) m_pFishContral->addUserScoreAcc(lScore, fRate);
    SendChangeScore();
}

void FishesManageServer::SendChangeScore() {
    ChangeScore score{};
    score.lScore = m_UserScoreStatus.lUserScore;
    score.lPearl = m_UserScoreStatus.lUserPearl;
    score.lExp = m_UserScoreStatus.lExpression;
    // The tap is served before the sink test, so score events are recorded even with no view
    // attached.
    if (SessionTap* tap = SessionTap::installed())
        tap->tapNotify(SessionTap::kScoreEvent, &score, sizeof(score));
    if (m_pDataSink == nullptr) return;
    // The record lives on this stack frame, so a sink that needs it later must copy it.
    m_pDataSink->onScoreEvent(&score);
}

}  // namespace FishSpace
