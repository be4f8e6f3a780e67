// FishesManageServer: the in-process rules server, one per process.
//
// Owns the player record, the profit control, the task manager and the
// random-swatch store, and through its base FishesManage the fish world of
// the running level and the millisecond timer table. The level screen
// attaches itself with Init(callback, sink), sends requests through
// OnGameNetMessage and steps the world with Update() once per 25 ms of game
// time; every notification a request or a frame causes reaches the sink
// before the call returns. Main thread only; requests may re-enter from
// inside a notification.
//
// Life of a level: share(true) -> setMode / Init(null, null) -> loadCfg()
// (paths, scripts, gate, seed, task switches of g_GlobalUnits.m_cbToll) ->
// Init(view, view) -> ShowStartNextTollGateID(toll, 0, 0, 0, 1, true) ->
// UserSitdown(0) -> Update(...) per frame -> UserLeavel(0).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/core/CMD_Fish.h"
#include "Classes/core/RequestDispatcher.h"
#include "Classes/core/SessionTap.h"
#include "Classes/fishworld/FishesManage.h"
#include "Classes/server/accounts/AccountsHost.h"
#include "Classes/server/accounts/LowReceiveTimetable.h"
#include "Classes/server/accounts/PayHelper.h"
#include "Classes/server/accounts/UserScoreStatus.h"
#include "Classes/server/tasks/TaskHost.h"

class CompareControl;
class FishContral;
class JinchanControl;

namespace FishSpace {

class FishRandSwatch;
class MaryControl;
class TaskManage;

// Timer ids of the server's own events.
constexpr int kTimerWriteScore = 1;          // 5000 ms, endless: save when coins changed
constexpr int kTimerSkillBase = 13;          // 13 + k: skill k ran out
constexpr int kTimerLowSend = 500;           // zero-score relief countdown
constexpr int kTimerWriteLockScene = 10000;  // 60000 ms, endless, until the first level ends
constexpr int kTimerIdleSecond = 10001;      // 1000 ms, endless, no action
// Multiple of the super cannon (skill 5) and the highest ladder multiple.
constexpr uint16_t kSuperCannonMulity = 10000;
constexpr uint16_t kTopCannonMulity = 1000;
constexpr int kSkillCount = 5;

class FishesManageServer : public FishesManage, public AccountsHost, public TaskHost {
public:
    // Mode after construction, after start-up, and while a level screen is attached.
    static constexpr uint8_t kModeNew = 255;
    static constexpr uint8_t kModeStarted = 3;
    static constexpr uint8_t kModeLevel = 0;

    // The server; created (configuration, record, profit control) when
    // bCreate and there is none yet. share(false) without a server logs a
    // failed check and answers null.
    static FishesManageServer* share(bool bCreate);
    // Destroys the server (tests and tools; the game never calls it).
    static void purge();

    // Seeding of the 48-bit generator. The server and every loadCfg seed it
    // with engine::clock() seconds; with a fixed seed set, loadCfg uses that
    // value instead (tests, replays, the simulator). nullopt restores the clock.
    static void SetFixedSeed(std::optional<long> seed);
    static std::optional<long> GetFixedSeed();

    ~FishesManageServer() override;

