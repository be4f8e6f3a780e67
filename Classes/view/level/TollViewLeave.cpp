// The level screen's leave question: the offer it shows (the relief
// timetable's gift, the daily-task shortcut) and the claim it sends.
#include "Classes/common/DateUtil.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/view/level/LeaveConfirmLayer.h"
#include "Classes/view/level/TollViewLayer.h"

// Builds a fresh offer from the current state on every call. Without a server the gift part is
// never set, while the task part is still filled in.
LeaveOffer TollViewLayer::leaveOffer() const {
    LeaveOffer offer;
    if (m_pServer != nullptr) {
        const LowReceiveLook now = m_pServer->peekLowReceive();
        offer.setGift(DateUtil::GetWebTime() != 0, now.bCanReceive, now.iLeftTime, now.lGold,
                      now.lPearl, now.iPrevIndex);
    }
    offer.setTask(EveryTaskHelper::m_TaskStatus, 3, EveryTaskHelper::m_vcLockScene,
                  g_GlobalUnits.m_cbToll);
    return offer;
}

// Hands the question callbacks instead of values, so the offer is worked out when the layer asks
// for it. They capture this screen, which must outlive their use. An opening counts only if create
// returns a layer.
void TollViewLayer::openLeaveQuestion(engine::Scene* scene) {
    LeaveConfirmLayer::Extras extras;
    extras.offer = [this] { return leaveOffer(); };
    extras.claim = [this](int slot) { SendReceiveLowTime(slot); };
    extras.goTask = [this](int toll) { m_progress->gotoScene(toll); };
    if (LeaveConfirmLayer::create(
            scene, LeaveConfirmLayer::kMessageTag, [this] { backToLogonLayer(); },
            std::move(extras)) != nullptr)
        ++m_stats.exitOpens;
}

void TollViewLayer::SendReceiveLowTime(int iSlot) {
    // The slot travels as one byte: unchecked, 256 would be cast to 0 and claim another slot.
    if (iSlot < 0 || iSlot > 255) return;
    CMD_C_ReceiveLowTime claim{};
    claim.cbSlot = static_cast<uint8_t>(iSlot);
    // Read before sending, because the request is handled before sendData returns; a later read
    // could not show a change.
    const int before = m_pServer != nullptr ? m_pServer->getBeforeLowTime() : 0;
    sendData(SUB_C_RECEIVE_LOW_TIME, &claim, sizeof claim);
    // The server stamps a paid claim with its time.
    if (m_pServer != nullptr && m_pServer->getBeforeLowTime() != before) ++m_stats.timetableClaims;
}
