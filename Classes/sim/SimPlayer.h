// SimPlayer: the scripted player of the simulator, attached to the server
// in place of the level screen.
//
// Each frame it looks at the fish on screen (the server's records and the
// task fish it was told about), fires at a randomly chosen one at the firing
// interval through request 101, flies the accepted bullets, opens the nets
// where they touch a fish and sends request 102 with what the nets hold.
// It answers the notifications a person's screen would answer (chain drag
// finished, double cannon ready, tide over), collects the level-up gifts, and
// books every coin the rules pay into a SimResult by fish class and task kind.
// Its own random draws use a private 48-bit state, so the server's generator
// sees exactly the draws of the game.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "Classes/core/CMD_Fish.h"
#include "Classes/core/FishInterfaces.h"
#include "Classes/sim/SimBonus.h"
#include "Classes/sim/SimGeometry.h"
#include "Classes/sim/SimStats.h"
#include "Classes/sim/SimTargets.h"

namespace FishSpace {
class FishesManageServer;
}

namespace fishsim {

class SimPlayer : public FishCallback, public DataSink {
public:
    // Frames between shots: 10 (the auto-fire cadence, 4 shots a second).
    static constexpr int kDefaultFireFrames = 10;

    SimPlayer(FishSpace::FishesManageServer& server, SimResult& result, long seed,
              int fireFrames = kDefaultFireFrames);

    // Takes the record's coins, pearls and level as the starting point.
    void SitDown();
    // One frame after the server's Update: due answers, bullets, nets, and a
    // shot when `fire` and the cannon may fire.
    void Step(bool fire);
    // No bullet flying and no net open.
    bool Idle() const { return m_bullets.empty() && m_nets.empty(); }
    long long frame() const { return m_frame; }
    // The fish the hit tests saw in the last frame.
    const std::vector<SimTarget>& targets() const { return m_targets; }
    // The answers to the compare and golden-toad offers.
    SimBonus& bonus() { return m_bonus; }

    // DataSink
    void onDataEvent(unsigned short wSubCmdID, const void* pData,
                     unsigned short wDataSize) override;
    void onScoreEvent(ChangeScore* pScore) override;
    void sendData(unsigned short) override {}
    void sendData(unsigned short, const void*, unsigned short) override {}
    // FishCallback
    void createFish(FishSpace::FishBase*, bool) override {}
    void createFishGroup(FishSpace::FishGroup*) override {}
    void fire(FishPoint, float) override {}
    void changeCannon(unsigned short) override {}
    void flyOver(int, int) override {}
    int getCurrentFrame() override { return 0; }
    void freeFish(FishSpace::FishBase* pFish) override;
    void freeFishCallback(FishSpace::FishBase*) override {}
    void startTimer() override {}
    FishSpace::FishBase* findLockFish(FishPoint) override { return nullptr; }
    void flyCoin(FishPoint, int, long) override {}
    void addFixLayer() override {}
    void tideOver() override {}

private:
    struct Bullet {
        uint16_t id = 0;
        uint16_t cost = 0;  // coins charged for the shot
        bool dbl = false;
        BulletFlight flight;
    };
    struct NetGroup {
        uint16_t id = 0;
        uint16_t cost = 0;
        float age = 0.0f;
        float width = 110.0f;  // picture width of its nets
        std::vector<Vec2> centres;
    };
    struct TaskSprite {
        int task = 0;
        int type = 0;
    };
    enum DueKind { kDueDragFinish, kDueDoubleStart, kDueTideOver, kDueLevelGift };
    struct Due {
        long long frame = 0;
        DueKind kind = kDueDragFinish;
        int value = 0;
    };
    struct DeadFish {
        int type = 0;
        int life = 0;
        long long win = 0;
    };

    void RunDue();
    void BuildTargets();
    void FlyBullets();
    void CheckNets();
    void TryFire();
    void CheckLevelUp();
    void SendImpact(const NetGroup& net, const std::vector<CMD_FishKey>& keys, uint8_t scope);
    // The slot-ring game won by the last request, played as the screen plays
    // it: request 124 at once (the level's frames halt while it is open).
    void PlayMary();
    void BookMary(const void* data, unsigned short size);
    // Books what the last request or frame paid: the ordinary kills by class,
    // type and multiple, the rest as unattributed.
    void Settle();
    void BookTask(int task);
    int ClassOf(int life) const;
    bool Hidden(int32_t id, int32_t member) const;
    void Schedule(int frames, DueKind kind, int value = 0);
    uint32_t Draw(uint32_t bound);

    FishSpace::FishesManageServer& m_server;
    SimResult& m_result;
    int m_fireFrames;
    unsigned short m_rng[3];
    long long m_frame = 0;
    long long m_lastFire = -1000000;
    uint16_t m_bulletId = 0;
    int m_bigLife = 40;
    float m_bulletRadius = 12.0f;

    std::vector<SimTarget> m_targets;
    std::vector<Bullet> m_bullets;
    std::vector<NetGroup> m_nets;
    std::vector<TaskSprite> m_taskSprites;
    std::vector<Due> m_due;
    std::unordered_set<long long> m_hidden;  // fish the tide took off the screen
    long long m_tideFrame = -1;              // frame the sweep started, -1 none

    bool m_light = false;    // chain lightning running: no shots
    bool m_maryDue = false;  // the slot-ring fish was caught: its game is to be played
    long long m_noFireUntil = 0;
    bool m_levelUpPending = false;
    int m_shownLevel = 0;

    int64_t m_lastCoins = 0;
    int64_t m_lastPearls = 0;
    bool m_inGift = false;
    long long m_pendingWin = 0;
    std::vector<DeadFish> m_pendingDead;

    std::vector<CMD_FishKey> m_keys;
    std::vector<Vec2> m_centres;
    std::vector<unsigned char> m_impact;

    SimBonus m_bonus;
};

}  // namespace fishsim