    // --- level life ---------------------------------------------------------
    // Prepares a level: tables once, gate and swatch store, seed, the task
    // switches of the current level and the task timers, timer 1, statistics.
    void loadCfg();
    // Clears the world, takes the scene's lowest cannon and, when bShow,
    // starts the gate on the level (fish ids from 256).
    void ShowStartNextTollGateID(int iToll, int iSwatch, int iLineup, int iFrame, int iUnused,
                                 bool bShow);
    // The loading screen's background draw for the coming level (the gate's
    // RandBGID); 0 before loadCfg made the gate.
    int RandStartBackground(int iToll);
    // Tools that play without a saved game (the simulator) give the player
    // these coins and at least this unlocked cannon, and select `cannon`.
    void SeatPlayer(int64_t lCoins, uint16_t wLockCannon, uint16_t wCannon);
    // The view sat down: notification 112.
    void UserSitdown(unsigned short wChairID);
    // Notification 112 (CMD_S_UserInfo) from the player record; 1.
    int OnGameMsgGetScene(const void* pData, unsigned short wDataSize, unsigned short wChairID);
    // One 25 ms frame: the world (timers first; nothing moves while frozen),
    // the growing boss, then the task events unless frozen.
    void Update(int iPendingFrames);
    int Update(int backlog, bool frozen) override { return FishesManage::Update(backlog, frozen); }
    // Server timers 1, 13 + k, 500, 10000, 10001; every other id goes to the tasks.
    void OnTimerEvent(int iTimerID, int iParam) override;
    // End of a level: save now, tasks reset, skills off, cannon back from
    // a cut-off super cannon.
    void Reset(unsigned short wChairID);
    // Leaving the level: Reset, no level, every timer gone, world released.
    void UserLeavel(unsigned short wChairID);
    // Request 120: every live fish leaves the list (the view is told); 1.
    int OnTideOver();

    uint8_t getMode() const { return m_cbMode; }
    void setMode(uint8_t cbMode) { m_cbMode = cbMode; }
    int GetCurrentFrame() const;
    int GetMaxFrame() const;
    UserScoreStatus* GetUserScoreStatus() { return &m_UserScoreStatus; }
    FishContral* GetFishContral() { return m_pFishContral.get(); }
    TaskManage* GetTaskManage() { return m_pTaskManage.get(); }
    uint16_t GetSceneLowCannon() const { return m_wSceneLowCannon; }
    bool GetSkillOpen(int k) const;
    bool IsFrozen() const { return m_cbFreeze != 0; }

    // --- messages -------------------------------------------------------------
    // The request entry: dispatch through the request table (size checks
    // first); the handler's result, 0 for a refused or unknown request.
    int OnGameNetMessage(unsigned short wSubCmdID, const void* pData, unsigned short wDataSize,
                         unsigned short wChairID);
    // Serves a request the server leaves to another module (the bonus games:
    // 121-124, 127, 128). False while a request runs or outside the table.
    bool BindRequest(unsigned short wSubCmdID, RequestHandler handler);
    // Does nothing.
    void PostNetMessage(void* pData, int iSize, long lParam);
    // Notification 101: level, line-up, swatch, frame and gate state.
    void SendTollGateInfoToClient(unsigned short wChairID);
    // Notification 123, then the task light effect ends.
    void SendTollGateInfoToClient(bool bPrepare, int iValue) override;
    // Texts of the current language.
    const char* GetText(const char* key) override;
    const char* GetArrayText(const char* key, int index) override;
    int getArrayTextCount(const char* key) override;

    // --- shots and kills ------------------------------------------------------
    // Request 101. A refusal sends nothing; for a wrong multiple the current
    // cannon is written into wShotMulity of the caller's record, which must
    // therefore be writable.
    int OnGameMsgShotReq(const void* pData, unsigned short wDataSize, unsigned short wChairID);
    // Request 102: task step first, then the ordinary kill rule.
    virtual int OnGameMsgImpact(const void* pData, unsigned short wDataSize,
                                unsigned short wChairID);
    // Kills and pays the fish of a net (cbMode 255: each judged by CheckDead;
    // any other mode: all die; mode 16: the caller pays) and sends 100.
    virtual void CallBackJudgeFishInNetFromClient(int iBulletID, std::vector<FishBase*>& vcFish,
                                                  unsigned char cbMode, unsigned short wMulity,
                                                  bool bDouble, unsigned short wHitCount);
    // One fish's chance: r = RandInt(0, 9999) below GetKillThreshold.
    bool CheckDead(unsigned short wChairID, unsigned short wHitCount, unsigned short wLife,
                   unsigned short wMulity, unsigned char cbDouble);
    // The kill threshold out of 10000: ((10000 / hits) / life) x p, halved
    // for a double shot the double pool cannot pay. 0 for zero hits or life.
    int GetKillThreshold(unsigned short wChairID, unsigned short wHitCount, unsigned short wLife,
                         unsigned short wMulity, unsigned char cbDouble) const;
    // The first live fish with that pair; null for a task fish when bSkipTask.
    FishBase* FindFish(long lFishID, long lMemberIndex, bool bSkipTask);
    // Charges a shot at the current cannon (coins, experience, pools).
    void ShotScore(unsigned short wChairID);
    // Pays a win (coins; the profit control counts it).
    void DeadScore(unsigned short wChairID, long lWin);
    // The one operation for every coin, experience and pearl change.
    void UpdateServerScore(int32_t lScore, int32_t lExp, int32_t lPearl, uint16_t wLockCannon,
                           bool bAccount, bool bWrite, float fRate);
    // The score event with the record's coins, pearls and experience.
    void SendChangeScore();

