// NetLayer: the open nets, pooled, drawn through one batch node.
//
// A bullet that touches a fish opens one net per cannon barrel around the
// hit point; the nets of one bullet form a NetGroup, reported to the server
// once (the level screen's checkNet). Finished nets go back to the pool in
// freeNet() once per server frame; the free pool is trimmed to 100 when it
// passes 200. Net groups are recycled too.
#pragma once

#include <memory>
#include <vector>

#include "Classes/screenbase/FactoryLayer.h"

class BulletSprite;
class NetSprite;
class NetLayer;
namespace engine {
class SpriteBatchNode;
}

// The nets opened by one bullet.
struct NetGroup {
    bool m_bChecked = false;  // its fish were reported
    int m_iMainID = 0;        // the shot number
    int m_iPipeCount = 0;     // barrels when it opened
    std::vector<NetSprite*> m_vcNet;
    NetLayer* m_pOwner = nullptr;

    void reset() {
        m_bChecked = false;
        m_iMainID = 0;
        m_iPipeCount = 0;
        m_vcNet.clear();
    }
};

class NetLayer : public FactoryLayer {
public:
    static constexpr int kBatchCapacity = 29;
    static constexpr int kUpdatePriority = -1;
    static constexpr std::size_t kFreeHigh = 200;
    static constexpr std::size_t kFreeKeep = 100;

    static NetLayer* create(engine::Node* parent, int z);
    using FactoryLayer::init;
    bool init() override;

    // Opens the nets of a bullet at its position, one per barrel.
    NetGroup* bulletHit(BulletSprite* bullet);
    // One open net at point (pool first, matched by picture), playing, with its sound.
    NetSprite* createNet(const engine::Vec2& point, int id, int mulity, bool bDouble);
    // A free net showing the picture of (multiple, double), or a new one.
    NetSprite* getFreeNet(int mulity, bool bDouble);
    static float getNetScale() { return 1.f; }
    // Finished nets back to the pool with their groups; trims the free pool.
    void freeNet();
    void freeNetGroup(NetGroup* group);
    void freeNetGroup(int id);
    void releaseAllGroup();
    // The active net with that shot number, or null.
    NetSprite* findNet(int id) const;
    const std::vector<NetGroup*>& getGroups() const { return m_vcGroup; }
    std::size_t getFreeGroupCount() const { return m_vcFreeGroup.size(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    NetGroup* takeGroup();

    engine::SpriteBatchNode* m_pBatch = nullptr;
    std::vector<std::unique_ptr<NetGroup>> m_groupStore;  // owns every group
    std::vector<NetGroup*> m_vcGroup;                     // in use
    std::vector<NetGroup*> m_vcFreeGroup;
};
