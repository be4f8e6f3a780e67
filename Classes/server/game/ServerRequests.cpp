// The server's request table and the handlers that forward to the account
// rules (cannon, scene, relief, credits).
#include <cstring>

#include "Classes/server/accounts/CannonRequests.h"
#include "Classes/server/accounts/CreditRequests.h"
#include "Classes/server/accounts/LowReceiveTimetable.h"
#include "Classes/server/accounts/RequestRecord.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/server/tasks/TaskManage.h"

namespace FishSpace {

// Each handler captures only the server pointer, so binding allocates
// nothing per call. The dispatcher has already checked the byte counts.
void FishesManageServer::BindRequests() {
    // The compare, golden-toad and slot-ring requests are missing from this list on purpose:
    // BindBonusGames and CreateMary add them to the same dispatcher. The chair number is handed on
    // only for shot, impact, scene, cannon change and double start; the other handlers drop it.
    RequestDispatcher& d = m_dispatcher;
    d.bind(SUB_C_SHOT, [this](const void* p, unsigned short n, unsigned short c) {
        return OnGameMsgShotReq(p, n, c);
    });
    d.bind(SUB_C_IMPACT, [this](const void* p, unsigned short n, unsigned short c) {
        return OnGameMsgImpact(p, n, c);
    });
    d.bind(SUB_C_GET_SCENE, [this](const void* p, unsigned short n, unsigned short c) {
        return OnGameMsgGetScene(p, n, c);
    });
    d.bind(SUB_C_CHANGE_CANNON, [this](const void* p, unsigned short n, unsigned short c) {
        return OnChangeCannon(p, n, c);
    });
    // This request and the next are answered with 1 and change nothing.
    d.bind(SUB_C_BUY_BULLET, [](const void*, unsigned short, unsigned short) { return 1; });
    d.bind(SUB_C_ACCOUNT, [](const void*, unsigned short, unsigned short) { return 1; });
    d.bind(SUB_C_DOUBLE_START, [this](const void*, unsigned short, unsigned short c) {
        // The answer is 1 even without a task manager, so the caller cannot tell from it whether a
        // double state began.
        if (m_pTaskManage) m_pTaskManage->DoubleStart(c);
        return 1;
    });
    d.bind(SUB_C_UNLOCK_CANNON, [this](const void* p, unsigned short n, unsigned short) {
        return OnUnLockCannon(p, n);
    });
    d.bind(SUB_C_SKILL,
           [this](const void* p, unsigned short n, unsigned short) { return OnSkill(p, n); });
    d.bind(SUB_C_LOCK_SCENE,
           [this](const void* p, unsigned short n, unsigned short) { return OnLockScene(p, n); });
    d.bind(SUB_C_RECEIVE_LOW,
           [this](const void* p, unsigned short n, unsigned short) { return OnLowReceive(p, n); });
    d.bind(SUB_C_DRAG_FINISH, [this](const void* p, unsigned short, unsigned short) {
        // The record is copied out of the raw bytes because pData carries no alignment promise.
        // Any nonzero cbValue counts as true.
        CMD_C_DragFinish drag;
        std::memcpy(&drag, p, sizeof(drag));
        if (m_pTaskManage) m_pTaskManage->DragFish(drag.cbValue != 0);
        return 1;
    });
    d.bind(SUB_C_LOW_SEND, [this](const void*, unsigned short, unsigned short) {
        // Type 0 marks the call as coming from the request; OperateLowSend returns nothing, so the
        // answer is a fixed 1.
        OperateLowSend(0);
        return 1;
    });
    d.bind(SUB_C_PAY_SUCCESS,
           [this](const void* p, unsigned short n, unsigned short) { return OnPaySuccess(p, n); });
    d.bind(SUB_C_SHARE,
           [this](const void* p, unsigned short n, unsigned short) { return OnShare(p, n); });
    d.bind(SUB_C_CARD_VALID,
           [this](const void* p, unsigned short n, unsigned short) { return OnCardValid(p, n); });
    d.bind(SUB_C_USE_CARD, [this](const void* p, unsigned short n, unsigned short) {
        return OnReceiveUseCard(p, n);
    });
    d.bind(SUB_C_RECEIVE_LAND,
           [this](const void* p, unsigned short n, unsigned short) { return OnReceiveLand(p, n); });
    d.bind(SUB_C_TIDE_OVER,
           [this](const void*, unsigned short, unsigned short) { return OnTideOver(); });
    d.bind(SUB_C_REVIEW,
           [this](const void*, unsigned short, unsigned short) { return OnReview(); });
    d.bind(SUB_C_RECEIVE_NEWS,
           [this](const void* p, unsigned short n, unsigned short) { return OnReceiveNews(p, n); });
    d.bind(SUB_C_RECEIVE_LOW_TIME, [this](const void* p, unsigned short n, unsigned short) {
        return OnReceiveLowTime(p, n);
    });
}

// Entry point for requests: an installed tap sees each one before its handler runs, so refused
// requests are recorded too. The nesting flag has to be read before this call opens its own
// CallScope. It is then true only for a request made from inside another scoped call, for instance
// by a sink reacting to the score event that UpdateServerScore sends.
int FishesManageServer::OnGameNetMessage(unsigned short wSubCmdID, const void* pData,
                                         unsigned short wDataSize, unsigned short wChairID) {
    if (SessionTap* tap = SessionTap::installed())
        tap->tapRequest(wSubCmdID, pData, wDataSize, m_iCallDepth > 0);
    CallScope scope(m_iCallDepth);
    return m_dispatcher.dispatch(wSubCmdID, pData, wDataSize, wChairID);
}

// Lets a feature outside BindRequests add its handler to the same table, as BindBonusGames does.
// The handler is moved into the dispatcher, so whatever it captures must live as long as the
// binding.
bool FishesManageServer::BindRequest(unsigned short wSubCmdID, RequestHandler handler) {
    return m_dispatcher.bind(wSubCmdID, std::move(handler));
}

// Request form: the multiple is still packed in the raw record, and the rules unpack it.
int FishesManageServer::OnChangeCannon(const void* pData, unsigned short wDataSize,
                                       unsigned short /*wChairID*/) {
    return CannonRequests::OnChangeCannon(*this, pData, wDataSize);
}

// Direct form for server code that already knows the multiple. The super cannon skill uses it to
// switch to kSuperCannonMulity at its start and back to wLastCannon when it ends.
int FishesManageServer::OnChangeCannon(unsigned short wCannon) {
    return CannonRequests::OnChangeCannon(*this, wCannon);
}

int FishesManageServer::OnUnLockCannon(const void* pData, unsigned short wDataSize) {
    return CannonRequests::OnUnLockCannon(*this, pData, wDataSize);
}

int FishesManageServer::OnLockScene(const void* pData, unsigned short wDataSize) {
    return CannonRequests::OnLockScene(*this, pData, wDataSize);
}

// Like the other credit handlers, this keeps no rule of its own: CreditRequests receives the
// server itself and its result goes back to the dispatcher unchanged.
int FishesManageServer::OnLowReceive(const void* pData, unsigned short wDataSize) {
    return CreditRequests::OnLowReceive(*this, pData, wDataSize);
}

void FishesManageServer::OperateLowSend(int iType) {
    CreditRequests::OperateLowSend(*this, iType);
}

int FishesManageServer::OnPaySuccess(const void* pData, unsigned short wDataSize) {
    return CreditRequests::OnPaySuccess(*this, pData, wDataSize);
}

int FishesManageServer::OnShare(const void* pData, unsigned short wDataSize) {
    return CreditRequests::OnShare(*this, pData, wDataSize);
}

int FishesManageServer::OnCardValid(const void* pData, unsigned short wDataSize) {
    return CreditRequests::OnCardValid(*this, pData, wDataSize);
}

int FishesManageServer::OnReceiveUseCard(const void* pData, unsigned short wDataSize) {
    return CreditRequests::OnReceiveUseCard(*this, pData, wDataSize);
}

// The payload is ignored, so the claim rests on server state alone.
int FishesManageServer::OnReceiveLand(const void* /*pData*/, unsigned short /*wDataSize*/) {
    return CreditRequests::OnReceiveLand(*this);
}

int FishesManageServer::OnReview() {
    return CreditRequests::OnReview(*this);
}

int FishesManageServer::OnReceiveNews(const void* pData, unsigned short wDataSize) {
    return CreditRequests::OnReceiveNews(*this, pData, wDataSize);
}

int FishesManageServer::OnReceiveLowTime(const void* pData, unsigned short wDataSize) {
    CMD_C_ReceiveLowTime request;
    // An unreadable record is refused before the timetable is touched.
    if (!ReadRequestRecord(pData, wDataSize, request)) return 0;
    // The boolean is the VIP flag: level 0 gives false, level 1 and above give true. Every
    // timetable query below derives it the same way, so claim and display agree. The 1 returned
    // afterwards only says that the record was read, not what the claim led to.
    LowReceiveTimetable::claim(*this, m_lowReceive, m_UserScoreStatus.nVipLevel >= 1,
                               request.cbSlot);
    return 1;
}

// Answers through the reference parameters, working on the live m_lowReceive.
int FishesManageServer::getNextLowReceive(int& iLeftTime, long& lGold, long& lPearl,
                                          int& iPrevIndex, int& iNextIndex, bool& bCanReceive) {
    return LowReceiveTimetable::getNextLowReceive(m_lowReceive, m_UserScoreStatus.nVipLevel >= 1,
                                                  iLeftTime, lGold, lPearl, iPrevIndex, iNextIndex,
                                                  bCanReceive);
}

// Works on the live state, so any change look makes to it stays. Use peekLowReceive where a query
// must leave no trace.
LowReceiveLook FishesManageServer::nextLowReceive() {
    return LowReceiveTimetable::look(m_lowReceive, m_UserScoreStatus.nVipLevel >= 1);
}

LowReceiveLook FishesManageServer::peekLowReceive() const {
    // look is given a local copy, so whatever it updates is dropped on return and this method can
    // stay const.
    LowReceiveState copy = m_lowReceive;
    return LowReceiveTimetable::look(copy, m_UserScoreStatus.nVipLevel >= 1);
}

void FishesManageServer::LowReceiveServerTimeCallback() {
    // Only the lBeforeLowTime field is handed over, not the whole low-receive state.
    LowReceiveTimetable::LowReceiveServerTimeCallback(*this, m_lowReceive.lBeforeLowTime);
}

void FishesManageServer::SendLand(int iDay, int iValue) {
    CreditRequests::SendLand(*this, iDay, iValue);
}

}  // namespace FishSpace