    // --- player record --------------------------------------------------------
    // Save when forced or when coins changed since the last save.
    virtual bool WriteScore(int bForce);
    bool WriteLocalScore() { return WriteScore(1); }
    void changeUserInfo() { WriteLocalScore(); }
    // Credits a reward popup's coins and pearls, then notification 133.
    void addUserInfo(long long& lScore, long long& lPearl);
    uint16_t GetLevel() const;
    int64_t getRealScore() const { return m_UserScoreStatus.lUserScore; }
    int64_t getRealExpression() const { return m_UserScoreStatus.lExpression; }
    int64_t getRealPearl() const { return m_UserScoreStatus.lUserPearl; }
    uint16_t getRealLockCannon() const { return m_UserScoreStatus.wLockCannon; }
    uint16_t getRealCannon() const { return m_UserScoreStatus.wCannon; }

    // --- cannon, skills, relief and credits -----------------------------------
    int OnChangeCannon(const void* pData, unsigned short wDataSize, unsigned short wChairID);
    int OnChangeCannon(unsigned short wCannon);
    int OnUnLockCannon(const void* pData, unsigned short wDataSize);
    int OnLockScene(const void* pData, unsigned short wDataSize);
    // Request 110: buy skill 1..5 with pearls; 117.
    int OnSkill(const void* pData, unsigned short wDataSize);
    // Timer 13 + k: skill k ends (118), unless a super cannon must outlive it.
    void SendSkillTimeup(int k);
    // Ends a super cannon that outlived its timer (double state or chain ended).
    void superCannonSkillOver();
    void doubleTimeup() { superCannonSkillOver(); }
    int OnLowReceive(const void* pData, unsigned short wDataSize);
    void OperateLowSend(int iType);
    int OnPaySuccess(const void* pData, unsigned short wDataSize);
    int OnShare(const void* pData, unsigned short wDataSize);
    int OnCardValid(const void* pData, unsigned short wDataSize);
    int OnReceiveUseCard(const void* pData, unsigned short wDataSize);
    int OnReceiveLand(const void* pData, unsigned short wDataSize);
    int OnReview();
    int OnReceiveNews(const void* pData, unsigned short wDataSize);
    // 129: claim the relief timetable's slot (LowReceiveTimetable::claim).
    int OnReceiveLowTime(const void* pData, unsigned short wDataSize);
    int getNextLowReceive(int& iLeftTime, long& lGold, long& lPearl, int& iPrevIndex,
                          int& iNextIndex, bool& bCanReceive);
    void LowReceiveServerTimeCallback();
    void SendLand(int iDay, int iValue);
    int getBeforeLowTime() const { return m_lowReceive.lBeforeLowTime; }
    // getNextLowReceive as one record; the announcement of the slot is used
    // up (the local notifications announce).
    LowReceiveLook nextLowReceive();
    // The same without using up the slot's announcement (the screens' look
    // at the timetable).
    LowReceiveLook peekLowReceive() const;
    std::string getGGPayRmbShow(int iAmount) { return m_priceText.getGGPayRmbShow(iAmount); }
    void setGGPayRmbRate(const char* szTag, float fRate) {
        m_priceText.setGGPayRmbRate(szTag, fRate);
    }

