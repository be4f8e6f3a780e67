// The server's life: construction, the level lifecycle, the frame step and
// the timer events.
#include "Classes/server/game/FishesManageServer.h"

#include <cstdlib>

#include "Classes/bonus/compare/CompareControl.h"
#include "Classes/bonus/jinchan/JinchanControl.h"
#include "Classes/bonus/mary/MaryControl.h"
#include "Classes/core/ServerRand.h"

#include "Classes/common/TextConf.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishLineup.h"
#include "Classes/fishworld/FishRandSwatch.h"
#include "Classes/fishworld/FishScript.h"
#include "Classes/fishworld/FishTollGate.h"
#include "Classes/fishworld/FishTrack.h"
#include "Classes/fishworld/RunningToll.h"
#include "Classes/server/accounts/DailyTaskRules.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/accounts/FishContral.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/accounts/UsageStats.h"
#include "Classes/server/accounts/UserScoreStore.h"
#include "Classes/server/tasks/TaskManage.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace FishSpace {

// Null until share(true) has built the server, and null again from the start of purge().
FishesManageServer* FishesManageServer::m_pFishManage = nullptr;

namespace {

// Owner of the one server; m_pFishManage is its plain alias.
std::unique_ptr<FishesManageServer> g_server;

// The fish world reads the running level through this hook.
int RunningTollFromGlobalUnits() {
    // Read anew on each call, so a change of level is seen without setting the hook again.
    return g_GlobalUnits.m_cbToll;
}

}  // namespace

FishesManageServer* FishesManageServer::share(bool bCreate) {
    if (m_pFishManage != nullptr) return m_pFishManage;
    if (!bCreate) {
        FISH_CHECK_FAILED();
        return nullptr;
    }
    // Told before the configuration and the record are loaded, so the creation comes ahead of
    // whatever the load reports.
    if (SessionTap* tap = SessionTap::installed())
        tap->tapCall(SessionTap::Call::Create, nullptr, 0);
    ServerConfig::share()->loadcfg(false);
    // The constructor is private to this function: the pointer is stored
    // first, then the record is loaded and the profit control created, so
    // that anything reached during the load already finds the server.
    g_server.reset(new FishesManageServer());
    m_pFishManage = g_server.get();
    m_pFishManage->LoadLocalData();
    // Until this line hostContral() and taskContral() have no object to refer to, so code reached
    // from LoadLocalData must not call them.
    m_pFishManage->m_pFishContral = std::make_unique<FishContral>();
    m_pFishManage->m_pFishContral->init(ServerConfig::share());
    return m_pFishManage;
}

void FishesManageServer::purge() {
    // The alias goes first, so code that runs during destruction cannot get the dying server from
    // share(). A later share(true) builds a new one.
    m_pFishManage = nullptr;
    g_server.reset();
}

void FishesManageServer::SetFixedSeed(std::optional<long> seed) {
    engine::setFixedRandomSeed(seed);
}

std::optional<long> FishesManageServer::GetFixedSeed() {
    return engine::fixedRandomSeed();
}

FishesManageServer::FishesManageServer() {
    SetRunningTollSource(&RunningTollFromGlobalUnits);
    // These two timers are set only here. KillAllTimer in UserLeavel removes them, and loadCfg
    // does not set them again.
    SetTimer(kTimerWriteLockScene, 60000, -1, 0);
    SetTimer(kTimerIdleSecond, 1000, -1, 0);
    BindRequests();
    BindBonusGames();
    CreateMary();
}

FishesManageServer::~FishesManageServer() {
    // Fish records go before the task manager that points at them.
    releaseAll();
    // The hook is a plain function pointer set by the constructor. It is taken back after
    // releaseAll, so the level can still be read while the fish are released.
    SetRunningTollSource(nullptr);
}

void FishesManageServer::LoadLocalData() {
    m_lowReceive.lBeforeLowTime = UserScoreStore::LoadLocalData(m_UserScoreStatus);
}

void FishesManageServer::SeedGenerator() {
    ServerSrand48(engine::randomSeed());
}

SessionTap* FishesManageServer::OuterTap() const {
    // A public call reports first and opens its CallScope second; the other way round the depth
    // would already be 1 and nothing would be reported. If a notification sent inside UserSitdown
    // leads to addUserInfo, the depth is 1 there and the tap hears only the sit-down.
    return m_iCallDepth == 0 ? SessionTap::installed() : nullptr;
}

