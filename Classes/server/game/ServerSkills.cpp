// Skills bought with pearls: start (request 110), end (timer 13 + k) and the
// super cannon that outlives its timer while a double state or a chain runs.
#include "Classes/core/ServerConfig.h"
#include "Classes/server/accounts/UsageStats.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/server/tasks/TaskManage.h"
#include "engine/platform/Log.h"

namespace FishSpace {

namespace {
constexpr int kFreezeSkill = 4;
constexpr int kSuperCannonSkill = 5;
// Timers that keep their schedule through a freeze: the skill timers and
// the double-reward countdown.
constexpr int kFreezeExemptTimers[] = {14, 15, 16, 17, 18, 100};
}  // namespace

int FishesManageServer::OnSkill(const void* pData, unsigned short wDataSize) {
    if (pData == nullptr || wDataSize < sizeof(CMD_C_Skill)) {
        FISH_CHECK_FAILED();
        return 0;
    }
    const int k = static_cast<const unsigned char*>(pData)[0];
    if (k == 0 || k > kSkillCount) {
        FISH_CHECK_FAILED();
        return 0;
    }
    const SkillInfo& skill = ServerConfig::sharedCfg()->Skill[k - 1];
    const int32_t price = skill.Pearl;
    const int duration = skill.Time;
    if (m_UserScoreStatus.lUserPearl < price) {
        FISH_CHECK_FAILED();
        return 0;
    }
    if (k == kSuperCannonSkill && m_pTaskManage && m_pTaskManage->DoubleAtv()) return 0;

    UpdateServerScore(0, 0, -price, 0, true, false, 1.0f);
    m_cbSkill[k - 1] = 1;
    if (k == kFreezeSkill) {
        m_cbFreeze = 1;
        // Hold every timer back by the freeze, except those that must keep time.
        AddTime(duration * 1000, 0);
        for (int id : kFreezeExemptTimers) AddTime(-duration * 1000, id);
    }
    if (k == kSuperCannonSkill) OnChangeCannon(kSuperCannonMulity);
    SetTimerOnce(kTimerSkillBase + k, duration * 1000, 0);

    CMD_S_SkillStart start{};
    start.cbSkill = static_cast<uint8_t>(k);
    start.wTime = static_cast<uint16_t>(duration);
    start.lPearl = price;
    sendData(SUB_S_SKILL_START, &start, sizeof(start));
    usageStats().logSkillUse(k, price);
    return 1;
}

void FishesManageServer::SendSkillTimeup(int k) {
    if (k < 1 || k > kSkillCount) return;
    m_cbSkill[k - 1] = 0;
    if (k == kFreezeSkill) m_cbFreeze = 0;
    if (k == kSuperCannonSkill) {
        if (m_pTaskManage && (m_pTaskManage->DoubleAtv() || m_pTaskManage->LightAct())) {
            m_cbSkill[k - 1] = 1;  // ends with the double state or the chain
            return;
        }
        OnChangeCannon(m_UserScoreStatus.wLastCannon);
    }
    CMD_S_SkillTimeup timeup{};
    timeup.cbSkill = static_cast<uint8_t>(k);
    sendData(SUB_S_SKILL_TIMEUP, &timeup, sizeof(timeup));
}

void FishesManageServer::superCannonSkillOver() {
    if (!GetSkillOpen(kSuperCannonSkill)) return;
    if (GetTimerLeftTime(kTimerSkillBase + kSuperCannonSkill) != ServerTimer::kNoTimer) return;
    m_cbSkill[kSuperCannonSkill - 1] = 0;
    OnChangeCannon(m_UserScoreStatus.wLastCannon);
    CMD_S_SkillTimeup timeup{};
    timeup.cbSkill = kSuperCannonSkill;
    sendData(SUB_S_SKILL_TIMEUP, &timeup, sizeof(timeup));
}

}  // namespace FishSpace
