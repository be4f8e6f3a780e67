// The level screen's requests: FishCallback, SocketSink and the send path.
#include <algorithm>
#include <cstring>

#include "Classes/common/SoundUtil.h"
#include "Classes/fishworld/view/FishLayer.h"
#include "Classes/fishworld/view/FishSprite.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/view/level/CannonRules.h"
#include "Classes/view/level/ChainDrag.h"
#include "Classes/view/level/DoubleCannon.h"
#include "Classes/view/level/GoldIconLayer.h"
#include "Classes/view/level/GunLayer.h"
#include "Classes/view/level/LevelBonusGames.h"
#include "Classes/view/level/TollViewLayer.h"
#include "Classes/view/level/UILayer.h"
#include "Classes/view/score/ScorePanel.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace {
constexpr int kPopupShop = 11;
// Scene children that backLobby looks for: the overlay blocks leaving altogether, while a message
// is closed in place of leaving.
constexpr int kTagBusyOverlay = 52;
constexpr int kTagMessage = 53;
}  // namespace

// --- the send path ---------------------------------------------------------------

void TollViewLayer::sendData(unsigned short wSub) {
    sendData(wSub, nullptr, 0);
}

// Requests to the server go out through here. The counters and the tap run before the server and
// also without one. Callers pass the addresses of local records, so a receiver that wants to keep
// the data has to copy it during the call.
void TollViewLayer::sendData(unsigned short wSub, const void* pData, unsigned short wSize) {
    if (wSub == SUB_C_SHOT) ++m_stats.shotsSent;
    if (wSub == SUB_C_IMPACT) ++m_stats.impacts;
    if (m_requestTap) m_requestTap(wSub, pData, wSize);
    if (m_pServer) m_pServer->OnGameNetMessage(wSub, pData, wSize, 0);
}

// The popup service is optional; without it the number is just logged and the level goes on.
void TollViewLayer::openPopup(int id) {
    if (m_services.openPopup)
        m_services.openPopup(id, getScene());
    else
        engine::log("popup %d", id);
}

// Takes a text key, not a finished text. With no message service the HUD shows it as a tip in the
// middle of the screen.
void TollViewLayer::showMessage(const char* key) {
    if (m_services.showMessage)
        m_services.showMessage(key);
    else
        m_hud->addTip(engine::Vec2{offCenterX(0.f), offCenterY(0.f)}, key);
}

void TollViewLayer::openShop() {
    // Short of coins the player is always told why nothing fired: the shop
    // when there is one, else the message.
    if (m_services.hasPopup && m_services.hasPopup(kPopupShop))
        openPopup(kPopupShop);
    else
        showMessage("tip_not_no_gold");
}

// --- FishCallback --------------------------------------------------------------------

void TollViewLayer::createFish(FishSpace::FishBase* pFish, bool bLineup) {
    // During a tide single fish are turned away. Groups come in through createFishGroup, which has
    // no such check.
    if (m_bTide) return;
    m_pFishLayer->createFish(pFish, bLineup);
}

void TollViewLayer::createFishGroup(FishSpace::FishGroup* pGroup) {
    m_pFishLayer->createFishGroup(pGroup);
}

void TollViewLayer::fire(FishPoint start, float fAngle) {
    if (!m_shots->fire(start, fAngle)) autoChangeCannon();  // refused for coins
}

void TollViewLayer::changeCannon(unsigned short wCannon) {
    sendChangeCannon(wCannon);
}

// This is just the request. The level takes the new cannon over in onChangeCannon, when the server
// notifies it.
void TollViewLayer::sendChangeCannon(uint16_t wCannon) {
    CMD_C_ChangeCannon change{};
    change.wCannon = wCannon;
    sendData(SUB_C_CHANGE_CANNON, &change, sizeof change);
}

void TollViewLayer::flyOver(int iKind, int iScore) {
    m_hud->addScore(iScore, iKind <= 0);
}

int TollViewLayer::getCurrentFrame() {
    return m_pServer ? m_pServer->GetCurrentFrame() : 0;
}

// The given fish is matched to its sprite by id and member index, not by pointer. A sprite that
// has already become invalid is left alone, so its swim is not ended twice.
void TollViewLayer::freeFish(FishSpace::FishBase* pFish) {
    if (!pFish) return;
    FishSpace::FishSprite* sprite = m_pFishLayer->findFish(pFish->m_iFishID, pFish->m_iMemberIndex);
    if (sprite && sprite->checkValid()) sprite->swimmingOver();
}

// Passes the word on to those who may still be following this fish. The UI layer drops its lock if
// this is the locked one.
void TollViewLayer::freeFishCallback(FishSpace::FishBase* pFish) {
    m_pUILayer->freeFishCallback(pFish);
    m_chain->freeFishCallback(pFish);
}

void TollViewLayer::startTimer() {
    m_double->drawCircle();
    m_hud->addTip(engine::Vec2{offCenterX(0.f), offBottom(25.f)}, "tip_get_double");
    sendData(SUB_C_DOUBLE_START);
}