void FishesManageServer::TapCall(SessionTap::Call call, std::initializer_list<int64_t> args) const {
    if (SessionTap* tap = OuterTap())
        tap->tapCall(call, args.begin(), static_cast<int>(args.size()));
}

void FishesManageServer::loadCfg() {
    TapCall(SessionTap::Call::LoadCfg, {g_GlobalUnits.m_cbToll, m_cbMode});
    CallScope scope(m_iCallDepth);
    // Each loader does its work only while its table is empty, so the
    // tables are read once per process.
    FishTrack::LoadAllTrackData();
    FishScript::LoadAllScriptData();
    FishLineup::LoadAllFishLieupData();
    FishTollGate::LoadAllTollGateData();
    FishRandSwatch::LoadAllRandSwatchData();

    // The store and the gate are made after the tables have been read and before Reset below,
    // which needs the store.
    if (!m_pRandSwatch) m_pRandSwatch = std::make_unique<FishRandSwatch>();
    CreateTollGate();

    // Seeded after the tables and before the swatch reset and the task timers, so with a fixed
    // seed whatever these draw from the generator starts from the same point in each run.
    SeedGenerator();
    m_pRandSwatch->Reset(1, 0);

    ServerConfig* cfg = ServerConfig::share();
    cfg->loadTaskCfg(g_GlobalUnits.m_cbToll);
    // The manager is made once and kept from level to level. What changes per level is the
    // configuration, reloaded above, and the timers, set again below because UserLeavel killed
    // them.
    if (!m_pTaskManage) {
        m_pTaskManage = std::make_unique<TaskManage>(cfg->getTaskCfg(), *this);
    }
    m_pTaskManage->initTimer();

    // Needed for each level, since UserLeavel ends this timer along with the others.
    SetTimer(kTimerWriteScore, 5000, -1, 0);

    UsageBaseInfo info;
    info.iToll = g_GlobalUnits.m_cbToll;
    usageStats().setBaseInfo(info);
    usageStats().setRecords(&m_UserScoreStatus, m_pFishContral->GetAccumulate(),
                            m_pFishContral->GetUserStatus());
}

void FishesManageServer::ShowStartNextTollGateID(int iToll, int iSwatch, int iLineup, int iFrame,
                                                 int iUnused, bool bShow) {
    TapCall(SessionTap::Call::LevelOpen, {iToll, iSwatch, iLineup, iFrame, iUnused, bShow ? 1 : 0,
                                          g_GlobalUnits.m_cbToll, m_cbMode});
    CallScope scope(m_iCallDepth);
    // Clearing the world and taking the lowest cannon also happen when bShow is false; only the
    // start of the gate is left out.
    ClearAllElement(false);
    m_wSceneLowCannon = FishHelper::getSceneLowCannon();
    if (!bShow) return;
    FishTollGate* gate = getTollGate();
    if (!FISH_CHECK(gate != nullptr)) return;  // loadCfg has not run
    gate->SetNowTollGateInfo(iToll, iSwatch, iLineup, 255, iFrame, iUnused);
}

int FishesManageServer::RandStartBackground(int iToll) {
    TapCall(SessionTap::Call::Background, {iToll});
    CallScope scope(m_iCallDepth);
    FishTollGate* gate = getTollGate();
    return gate != nullptr ? gate->RandBGID(iToll) : 0;
}

void FishesManageServer::SeatPlayer(int64_t lCoins, uint16_t wLockCannon, uint16_t wCannon) {
    TapCall(SessionTap::Call::Seat, {lCoins, wLockCannon, wCannon});
    // Written straight into the record, past UpdateServerScore and without touching lChangeScore,
    // so seating alone does not make an unforced WriteScore save.
    m_UserScoreStatus.lUserScore = lCoins;
    // The unlocked multiple only rises here: asking for 100 with 300 unlocked keeps 300, asking
    // for 500 gives 500.
    if (m_UserScoreStatus.wLockCannon < wLockCannon) m_UserScoreStatus.wLockCannon = wLockCannon;
    m_UserScoreStatus.wCannon = wCannon;
}

void FishesManageServer::UserSitdown(unsigned short wChairID) {
    TapCall(SessionTap::Call::SitDown, {wChairID});
    CallScope scope(m_iCallDepth);
    OnGameMsgGetScene(nullptr, 0, wChairID);
}

