// TollViewLayer: the screen of a running level.
//
// The named front door the rules talk to: the server's FishCallback and
// DataSink, the SocketSink of the level's popups. It builds the level's
// layers in init, on its scene beside it (background 0, fish 1, bullets 2,
// nets 3, waves 4, gun 6, UI 6, coins 7), and routes to a few plain parts with one job each:
//   - LevelNotifications: SUB_S_* -> handler (the table is in TollViewNotify.cpp);
//   - ShotFlow: fire -> request 101 -> bullets -> nets -> hit tests -> request 102
//     -> the catch (notifications 102 and 100);
//   - LevelHud: the score panel, the win effects and the coin layer;
//   - TaskEventView: the task notifications (appear, finish, time-up, task
//     fish, boss notice) with the double cannon (DoubleCannon) and the chain
//     lightning's drag (ChainDrag);
//   - FishSpace::LevelSession: the level on the server, from entering the screen
//     to leaving it.
// It drives the server's clock in 25-ms frames from a millisecond
// accumulator and owns the bonus-game pause and the way out. The view never
// decides a kill or a payout. Requests reach the server synchronously: every
// notification a request causes arrives in onDataEvent before sendData returns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Classes/core/CMD_Fish.h"
#include "Classes/core/FishInterfaces.h"
#include "Classes/fishworld/view/FishLayer.h"
#include "Classes/screenbase/GameViewLayer.h"
#include "Classes/server/game/LevelSession.h"
#include "Classes/view/level/LeaveOffer.h"
#include "Classes/view/level/LevelHud.h"
#include "Classes/view/level/LevelNotifications.h"
#include "Classes/view/level/LevelProgress.h"
#include "Classes/view/level/LevelPurchases.h"
#include "Classes/view/level/LevelServices.h"
#include "Classes/view/level/LevelStats.h"
#include "Classes/view/level/ShotFlow.h"

namespace FishSpace {
class FishesManageServer;
class FishSprite;
}  // namespace FishSpace
namespace engine {
class Node;
class Scene;
class Sprite;
}  // namespace engine
class BGLayer;
class BulletLayer;
class ChainDrag;
class DoubleCannon;
class TaskEventView;
class GameMaryView;
class GoldIconLayer;
class GunLayer;
class LevelBonusGames;
class NetLayer;
class TideLayer;
class UILayer;
class WaveLayer;