void TollViewLayer::flyCoin(FishPoint point, int iKind, long lScore) {
    m_pGoldLayer->flyScore(engine::Vec2{point.x, point.y}, iKind, lScore);
}

// The flag is cleared before the server is told, so fish it creates in answer already pass
// createFish. The level's music comes back only if neither the compare game nor the toad is on,
// since those would lose their own.
void TollViewLayer::tideOver() {
    m_bTide = false;
    if (!m_bCompare && !m_bJinchan) SoundUtil::sharedEngine()->changeBackMusic(0);
    sendData(SUB_C_TIDE_OVER);
}

// --- the cannon --------------------------------------------------------------------

void TollViewLayer::autoChangeCannon() {
    // The decision is made entirely by chooseAutoCannon, from the score, the present cannon, the
    // scene's lowest and the player's highest. The last argument tells it that skill 5 or the
    // double is running. The cases below just carry the answer out.
    const AutoCannonChoice choice =
        chooseAutoCannon(getScore(), getCannon(), FishHelper::getSceneLowCannon(), getMaxCannon(),
                         getSkillStatus(5) || m_cbDouble != 0);
    switch (choice.kind) {
        case AutoCannonChoice::Keep:
            break;
        case AutoCannonChoice::Tip: {
            // The tip points at the shop button when there is one, else at a fixed place near the
            // lower left corner.
            engine::Node* shop = m_pUILayer->getChildByTag(UILayer::kTagShop);
            m_hud->addTip(
                shop ? shop->getPosition() : engine::Vec2{offLeft(72.f), offBottom(120.f)},
                "tip_not_no_gold");
            break;
        }
        case AutoCannonChoice::Shop:
            // Auto-fire goes off before the shop opens, so it does not keep shooting behind it.
            // pressSkill works the button as a finger would, hence the test that skill 2 is on.
            if (getSkillStatus(2)) m_pUILayer->pressSkill(2);
            openShop();
            break;
        case AutoCannonChoice::Change:
            sendChangeCannon(choice.cannon);
            break;
    }
}

// Checks the price and then the level, so a player short of both is sent to the shop. Exactly the
// price is enough. True means that the request was sent, not that the cannon is unlocked; nothing
// is deducted here, and onUnlockCannon raises the maximum later.
bool TollViewLayer::lockCannon(unsigned short wCannon, long lPrice, unsigned char cbNeedLevel,
                               bool bByScore) {
    if ((bByScore && getScore() < lPrice) || (!bByScore && getPearl() < lPrice)) {
        openShop();
        return false;
    }
    if (getLevel() < cbNeedLevel) {
        showMessage("unlock_lv_not_enough");
        return false;
    }
    // The record starts zeroed and one of its two prices is filled in. A cannon for 500 pearls
    // goes out with lPearl 500 and lScore 0.
    CMD_C_UnlockCannon unlock{};
    unlock.wCannon = wCannon;
    if (bByScore)
        unlock.lScore = static_cast<int32_t>(lPrice);
    else
        unlock.lPearl = static_cast<int32_t>(lPrice);
    sendData(SUB_C_UNLOCK_CANNON, &unlock, sizeof unlock);
    return true;
}

// --- SocketSink ------------------------------------------------------------------------

void TollViewLayer::SendLockCannon(unsigned short wCannon, long lPrice, unsigned char cbNeedLevel,
                                   bool bByScore) {
    lockCannon(wCannon, lPrice, cbNeedLevel, bByScore);
}

void TollViewLayer::SendFixScreen() {
    sendData(SUB_C_FIX_SCREEN);
}

// The order of the tests matters. A busy overlay stops everything; an open message is closed and
// uses up the call, so the question appears on the next one; during the toad game there is no
// leaving.
void TollViewLayer::backLobby() {
    engine::Scene* scene = getScene();
    if (!scene) return;
    if (scene->getChildByTag(kTagBusyOverlay)) return;
    if (engine::Node* message = scene->getChildByTag(kTagMessage)) {
        message->removeFromParent();
        return;
    }
    if (m_bJinchan) return;
    m_pUILayer->removeChildByTag(ScorePanel::kTagFirstNotice);  // not behind the question
    openLeaveQuestion(scene);
}

void TollViewLayer::SendReceiveLow(unsigned char cbIndex, unsigned char cbMulity) {
    // The record is two bare bytes, the index first and the multiple second.
    const unsigned char rec[2] = {cbIndex, cbMulity};
    sendData(SUB_C_RECEIVE_LOW, rec, 2);
}

void TollViewLayer::SendDragFinish(unsigned char cbValue) {
    sendData(SUB_C_DRAG_FINISH, &cbValue, 1);
}

