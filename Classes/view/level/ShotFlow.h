// ShotFlow: the road of a shot on the level screen.
//
// fire -> request 101 -> (server) notification 102 -> a bullet flies and
// bounces -> it touches a fish -> one net per barrel -> the fish under the
// nets -> request 102 (and the blast report of a bomb fish) -> (server)
// notification 100 -> the catch shown through the HUD. Owns the bullet and
// net layers' part of the frame: the hit tests run once per frame after the
// server frames (collision). The view never decides a kill: fish die when
// notification 100 lists them.
#pragma once

#include <cstdint>
#include <vector>

#include "Classes/core/CMD_Fish.h"
#include "Classes/core/FishInterfaces.h"
#include "Classes/fishworld/view/FishHitGrid.h"
#include "Classes/shot/ShotPath.h"
#include "Classes/view/level/LevelStats.h"

namespace FishSpace {
class FishLayer;
class FishSprite;
}  // namespace FishSpace
namespace engine {
class Sprite;
struct Vec2;
}  // namespace engine
class BulletLayer;
class BulletSprite;
class LevelHud;
class NetLayer;
class UILayer;
struct NetGroup;

class ShotFlow {
public:
    static constexpr float kBombRadius = shot::kBlastRadius;

    ShotFlow(FishSpace::FishLayer& fish, BulletLayer& bullets, NetLayer& nets, UILayer& ui,
             LevelHud& hud, DataSink& requests, LevelStats& stats);

    // Request 101 for a shot from `start` at `angle` with the current cannon.
    // False (sound 29, nothing sent) when the coins are below the multiple;
    // with no coins at all (multiple 0) nothing is sent either.
    bool fire(FishPoint start, float angle);
    // Notification 102: the server accepted the shot; the bullet flies.
    void onShot(const void* data, unsigned short size);
    // Notification 100: the fish the server killed under a net.
    void onFishDead(const void* data, unsigned short size);

    // --- hit tests ----------------------------------------------------------
    // Every flying bullet, then every net group in use. During the pass the
    // probes test only the fish near them (FishHitGrid, built at its start
    // and again after every request sent, since an answer may change the
    // fish); the fish are tried in the fish layer's order all the same, so
    // the hits and their order are those of a walk over every fish.
    void collision();
    // Off: the pass walks every fish for every probe (as outside the pass).
    void setHitGrid(bool on) { m_useGrid = on; }
    bool checkBullet(BulletSprite* bullet);
    void checkNet(NetGroup* group);
    // Fish under a probe sprite (radius half its width times its scale). With
    // a list every hit fish is appended, else the first hit ends the test.
    bool checkFish(engine::Sprite* probe, std::vector<FishSpace::FishSprite*>* list, bool all);
    // The first fish whose hit circles hold `point`, or null (lock-on).
    FishSpace::FishSprite* fishAt(const engine::Vec2& point) const;
    static bool fishDisTest(FishSpace::FishSprite* fish, const engine::Vec2& point, int radius);
    static bool checkContain(const CMD_FishKey* entries, int count, int id, int member);
    // Request 102 for the listed fish, each once; a bomb fish (id 0) brings
    // its blast report after it.
    void sendGameMsgImpact(const std::vector<FishSpace::FishSprite*>& list, int netId,
                           uint8_t scope);
    void SendScopeBombFish(int netId, FishSpace::FishSprite* bomb);

private:
    FishSpace::FishLayer& m_fish;
    BulletLayer& m_bullets;
    NetLayer& m_nets;
    UILayer& m_ui;
    LevelHud& m_hud;
    DataSink& m_requests;
    LevelStats& m_stats;
    // Scratch lists of the hit tests, kept for reuse (no allocation per frame).
    std::vector<FishSpace::FishSprite*> m_vcHitFish;
    std::vector<FishSpace::FishSprite*> m_vcBombFish;
    std::vector<engine::Sprite*> m_vcBullets;
    CMD_C_Impact m_impact{};
    FishSpace::FishHitGrid m_grid;
    bool m_useGrid = true;
    bool m_inPass = false;    // collision() is running: checkFish may use the grid
    bool m_gridStale = true;  // a request went out since the grid was built
};
