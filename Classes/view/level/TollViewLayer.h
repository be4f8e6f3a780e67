// TollViewLayer: the screen of a running level.
//
// Builds the level's layers (background 0, fish 1, bullets 2, nets 3, waves
// 4, gun 6, UI 6, coins 7), attaches itself to the in-process server as its
// FishCallback and DataSink, drives the server's clock in 25-ms frames from
// a millisecond accumulator, runs the hit tests after the server frames,
// turns every notification into changes of the view and every player action
// into a request. The view never decides a kill or a payout: bullets appear
// when the server accepts a shot (102), fish die and pay when the server
// says so (100). It also owns the bonus-game pause and the way out.
//
// Requests reach the server synchronously: every notification a request
// causes arrives in onDataEvent before sendData returns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Classes/core/CMD_Fish.h"
#include "Classes/core/FishInterfaces.h"
#include "Classes/fishworld/view/FishLayer.h"
#include "Classes/screenbase/GameViewLayer.h"

namespace FishSpace {
class FishesManageServer;
class FishSprite;
}  // namespace FishSpace
namespace engine {
class Scene;
class Sprite;
}  // namespace engine
class BGLayer;
class BulletLayer;
class BulletSprite;
class GoldIconLayer;
class GunLayer;
class LevelBonusGames;
class NetLayer;
class UILayer;
class WaveLayer;
struct NetGroup;

class TollViewLayer : public GameViewLayer,
                      public FishCallback,
                      public SocketSink,
                      public DataSink,
                      public FishSpace::FishLayerHost {
public:
    static constexpr double kFrameMs = 25.0;
    static constexpr double kStallMs = 25000.0;  // beyond: every fish is freed
    static constexpr float kBombRadius = 150.f;
    static constexpr int kTagWhiteFlash = 9336;
    static constexpr int kTagTide = 0;

    // The level screen on a scene (it adds itself to the scene).
    static TollViewLayer* create(engine::Scene* scene);
    // A new scene holding a new level screen for g_GlobalUnits.m_cbToll.
    static engine::Scene* createScene();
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
    // tells the server and fades through black for 2 s); unset: the server
    // is told and the screen stays.
    void backToLogonLayer();
    static std::function<void()>& leaveLevel();
    // The application closes: notifications are ignored from now on.
    void EndGame();
    // The level's end: server UserLeavel, flags cleared, cannon back in range.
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

    // --- hit tests ---------------------------------------------------------------------
    // Every flying bullet, then every net group in use.
    void collision();
    bool checkBullet(BulletSprite* bullet);
    void checkNet(NetGroup* group);
    // Fish under a probe sprite (radius half its width times its scale). With
    // a list every hit fish is appended, else the first hit ends the test.
    bool checkFish(engine::Sprite* probe, std::vector<FishSpace::FishSprite*>* list, bool all);
    static bool fishDisTest(FishSpace::FishSprite* fish, const engine::Vec2& point, int radius);
    static bool checkContain(const CMD_FishKey* entries, int count, int id, int member);
    // Request 102 for the listed fish, each once; a bomb fish (id 0) brings
    // its blast report after it.
    void sendGameMsgImpact(const std::vector<FishSpace::FishSprite*>& list, int netId,
                           uint8_t scope);
    void SendScopeBombFish(int netId, FishSpace::FishSprite* bomb);
    // A caught fish: its death on screen and its coins.
    void deadEffect(FishSpace::FishSprite* fish, int netMulity, bool bDouble);

    // --- bonus games -------------------------------------------------------------------
    void setMaryView(bool on);
    void setJinchanView(bool on);
    void setViewVisiable(bool visible);
    void ComeInMary(int cell);

    // --- the wave sound ------------------------------------------------------------------
    void playWave();

    // --- popups and messages (filled by the shell) -------------------------------
    // Opens popup number id on the scene; unset: logged "popup %d".
    static std::function<void(int, engine::Node*)>& popupOpener();
    // Shows a simple message by text key; unset: a tip in the middle.
    static std::function<void(const char*)>& messageShower();
    static constexpr int kPopupQuickPay = 23;

    // --- layers and state (tools, tests, the autoplay bot) -----------------------------
    FishSpace::FishesManageServer* getServer() const { return m_pServer; }
    FishSpace::FishLayer* getFishLayer() const { return m_pFishLayer; }
    BulletLayer* getBulletLayer() const { return m_pBulletLayer; }
    NetLayer* getNetLayer() const { return m_pNetLayer; }
    GunLayer* getGunLayer() const { return m_pGunLayer; }
    UILayer* getUILayer() const { return m_pUILayer; }
    GoldIconLayer* getGoldLayer() const { return m_pGoldLayer; }
    // The compare and golden-toad games (offers, screens, the bot's moves).
    LevelBonusGames* getBonusGames() const { return m_bonus.get(); }
    bool isRunning() const { return m_bRunning; }
    bool isEnded() const { return m_bEnded; }
    double getFrameAccumulator() const { return m_dFrameMs; }
    void setTide(bool on) { m_bTide = on; }

    // Counters of the run (the autoplay summary).
    struct Stats {
        long shotsSent = 0;      // requests 101
        long shotsAccepted = 0;  // notifications 102
        long impacts = 0;        // requests 102
        long kills = 0;          // fish listed in notifications 100
        long long won = 0;       // coins of notifications 100
    };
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
    void onFishDead(const void* pData, unsigned short wDataSize);
    void onShot(const void* pData, unsigned short wDataSize);
    void onChangeCannon(const void* pData, unsigned short wDataSize);
    void onUserInfo(const void* pData, unsigned short wDataSize);
    void onUnlockCannon(const void* pData, unsigned short wDataSize);
    void onMulityChange(const void* pData, unsigned short wDataSize);
    void onSkill(bool start, const void* pData, unsigned short wDataSize);
    void onLockScene(const void* pData, unsigned short wDataSize);
    void onTaskFish(const void* pData, unsigned short wDataSize);
    void onTaskEvent(int task, unsigned short wSub, const void* pData, unsigned short wDataSize);
    void TidePrep(int backId);
    void TideCome();
    void openShop();
    void openPopup(int id);
    void showMessage(const char* key);
    void removeGameSceneLayer();
    void scheduleWave();

    FishSpace::FishesManageServer* m_pServer = nullptr;
    BGLayer* m_pBGLayer = nullptr;
    FishSpace::FishLayer* m_pFishLayer = nullptr;
    BulletLayer* m_pBulletLayer = nullptr;
    NetLayer* m_pNetLayer = nullptr;
    WaveLayer* m_pWaveLayer = nullptr;
    GunLayer* m_pGunLayer = nullptr;
    UILayer* m_pUILayer = nullptr;
    GoldIconLayer* m_pGoldLayer = nullptr;
    std::unique_ptr<LevelBonusGames> m_bonus;
    bool m_bRunning = false;
    bool m_bTide = false;
    double m_dFrameMs = 0.0;  // milliseconds not yet turned into server frames
    bool m_bEnded = false;

    Stats m_stats;
    RequestTap m_requestTap;
    FrameStep m_frameStep;
    // Scratch lists of the hit tests, kept for reuse (no allocation per frame).
    std::vector<FishSpace::FishSprite*> m_vcHitFish;
    std::vector<FishSpace::FishSprite*> m_vcBombFish;
    std::vector<engine::Sprite*> m_vcBullets;
    CMD_C_Impact m_impact{};
};