    // --- daily tasks ----------------------------------------------------------
    // Counts a catch of a fish type for the current scene's daily task
    // (DailyTaskRules); always true. A counter installed here replaces it
    // (tests that watch the catches).
    bool CheckEveryTaskStatus(unsigned char cbFishType);
    void SetEveryTaskCounter(std::function<void(unsigned char)> counter) {
        m_everyTaskCounter = std::move(counter);
    }

    // --- bonus games ------------------------------------------------------------
    // A boss finish offers the compare game; the bonus module installs its
    // starter (none: nothing starts). True when a game is open afterwards:
    // only then may the view be told of the offer (a stake of 0 opens none).
    // The slot-ring catch is reported to the second starter as well (tests,
    // tools).
    bool SendCompare(long long lWin);
    void SetBonusStarters(std::function<bool(long long)> compare,
                          std::function<void(unsigned short)> mary) {
        m_compareStarter = std::move(compare);
        m_maryStarter = std::move(mary);
    }
    // --- slot ring (ServerMary.cpp; rules in Classes/bonus/mary) ---
    // The slot-ring fish was caught at base cannon wBase: the game is pending
    // (MaryControl::Active). False only when the configuration refused the
    // game: the fish is not caught then.
    bool StartMary(unsigned short wBase);
    // Request 124: draw, credit, pool 3, notification 130 (MaryCome.h); 1.
    int OnMaryCome(const void* pData, unsigned short wDataSize);
    MaryControl* GetMaryControl() { return m_pMaryControl.get(); }
    // The compare and golden-toad rules (ServerBonusGames.cpp binds their
    // requests 121-123, 127 and 128 and installs the compare starter).
    CompareControl* GetCompareControl() { return m_pCompare.get(); }
    JinchanControl* GetJinchanControl() { return m_pJinchan.get(); }

    // --- fixed answers ----------------------------------------------------------
    int SwitchBufferIndex(unsigned char) { return 0; }
    const char* GetNickName(unsigned short) { return ""; }
    long GetUserScore(unsigned short) { return 0; }
    int GetPumpRatoi(unsigned short) { return 0; }
    int GetDeductRate(unsigned short) { return 0; }
    int ReadConfig() { return 1; }
    int SendTestMessage() { return 1; }

    // --- AccountsHost -----------------------------------------------------------
    UserScoreStatus& hostRecord() override { return m_UserScoreStatus; }
    FishContral& hostContral() override { return *m_pFishContral; }
    void hostUpdateScore(int32_t lScore, int32_t lExp, int32_t lPearl, uint16_t wLockCannon,
                         bool bAccount, bool bWrite, float fRate) override {
        UpdateServerScore(lScore, lExp, lPearl, wLockCannon, bAccount, bWrite, fRate);
    }
    void hostSend(uint16_t wSubCmdID, const void* pData, uint16_t wDataSize) override {
        sendData(wSubCmdID, pData, wDataSize);
    }
    ServerTimer& hostTimers() override { return *this; }
    bool hostWriteScore(int bForce) override { return WriteScore(bForce); }
    bool hostSuperCannon() const override { return GetSkillOpen(5); }
    uint16_t hostSceneLowCannon() const override { return m_wSceneLowCannon; }
    bool hostCannonChangeBlocked() const override;