class TollViewLayer : public GameViewLayer,
                      public FishCallback,
                      public SocketSink,
                      public DataSink,
                      public FishSpace::FishLayerHost {
public:
    static constexpr double kFrameMs = 25.0;
    static constexpr double kStallMs = 25000.0;  // beyond: every fish is freed
    static constexpr float kBombRadius = ShotFlow::kBombRadius;
    static constexpr int kTagWhiteFlash = 9336;
    static constexpr int kTagTide = 0;

    // The level screen on a scene (it adds itself to the scene), with the
    // shell's services (empty ones: see LevelServices).
    static TollViewLayer* create(engine::Scene* scene, LevelServices services = {});
    // A new scene holding a new level screen for g_GlobalUnits.m_cbToll.
    static engine::Scene* createScene(LevelServices services = {});
    using GameViewLayer::init;
    bool init() override;
    ~TollViewLayer() override;

    // --- life --------------------------------------------------------------------
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // The frame loop (see the .cpp for the accumulator).
    void update(float dt) override;
    // Once per server frame: finished nets and fish go back to their pools.
    void freeObject();
    void keyBackClicked() override;
    // Leaves the level for the start screen through the shell's route (which
    // tells the server and fades through black for 2 s); without one the
    // server is told and the screen stays.
    void backToLogonLayer();
    // The application closes while the level runs: notifications are ignored
    // from now on, the scene's alerts close, the sprite-frame and texture
    // caches empty, music and effects stop, the audio engine shuts down and
    // the director ends. Called once (again: nothing).
    void EndGame();
    // Empties the sprite-frame, texture and animation caches (on exit).
    static void dropCaches();
    // Whether leaving the level empties the caches (on; off only to measure
    // what that saves).
    static void setDropCachesOnExit(bool drop) { s_bDropCachesOnExit = drop; }
    // The level's end: the server session left, flags cleared, cannon back in range.
    void reset();

    // --- FishCallback ----------------------------------------------------------
    void createFish(FishSpace::FishBase* pFish, bool bLineup) override;
    void createFishGroup(FishSpace::FishGroup* pGroup) override;
    void fire(FishPoint start, float fAngle) override;
    void changeCannon(unsigned short wCannon) override;
    void flyOver(int iKind, int iScore) override;
    int getCurrentFrame() override;
    void freeFish(FishSpace::FishBase* pFish) override;
    void freeFishCallback(FishSpace::FishBase* pFish) override;
    void startTimer() override;
    FishSpace::FishBase* findLockFish(FishPoint point) override;
    void flyCoin(FishPoint point, int iKind, long lScore) override;
    void addFixLayer() override;
    void tideOver() override;

    // --- SocketSink ------------------------------------------------------------
    void SendLockCannon(unsigned short wCannon, long lPrice, unsigned char cbNeedLevel,
                        bool bByScore) override;
    void SendFixScreen() override;
    void backLobby() override;
    void SendSkill(unsigned char cbSkill, long lPrice) override;
    void SendReceiveLow(unsigned char cbIndex, unsigned char cbMulity) override;
    void SendDragFinish(unsigned char cbValue) override;
    void UpdateScore(bool bScore, bool bPearl, long lScore, long lPearl) override;
    void SendPaySuccess(char* szProduct, long lMoney, long lScore, long lPearl,
                        unsigned char cbFlag) override;
    void SendShare(unsigned char cbKind) override;
    void SendReceiveLand() override;
    void SendLockScene(unsigned short wScene) override;
    void SendComfirmCompare(unsigned char cbConfirm) override;
    void SendChooseResult(unsigned char cbChoice) override;
    void SendCompareContinue(unsigned char cbContinue) override;
    void SendComeMary() override;
    void SendComeJinchan(bool bSend) override;
    void SendJinchanResult(int* pBets, int nBytes) override;
    void SendMaryEnd() override;
    void SendJinchanEnd() override;
    void SendReview() override;
    void SetAutoSkillActive(bool bActive) override;
    // Request 129: claims the relief timetable's slot the leave question offered.
    void SendReceiveLowTime(int iSlot);
    // The freeze bomb: flies from the freeze button to the middle, bumps the
    // background and the cannon, and lays the freeze overlay.
    void StartFixBomb();
    // The unlock checks of SendLockCannon, with the answer.
    bool lockCannon(unsigned short wCannon, long lPrice, unsigned char cbNeedLevel, bool bByScore);

    // --- DataSink ----------------------------------------------------------------
    void onDataEvent(unsigned short wSubCmdID, const void* pData,
                     unsigned short wDataSize) override;
    void onScoreEvent(ChangeScore* pScore) override;
    void sendData(unsigned short wSubCmdID) override;
    void sendData(unsigned short wSubCmdID, const void* pData, unsigned short wDataSize) override;

    // --- FishLayerHost -------------------------------------------------------------
    bool isFreezeOn() const override { return getSkillStatus(4); }
    bool isCompareShowing() const override { return m_bCompare; }

    // --- cannon ----------------------------------------------------------------------
    // After every shot (accepted or refused for coins): a cheaper cannon, or the shop.
    void autoChangeCannon();
    void sendChangeCannon(uint16_t wCannon);

    // --- the parts ----------------------------------------------------------------
    ShotFlow& shots() { return *m_shots; }
    LevelHud& hud() { return *m_hud; }
    // The way forward: the hint, the unlock list, the daily-task panel.
    LevelProgress& progress() { return *m_progress; }
    TaskEventView& tasks() { return *m_tasks; }
    DoubleCannon& doubleCannon() { return *m_double; }
    ChainDrag& chain() { return *m_chain; }
    LevelStats& stats() { return m_stats; }
    // Hit tests of one frame (the shot flow's).
    void collision() { m_shots->collision(); }

    // --- bonus games -------------------------------------------------------------------
    void setMaryView(bool on);
    void setJinchanView(bool on);
    void setViewVisiable(bool visible);
    // --- slot ring (TollViewMary.cpp; the screen is Classes/bonus/mary/view) ---
    // The slot-ring fish was caught (task finish 24): the level pauses, the
    // fish spins to the centre and flies off, then ComeInMary(cell score).
    void onMaryWon(int cellScore);
    // Opens the slot-ring screen on the scene at that cell score; the level hides.
    void ComeInMary(int cell);
    // The open slot-ring screen among the scene's children, or null.
    GameMaryView* getMaryView() const;
    // The golden-toad offer button (LevelServices::addGoldenToadButton).
    void goldenToadOffer();
    // After a boss's win: the compare game's offer when the server said it
    // is ready (notification 127) and its popup opens; m_bCompare only then.
    void popCompareConfirm();
    // After a big win: the share popup.
    void openShare();

    // --- the leave question (TollViewLeave.cpp) ---------------------------------------
    // What the leave question offers now: the timetable's gift, the daily-task shortcut.
    LeaveOffer leaveOffer() const;
    // The question on scene (tag kTagMessage), with the offer and its buttons.
    void openLeaveQuestion(engine::Scene* scene);

    // --- the wave sound ------------------------------------------------------------------
    // Plays a wave and arms the next one 5 + (random mod 30) s later (timer kWaveTimer).
    void playWave();
    static constexpr const char* kWaveTimer = "toll_wave_sound";

    static constexpr int kPopupQuickPay = 23;

    // --- layers and state (tools, tests, the autoplay bot) -----------------------------
    FishSpace::FishesManageServer* getServer() const { return m_pServer; }
    FishSpace::FishLayer* getFishLayer() const { return m_pFishLayer; }
    BulletLayer* getBulletLayer() const { return m_pBulletLayer; }
    NetLayer* getNetLayer() const { return m_pNetLayer; }
    GunLayer* getGunLayer() const { return m_pGunLayer; }
    UILayer* getUILayer() const { return m_pUILayer; }
    BGLayer* getBGLayer() const { return m_pBGLayer; }
    WaveLayer* getWaveLayer() const { return m_pWaveLayer; }
    GoldIconLayer* getGoldLayer() const { return m_pGoldLayer; }
    // The level on the server while the screen is entered, else null.
    FishSpace::LevelSession* getSession() { return m_session ? &*m_session : nullptr; }
    // The compare and golden-toad games (offers, screens, the bot's moves).
    LevelBonusGames* getBonusGames() const { return m_bonus.get(); }
    bool isRunning() const { return m_bRunning; }
    bool isEnded() const { return m_bEnded; }
    double getFrameAccumulator() const { return m_dFrameMs; }
    void setTide(bool on) { m_bTide = on; }

    // Counters of the run (the autoplay summary).
    using Stats = LevelStats;
    const Stats& getStats() const { return m_stats; }
    // Watches every request before it reaches the server (tests).
    using RequestTap = std::function<void(unsigned short, const void*, unsigned short)>;
    void setRequestTap(RequestTap tap) { m_requestTap = std::move(tap); }
    // Replaces the server's frame step (tests): called with the backlog.
    using FrameStep = std::function<void(int)>;
    void setFrameStep(FrameStep step) { m_frameStep = std::move(step); }

    // Public so that create() can construct; use create().
    TollViewLayer();

private:
    void buildLayers();
    void fillNotifications();
    void onChangeCannon(const void* pData, unsigned short wDataSize);
    void onUserInfo(const void* pData, unsigned short wDataSize);
    void onUnlockCannon(const void* pData, unsigned short wDataSize);
    void onMulityChange(const void* pData, unsigned short wDataSize);
    void onSkill(bool start, const void* pData, unsigned short wDataSize);
    void skillTip(int skill, const char* text);
    void onLockScene(const void* pData, unsigned short wDataSize);
    void onTaskFish(const void* pData, unsigned short wDataSize);
    void onTaskEvent(unsigned short wSub, const void* pData, unsigned short wDataSize);
    // Notification 130: the rounds go to the slot-ring screen.
    void onMaryResult(const void* pData, unsigned short wDataSize);
    void onTide(const void* pData, unsigned short wDataSize);
    void TidePrep(int backId);
    void TideCome();
    void openShop();
    void openPopup(int id);
    void showMessage(const char* key);
    void removeGameSceneLayer();
    // The tide layer on the scene while a tide runs, else null.
    TideLayer* getTideLayer() const;
    // This screen or one of its layers (the tide's included).
    bool isLevelLayer(const engine::Node* node) const;
    void scheduleWave();

    LevelServices m_services;
    // The parent of the level's layers: the scene the screen was created on
    // (this screen itself when created without one).
    engine::Node* m_pLayerHost = this;
    static inline bool s_bDropCachesOnExit = true;
    // The layers, built in init and children of this screen for its whole
    // life (never null once init has run).
    FishSpace::FishesManageServer* m_pServer = nullptr;
    BGLayer* m_pBGLayer = nullptr;
    FishSpace::FishLayer* m_pFishLayer = nullptr;
    BulletLayer* m_pBulletLayer = nullptr;
    NetLayer* m_pNetLayer = nullptr;
    WaveLayer* m_pWaveLayer = nullptr;
    GunLayer* m_pGunLayer = nullptr;
    UILayer* m_pUILayer = nullptr;
    GoldIconLayer* m_pGoldLayer = nullptr;
    std::unique_ptr<LevelHud> m_hud;
    std::unique_ptr<ShotFlow> m_shots;
    std::unique_ptr<LevelProgress> m_progress;
    std::unique_ptr<DoubleCannon> m_double;
    std::unique_ptr<ChainDrag> m_chain;
    std::unique_ptr<TaskEventView> m_tasks;
    std::unique_ptr<LevelPurchases> m_purchases;  // while the level is shown
    LevelNotifications m_notify;
    std::optional<FishSpace::LevelSession> m_session;

    std::unique_ptr<LevelBonusGames> m_bonus;
    bool m_bRunning = false;
    bool m_bTide = false;
    double m_dFrameMs = 0.0;  // milliseconds not yet turned into server frames
    bool m_bEnded = false;

    Stats m_stats;
    RequestTap m_requestTap;
    FrameStep m_frameStep;
};
