// The level screen's hit tests: bullets against fish, nets against fish, and
// the impact requests that report the fish under a net.
#include <cstring>

#include "Classes/fishworld/view/FishGeometry.h"
#include "Classes/fishworld/view/FishLayer.h"
#include "Classes/fishworld/view/FishSprite.h"
#include "Classes/view/level/BulletLayer.h"
#include "Classes/view/level/BulletSprite.h"
#include "Classes/view/level/NetLayer.h"
#include "Classes/view/level/NetSprite.h"
#include "Classes/view/level/TollViewLayer.h"
#include "Classes/view/level/UILayer.h"
#include "engine/platform/Log.h"

using FishSpace::FishSprite;

namespace {
constexpr int kLowestSpawnedId = 254;  // ids above belong to spawned (ordinary) fish
}

// Runs one pass of hit tests. Bullets go first, so a net opened by a hit is already among the
// groups tested below in the same pass.
void TollViewLayer::collision() {
    if (m_pBulletLayer) {
        // A hit frees the bullet, so the pass walks a copy of the active list.
        m_vcBullets.assign(m_pBulletLayer->getActiveList().begin(),
                           m_pBulletLayer->getActiveList().end());
        for (engine::Sprite* s : m_vcBullets) checkBullet(static_cast<BulletSprite*>(s));
    }
    if (m_pNetLayer) {
        const auto& groups = m_pNetLayer->getGroups();
        for (std::size_t i = 0; i < groups.size(); ++i) checkNet(groups[i]);
    }
}

bool TollViewLayer::checkBullet(BulletSprite* bullet) {
    if (!bullet || !bullet->checkValid()) return false;
    if (!checkFish(bullet, nullptr, false)) return false;
    // The net takes its position, rotation, shot number and multiple from the bullet, so it must
    // open before freeBullet() gives the bullet back.
    if (m_pNetLayer) m_pNetLayer->bulletHit(bullet);
    if (m_pBulletLayer) m_pBulletLayer->freeBullet(bullet);
    return true;
}

void TollViewLayer::checkNet(NetGroup* group) {
    if (!group || group->m_bChecked) return;
    // The list is shared and refilled for each group. A fish under two nets of the group enters it
    // twice; sendGameMsgImpact() drops the repeat from the report.
    m_vcHitFish.clear();
    for (NetSprite* net : group->m_vcNet) {
        if (net->checkValid()) checkFish(net, &m_vcHitFish, false);
    }
    // Nothing under the nets yet: the group is tested again next frame, so a
    // fish swimming into an open net is still caught.
    if (m_vcHitFish.empty()) return;
    group->m_bChecked = true;
    // A checked net no longer counts as valid for hits, but checkOut() is still false for it, so
    // it plays to its end before it is pooled.
    for (NetSprite* net : group->m_vcNet) net->m_iStatus = FishSpace::NET_CHECKED;
    for (FishSprite* fish : m_vcHitFish)
        if (m_pFishLayer) m_pFishLayer->bulletHit(fish);
    sendGameMsgImpact(m_vcHitFish, group->m_iMainID, 0);
}

// Tests a bullet or net against the active fish. With a null list the first hit ends the search,
// which is enough for a bullet; with a list all the fish touched are added. Passing true for all
// ignores the lock-on.
bool TollViewLayer::checkFish(engine::Sprite* probe, std::vector<FishSprite*>* list, bool all) {
    if (!probe || !m_pFishLayer) return false;
    // A probe without a size has no radius to test with and hits nothing.
    if (probe->getContentSize().width <= 0.f) return false;
    const auto& fishes = m_pFishLayer->getActiveFish();
    if (fishes.empty()) return false;
    const int r = FishSpace::ProbeRadiusOf(*probe);
    const engine::Vec2 at = probe->getPosition();

    auto test = [&](FishSprite* fish) {
        if (fish->checkShadow() || !fish->checkValid()) return false;
        if (!fishDisTest(fish, at, r)) return false;
        if (!fish->getParent()) {
            engine::log("no parent[%d][%d]", fish->m_iFishID, fish->m_iMemberIndex);
            FISH_CHECK_FAILED();
        }
        return true;
    };

    FishSprite* locked = nullptr;
    if (!all && m_pUILayer) locked = dynamic_cast<FishSprite*>(m_pUILayer->getLockFish());
    if (locked) {
        // Lock-on: bullets and nets pass through every other fish.
        if (!test(locked)) return false;
        if (list) list->push_back(locked);
        return true;
    }
    bool hit = false;
    for (const auto& ref : fishes) {
        FishSprite* fish = ref.get();
        if (!test(fish)) continue;
        if (!list) return true;
        list->push_back(fish);
        hit = true;
    }
    return hit;
}