    // --- TaskHost -----------------------------------------------------------------
    ServerTimer& taskTimers() override { return *this; }
    FishContral& taskContral() override { return *m_pFishContral; }
    int taskFrame() const override { return GetCurrentFrame(); }
    int taskMaxFrame() const override { return GetMaxFrame(); }
    bool taskInLineup() const override;
    const std::vector<FishBase*>& taskLiveFish() const override { return getVCFish(); }
    FishBase* taskFindFish(long lFishID, long lMemberIndex, bool bSkipTask) override {
        return FindFish(lFishID, lMemberIndex, bSkipTask);
    }
    uint16_t taskCannon() const override { return getRealCannon(); }
    uint16_t taskLockCannon() const override { return getRealLockCannon(); }
    void taskSend(uint16_t wSubCmdID, const void* pData, uint16_t wDataSize) override {
        sendData(wSubCmdID, pData, wDataSize);
    }
    void taskRemoveShot(uint16_t wChairID, uint16_t wBulletID) override {
        RemoveShot(wChairID, wBulletID, false);
    }
    void taskKillFish(int iBulletID, std::vector<FishBase*>& vcFish, uint8_t cbTask,
                      uint16_t wMulity, bool bDouble, uint16_t wHitCount) override {
        CallBackJudgeFishInNetFromClient(iBulletID, vcFish, cbTask, wMulity, bDouble, wHitCount);
    }
    void taskPayWin(long lWin) override { DeadScore(0, lWin); }
    void taskCreditPearls(int32_t lPearl) override {
        UpdateServerScore(0, 0, lPearl, 0, true, true, 1.0f);
    }
    void taskCountCatch(uint8_t cbFishType) override { CheckEveryTaskStatus(cbFishType); }
    void taskDoubleOver() override { doubleTimeup(); }
    void taskChainOver() override { superCannonSkillOver(); }
    bool taskOfferCompare(long long lWin) override { return SendCompare(lWin); }
    bool taskStartSlotRing(uint16_t wBase) override { return StartMary(wBase); }

protected:
    // Built by share(true) only.
    FishesManageServer();
    // The spawn step: line-up frames and swatch entries become fish.
    void CreateFish(bool lineup, std::vector<ScriptFrame>* frames,
                    std::vector<FishInSwatch>* swatchFish, int backlog) override;
    // Each swatch single fish is offered to the task events.
    void OfferSwatchFishToTasks(FishBase* fish) override;

private:
    // Counts the server calls in progress, so the session tap hears only
    // the outermost call (and can mark a request made from inside one).
    struct CallScope {
        explicit CallScope(int& depth) : m_depth(depth) { ++m_depth; }
        ~CallScope() { --m_depth; }
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;
        int& m_depth;
    };
    // The installed tap when this is an outermost call, else null.
    SessionTap* OuterTap() const;
    void TapCall(SessionTap::Call call, std::initializer_list<int64_t> args) const;

    void LoadLocalData();
    void BindRequests();
    void CreateMary();
    void BindBonusGames();
    // Leaving the level closes an open compare game and golden-toad visit.
    void ResetBonusGames();
    void SeedGenerator();

    uint8_t m_cbSkill[kSkillCount] = {0, 0, 0, 0, 0};  // skill k at k - 1
    uint8_t m_cbFreeze = 0;
    UserScoreStatus m_UserScoreStatus{};
    std::unique_ptr<FishContral> m_pFishContral;
    std::unique_ptr<TaskManage> m_pTaskManage;
    std::unique_ptr<FishRandSwatch> m_pRandSwatch;
    std::unique_ptr<MaryControl> m_pMaryControl;
    uint8_t m_cbMode = kModeNew;
    uint16_t m_wSceneLowCannon = 0;
    LowReceiveState m_lowReceive;  // m_lBeforeLowTime, m_iLastPushHour
    PayPriceText m_priceText;
    RequestDispatcher m_dispatcher;
    std::function<void(unsigned char)> m_everyTaskCounter;
    std::function<bool(long long)> m_compareStarter;
    std::function<void(unsigned short)> m_maryStarter;
    std::unique_ptr<CompareControl> m_pCompare;
    std::unique_ptr<JinchanControl> m_pJinchan;
    std::vector<FishBase*> m_vcNetFish;  // scratch of one impact, kept for reuse
    int m_iCallDepth = 0;

    static FishesManageServer* m_pFishManage;
};

}  // namespace FishSpace
