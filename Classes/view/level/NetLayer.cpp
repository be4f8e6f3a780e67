/*
 * Opens nets where a bullet hits and recycles both the net sprites and the groups that tie them to
 * a shot. bulletHit takes a group, asks the shared shot path for the centres and creates a net at
 * each one; update advances the active nets, and freeNet later returns the finished ones to the
 * free list. Groups are tracked separately from sprites and are matched to them by shot number.
 */
#include "Classes/view/level/NetLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Classes/common/SoundUtil.h"
#include "Classes/server/accounts/FishHelper.h"
#include "Classes/shot/ShotPath.h"
#include "Classes/view/level/BulletSprite.h"
#include "Classes/view/level/NetSprite.h"
#include "engine/graphics/SpriteBatchNode.h"
#include "engine/platform/Log.h"

NetLayer* NetLayer::create(engine::Node* parent, int z) {
    NetLayer* layer = engine::createWithInit<NetLayer>();
    if (layer && parent) parent->addChild(layer, z);
    return layer;
}

bool NetLayer::init() {
    if (!FactoryLayer::init()) return false;
    m_pBatch = engine::SpriteBatchNode::create("batch_frame_net.png", kBatchCapacity);
    if (m_pBatch) addChild(m_pBatch, 0, 0);
    m_vcGroup.reserve(32);
    m_vcFreeGroup.reserve(32);
    return true;
}

void NetLayer::onEnter() {
    FactoryLayer::onEnter();
    scheduleUpdateWithPriority(kUpdatePriority);
}

// Groups go back to the free list before the base class handles the exit.
void NetLayer::onExit() {
    releaseAllGroup();
    FactoryLayer::onExit();
}

void NetLayer::update(float dt) {
    for (engine::Sprite* s : getActiveList()) static_cast<NetSprite*>(s)->step(dt);
}

// Reuses a free group or makes a new one. m_groupStore owns every group, while the other two lists
// hold plain pointers, which stay valid when the store grows because each group has its own
// allocation.
NetGroup* NetLayer::takeGroup() {
    NetGroup* g = nullptr;
    if (!m_vcFreeGroup.empty()) {
        g = m_vcFreeGroup.back();
        m_vcFreeGroup.pop_back();
    } else {
        m_groupStore.push_back(std::make_unique<NetGroup>());
        g = m_groupStore.back().get();
        g->m_vcNet.reserve(4);
    }
    g->reset();
    g->m_pOwner = this;
    m_vcGroup.push_back(g);
    return g;
}

NetGroup* NetLayer::bulletHit(BulletSprite* bullet) {
    if (!bullet) return nullptr;
    const int id = bullet->m_iShotID;
    // A second group for one shot number is a fault; it opens all the same.
    FISH_CHECK(findNet(id) == nullptr);
    NetGroup* g = takeGroup();
    g->m_iMainID = id;
    g->m_iPipeCount = getPipeCount();

    // The shared shot path places the nets (the simulator's too): with the
    // bullet's flight angle, its position and the spacing 44.
    const engine::Vec2 p = bullet->getPosition();
    shot::Vec2 at[shot::kMaxNets];
    const int n = shot::NetCentres(shot::Vec2{p.x, p.y}, bullet->m_fAngle, g->m_iPipeCount, at);
    for (int i = 0; i < n; ++i) {
        NetSprite* net =
            createNet(engine::Vec2{at[i].x, at[i].y}, id, bullet->m_iMulity, bullet->m_bDouble);
        // A net that could not be created is skipped, so a group may hold fewer nets than the shot
        // path placed.
        if (net) g->m_vcNet.push_back(net);
    }
    return g;
}

NetSprite* NetLayer::getFreeNet(int mulity, bool bDouble) {
    char name[32];
    FishHelper::getNetName(name, sizeof name, bDouble, static_cast<uint16_t>(mulity));
    for (engine::Sprite* s : getFreeList()) {
        auto* net = static_cast<NetSprite*>(s);
        // A free net is reused only when its frame name matches the one wanted for this multiplier
        // and cannon form; otherwise a new net is created and registered.
        if (std::strcmp(net->getFrameName(), name) == 0) {
            reuseObject(net);
            net->setOpacity(255);
            return net;
        }
    }
    NetSprite* net = NetSprite::create(mulity, bDouble);
    if (net) pushObject(net);
    return net;
}

NetSprite* NetLayer::createNet(const engine::Vec2& point, int id, int mulity, bool bDouble) {
    NetSprite* net = getFreeNet(mulity, bDouble);
    if (!net) return nullptr;
    net->setPosition(point);
    net->SetNetInfo(id, mulity, bDouble, 1.f);
    net->play();
    // A reused net that still has a parent stays there. Others join the batch only when they share
    // its texture, and go directly on the layer if not.
    if (!net->getParent()) {
        engine::Node* host = this;
        if (m_pBatch && net->getTexture() == m_pBatch->getTexture()) host = m_pBatch;
        host->addChild(net);
    }
    SoundUtil::sharedEngine()->playNet(mulity);
    return net;
}

NetSprite* NetLayer::findNet(int id) const {
    for (engine::Sprite* s : getActiveList()) {
        auto* net = static_cast<NetSprite*>(s);
        if (net->m_iNetID == id) return net;
    }
    return nullptr;
}

void NetLayer::freeNetGroup(NetGroup* group) {
    auto it = std::find(m_vcGroup.begin(), m_vcGroup.end(), group);
    // A group that is not in use is ignored, so freeing it twice cannot put it on the free list
    // twice.
    if (it == m_vcGroup.end()) return;
    m_vcGroup.erase(it);
    group->reset();
    m_vcFreeGroup.push_back(group);
}

void NetLayer::freeNetGroup(int id) {
    for (NetGroup* g : m_vcGroup) {
        if (g->m_iMainID == id) {
            // The call erases from the list being walked, so the loop must end right after it.
            freeNetGroup(g);
            return;
        }
    }
}

void NetLayer::releaseAllGroup() {
    for (NetGroup* g : m_vcGroup) {
        g->reset();
        m_vcFreeGroup.push_back(g);
    }
    m_vcGroup.clear();
}

void NetLayer::freeNet() {
    const auto& active = getActiveList();
    // Walking from the end keeps the indices still to visit in place when a net leaves the list.
    for (std::size_t i = active.size(); i-- > 0;) {
        auto* net = static_cast<NetSprite*>(active[i]);
        if (!net->checkOut()) continue;
        // The group goes with the first of its nets to check out; for the others the lookup then
        // finds nothing. The number is read before Reset clears the net for reuse.
        freeNetGroup(net->m_iNetID);
        net->Reset();
        freeObject(net, true);
    }
    // Trimming starts only above the high mark and goes down to kFreeKeep, so the list is not
    // trimmed on each call.
    if (getFreeList().size() > kFreeHigh) trimFree(kFreeKeep);
}