// The flags choose what is booked, and the amounts are added to what is there. The level is
// redrawn once at the end, even if both amounts are 0, as long as one flag is set.
void TollViewLayer::UpdateScore(bool bScore, bool bPearl, long lScore, long lPearl) {
    if (bScore) m_hud->addScore(lScore);
    if (bPearl) m_hud->drawPearl(lPearl);
    if (bScore || bPearl) m_hud->drawLevel();
}

void TollViewLayer::SendPaySuccess(char* szProduct, long lMoney, long lScore, long lPearl,
                                   unsigned char cbFlag) {
    // The zeroing matters for the text: strncpy writes no terminator when the product fills all 63
    // places, and the last byte is then the zero set here. A null product goes out as an empty
    // text.
    CMD_C_PaySuccess pay{};
    if (szProduct) {
        // The product text is cut to the record's 63 characters and its terminator.
        std::strncpy(pay.szProduct, szProduct, sizeof pay.szProduct - 1);
    }
    pay.cbFlag = cbFlag;
    // The record holds 32-bit amounts, so callers have to stay within that range.
    pay.lMoney = static_cast<int32_t>(lMoney);
    pay.lScore = static_cast<int32_t>(lScore);
    pay.lPearl = static_cast<int32_t>(lPearl);
    sendData(SUB_C_PAY_SUCCESS, &pay, sizeof pay);
}

void TollViewLayer::SendShare(unsigned char cbKind) {
    sendData(SUB_C_SHARE, &cbKind, 1);
}

void TollViewLayer::SendReceiveLand() {
    sendData(SUB_C_RECEIVE_LAND);
}

// Checks in the order pearls, then cannon, and each failure leads to its remedy: the quick
// payment, or the quick unlock of the very cannon needed. Having exactly the price or the needed
// cannon is enough. Scene numbers must fit in one byte, because the lookup and the record both
// narrow them.
void TollViewLayer::SendLockScene(unsigned short wScene) {
    const LockScene* chest = g_GlobalUnits.getTollChest(static_cast<uint8_t>(wScene));
    if (!chest) {
        showMessage("lock_scene_cfg_error");
        return;
    }
    if (getPearl() < chest->lPearlPrice) {
        openPopup(kPopupQuickPay);
        return;
    }
    if (getMaxCannon() < chest->lNeedCannon) {
        m_progress->openQuickLockCannon(static_cast<uint16_t>(chest->lNeedCannon));
        return;
    }
    CMD_C_LockScene lock{};
    lock.cbScene = static_cast<uint8_t>(wScene);
    sendData(SUB_C_LOCK_SCENE, &lock, sizeof lock);
}

// Zero means the player declined. The server hears of it first, then the bonus games close the
// compare game on this side; SendCompareContinue follows the same pattern.
void TollViewLayer::SendComfirmCompare(unsigned char cbConfirm) {
    sendData(SUB_C_COMPARE_CONFIRM, &cbConfirm, 1);
    if (cbConfirm == 0 && m_bonus) m_bonus->compareClosed();
}

void TollViewLayer::SendChooseResult(unsigned char cbChoice) {
    sendData(SUB_C_CHOOSE_COMPARE, &cbChoice, 1);
}

void TollViewLayer::SendCompareContinue(unsigned char cbContinue) {
    sendData(SUB_C_COMPARE_CONTINUE, &cbContinue, 1);
    if (cbContinue == 0 && m_bonus) m_bonus->compareClosed();
}

void TollViewLayer::SendComeMary() {
    sendData(SUB_C_MARY_COME);
}

// Two steps share this call: with true the server is told, with false the toad's screen is opened
// here. The second does nothing if m_bJinchan is already set, so a repeated call cannot open the
// screen twice.
void TollViewLayer::SendComeJinchan(bool bSend) {
    if (bSend)
        sendData(SUB_C_JINCHAN_COME);
    else if (!m_bJinchan) {
        setJinchanView(true);
        if (m_bonus) m_bonus->openJinchanView();
    }
}

// nBytes counts bytes, not bets. The record starts zeroed and goes out at full size, so bets that
// were not given arrive as 0; a null pointer sends a record of zeros.
void TollViewLayer::SendJinchanResult(int* pBets, int nBytes) {
    CMD_C_JinchanBet bet{};
    // Never more than the record holds, never a negative count.
    const int n = std::max(0, std::min<int>(nBytes, static_cast<int>(sizeof bet)));
    if (pBets && n > 0) std::memcpy(&bet, pBets, static_cast<std::size_t>(n));
    sendData(SUB_C_JINCHAN_BET, &bet, sizeof bet);
}

// Ends what onMaryWon and ComeInMary began: the first set the game's state, the second hid the
// level.
void TollViewLayer::SendMaryEnd() {
    setMaryView(false);
    setViewVisiable(true);
}

// The toad's counterpart: the level was hidden when SUB_S_JINCHAN_START arrived.
void TollViewLayer::SendJinchanEnd() {
    setJinchanView(false);
    setViewVisiable(true);
}

void TollViewLayer::SendReview() {
    sendData(SUB_C_REVIEW);
}