int FishesManageServer::OnGameMsgGetScene(const void* /*pData*/, unsigned short /*wDataSize*/,
                                          unsigned short /*wChairID*/) {
    const CMD_S_UserInfo info = UserScoreStore::buildUserInfo(m_UserScoreStatus);
    sendData(SUB_S_USER_INFO, &info, sizeof(info));
    return 1;
}

void FishesManageServer::Update(int iPendingFrames) {
    // Fetched before the scope below raises the depth, and kept, so the same tap gets both the
    // start and the end of the frame.
    SessionTap* tap = OuterTap();
    if (tap != nullptr) tap->tapFrame(iPendingFrames);
    {
        CallScope scope(m_iCallDepth);
        // Read once, so the world step and the task step agree on the frame even if a timer event
        // changes m_cbFreeze in between. Such a change takes effect with the next frame.
        const bool frozen = m_cbFreeze != 0;
        FishesManage::Update(iPendingFrames, frozen);
        if (m_pTaskManage) {
            m_pTaskManage->UpdateLIKuiMulity();
            if (!frozen) m_pTaskManage->Update();
        }
    }
    if (tap != nullptr) tap->tapFrameDone();
}

void FishesManageServer::OnTimerEvent(int iTimerID, int iParam) {
    // Ids 14 to 18 stand for skills 1 to 5. The base id 13 itself is outside the range and falls
    // through to the tasks.
    if (iTimerID > kTimerSkillBase && iTimerID <= kTimerSkillBase + kSkillCount) {
        SendSkillTimeup(iTimerID - kTimerSkillBase);
        return;
    }
    switch (iTimerID) {
        case kTimerWriteScore:
            WriteScore(0);
            // Asks for the installed tap directly: timers run inside Update, where the depth is
            // above 0 and OuterTap would answer null. The tap is told on each tick, also when
            // WriteScore had nothing to store.
            if (SessionTap* tap = SessionTap::installed()) tap->tapSave();
            return;
        // Both ids end here so that they are not passed on to the task manager by the default
        // case.
        case 12:
        case kTimerIdleSecond:
            return;
        case kTimerLowSend:
            OperateLowSend(1);
            return;
        case kTimerWriteLockScene:
            EveryTaskHelper::WriteLockScene();
            return;
        default:
            if (m_pTaskManage) m_pTaskManage->OnTimerEvent(iTimerID, iParam);
            return;
    }
}

void FishesManageServer::Reset(unsigned short /*wChairID*/) {
    WriteScore(1);
    if (m_pTaskManage) m_pTaskManage->reset();
    for (uint8_t& flag : m_cbSkill) flag = 0;
    // A super cannon cut off by the end of the level leaves 10000 selected.
    if (m_UserScoreStatus.wCannon > m_UserScoreStatus.wLockCannon) {
        // With 10000 selected and 1000 unlocked, the cannon goes back to wLastCannon; an ordinary
        // selection at or below the unlocked multiple stays. The forced save above has already run
        // by then, and LoadLocalData applies its own cap to the stored line.
        m_UserScoreStatus.wCannon = m_UserScoreStatus.wLastCannon;
    }
}

void FishesManageServer::UserLeavel(unsigned short wChairID) {
    TapCall(SessionTap::Call::Leave, {wChairID});
    CallScope scope(m_iCallDepth);
    // Comes first, so the save, the task reset and the closing of the bonus games still see the
    // level number and the live fish. The timers are killed after that, which also removes any
    // that the resets left running.
    Reset(wChairID);
    ResetBonusGames();
    g_GlobalUnits.m_cbToll = 0;
    KillAllTimer();
    releaseAll();
    m_cbFreeze = 0;
    if (m_pTaskManage) m_pTaskManage->releaseAll();
}

// The loop takes the front fish until the list is empty, so it relies on EraseFishFromVC removing
// the fish it is given from m_vcFish. No iterator is held, because the list shrinks with each
// step.
int FishesManageServer::OnTideOver() {
    while (!m_vcFish.empty()) EraseFishFromVC(m_vcFish.front());
    return 1;
}

int FishesManageServer::GetCurrentFrame() const {
    // Before loadCfg has made the gate the answer is 0, which callers cannot tell from a gate
    // standing at frame 0.
    return m_pTollGate ? m_pTollGate->GetCurrentFrame() : 0;
}