bool TollViewLayer::fishDisTest(FishSprite* fish, const engine::Vec2& point, int radius) {
    if (!fish) return false;
    for (const FishSpace::CollisionPoint& c : fish->GetCurrentPoints()) {
        const float dx = static_cast<float>(c.x) - point.x;
        const float dy = static_cast<float>(c.y) - point.y;
        // Two circles touch when their centres are no further apart than the sum of the radii;
        // comparing squares saves the root. A point at (100, 100) with radius 20 and a probe at
        // (130, 140) with radius 30 give 900 + 1600 = 2500 against 50 * 50 = 2500, which counts as
        // a hit.
        const float reach = static_cast<float>(c.radius + radius);
        if (dx * dx + dy * dy <= reach * reach) return true;
    }
    return false;
}

// A fish is known by its id and member index together, so members that share an id are reported
// separately.
bool TollViewLayer::checkContain(const CMD_FishKey* entries, int count, int id, int member) {
    for (int i = 0; i < count; ++i)
        if (entries[i].iFishID == id && entries[i].iMemberIndex == member) return true;
    return false;
}

void TollViewLayer::sendGameMsgImpact(const std::vector<FishSprite*>& list, int netId,
                                      uint8_t scope) {
    // Clearing the header is enough: entries are rewritten from 0 to count - 1, and the length
    // sent is worked out from count.
    std::memset(&m_impact, 0, CMD_C_Impact::kHeaderSize);
    // The field holds 16 bits, so a larger shot number is reduced: 65537 is sent as 1.
    m_impact.wBulletID = static_cast<uint16_t>(netId);
    m_impact.cbScopeBomb = scope;
    int count = 0;
    FishSprite* bomb = nullptr;
    bool dropped = false;
    for (FishSprite* fish : list) {
        // Looks for the first fish with id 0 before the duplicate and capacity checks. The loop
        // also goes on past a full record, so such a fish is found even beyond the 200th place.
        if (!bomb && fish->m_iFishID == 0) bomb = fish;
        if (checkContain(m_impact.fish, count, fish->m_iFishID, fish->m_iMemberIndex)) continue;
        // The record holds 200 fish: a net over more reports the first 200.
        if (count >= static_cast<int>(CMD_C_Impact::kMaxFish)) {
            dropped = true;
            continue;
        }
        m_impact.fish[count].iFishID = fish->m_iFishID;
        m_impact.fish[count].iMemberIndex = fish->m_iMemberIndex;
        ++count;
    }
    if (dropped) engine::log("impact[%d] over %u fish", netId, CMD_C_Impact::kMaxFish);
    m_impact.wFishCount = static_cast<uint16_t>(count);
    sendData(SUB_C_IMPACT, &m_impact, static_cast<unsigned short>(CMD_C_Impact::sizeFor(count)));
    // Has to follow sendData(), because the second report is built in the same m_impact. That call
    // passes scope 1, which stops the recursion although the bomb is in its list too.
    if (bomb && scope == 0) SendScopeBombFish(netId, bomb);
}

void TollViewLayer::SendScopeBombFish(int netId, FishSprite* bomb) {
    if (!bomb || !m_pFishLayer) return;
    m_vcBombFish.clear();
    // The bomb is added by hand and comes first: its id 0 fails the filter below, so the loop
    // cannot add it again.
    m_vcBombFish.push_back(bomb);
    const engine::Vec2 at = bomb->getPosition();
    for (const auto& ref : m_pFishLayer->getActiveFish()) {
        FishSprite* fish = ref.get();
        if (fish->m_iFishID <= kLowestSpawnedId || fish->checkShadow() || !fish->checkValid())
            continue;
        // The bomb's position serves as a probe of radius kBombRadius, so a fish is included as
        // soon as one of its collision circles reaches into that range.
        if (fishDisTest(fish, at, static_cast<int>(kBombRadius))) m_vcBombFish.push_back(fish);
    }
    sendGameMsgImpact(m_vcBombFish, netId, 1);
}