int FishesManageServer::GetMaxFrame() const {
    return m_pTollGate ? m_pTollGate->GetMaxFrame() : 0;
}

bool FishesManageServer::GetSkillOpen(int k) const {
    // Skills count from 1 while the array counts from 0: hostSuperCannon asks for 5 and reads
    // index 4. Numbers such as 0 or 6 answer false and never reach the array.
    if (k < 1 || k > kSkillCount) return false;
    return m_cbSkill[k - 1] != 0;
}

bool FishesManageServer::hostCannonChangeBlocked() const {
    // Either task state is enough to block the change. Without a task manager, as before the first
    // loadCfg, nothing blocks it.
    return m_pTaskManage && (m_pTaskManage->DoubleAtv() || m_pTaskManage->LightAct());
}

bool FishesManageServer::taskInLineup() const {
    // The gate's own line-up is asked for the current frame first; the base class state decides
    // when the gate is absent or says no.
    if (m_pTollGate && m_pTollGate->GetLineup().CheckInLineup(GetCurrentFrame())) return true;
    return IsLineup();
}

void FishesManageServer::CreateFish(bool lineup, std::vector<ScriptFrame>* frames,
                                    std::vector<FishInSwatch>* swatchFish, int backlog) {
    CreateSpawnStepFish(lineup, frames, swatchFish, backlog);
}

void FishesManageServer::OfferSwatchFishToTasks(FishBase* fish) {
    if (m_pTaskManage) m_pTaskManage->AtvTaskFish(fish);
}

void FishesManageServer::SendTollGateInfoToClient(unsigned short /*wChairID*/) {
    // Zeroed at the start, so without a gate the notification still goes out with all fields 0.
    CMD_S_TollInfo info{};
    if (const FishTollGate* gate = getTollGate()) {
        info.iToll = gate->GetToll();
        info.iLineUp = gate->GetLineupID();
        info.iRandSwatch = gate->GetSwatchID();
        info.iCurrentFrame = gate->GetCurrentFrame();
        info.iGateCode = gate->GetState();
    }
    sendData(SUB_S_TOLL_INFO, &info, sizeof(info));
}

void FishesManageServer::SendTollGateInfoToClient(bool bPrepare, int iValue) {
    FishesManage::SendTollGateInfoToClient(bPrepare, iValue);
    if (m_pTaskManage) m_pTaskManage->LightFinish();
}

const char* FishesManageServer::GetText(const char* key) {
    return TextConf::GetText(key);
}

const char* FishesManageServer::GetArrayText(const char* key, int index) {
    return TextConf::GetArrayText(key, index);
}

int FishesManageServer::getArrayTextCount(const char* key) {
    return TextConf::getArrayTextCount(key);
}

void FishesManageServer::PostNetMessage(void* /*pData*/, int /*iSize*/, long /*lParam*/) {}

bool FishesManageServer::WriteScore(int bForce) {
    // While share() is still loading the record the profit control is null; a save made then
    // stores the record line and skips the accounts.
    return UserScoreStore::WriteScore(m_UserScoreStatus, m_pFishContral.get(), bForce);
}

void FishesManageServer::addUserInfo(long long& lScore, long long& lPearl) {
    TapCall(SessionTap::Call::Credit, {lScore, lPearl});
    CallScope scope(m_iCallDepth);
    // The store works back through this object as its AccountsHost, so the credit ends in
    // UpdateServerScore and the notification in sendData.
    UserScoreStore::addUserInfo(*this, lScore, lPearl);
}

uint16_t FishesManageServer::GetLevel() const {
    return FishHelper::getLevel(m_UserScoreStatus.lExpression);
}

bool FishesManageServer::SendCompare(long long lWin) {
    // The test for an installed starter must come first, because calling an empty std::function
    // throws.
    return m_compareStarter && m_compareStarter(lWin);
}

bool FishesManageServer::CheckEveryTaskStatus(unsigned char cbFishType) {
    // An installed counter takes the place of the daily task rules, so no task progress is counted
    // by them while it is set.
    if (m_everyTaskCounter)
        m_everyTaskCounter(cbFishType);
    else
        DailyTaskRules::CheckEveryTaskStatus(*this, g_GlobalUnits.m_cbToll, cbFishType);
    return true;
}

}  // namespace FishSpace
