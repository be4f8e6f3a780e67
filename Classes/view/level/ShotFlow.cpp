// The road of a shot: the request, the bullet, the hit tests, the impact
// requests that report the fish under a net, and the catch shown.
#include "Classes/view/level/ShotFlow.h"

#include <algorithm>
#include <cstring>

#include "Classes/common/SoundUtil.h"
#include "Classes/fishworld/view/FishGeometry.h"
#include "Classes/fishworld/view/FishLayer.h"
#include "Classes/fishworld/view/FishSprite.h"
#include "Classes/screenbase/GameViewLayer.h"
#include "Classes/view/level/BulletLayer.h"
#include "Classes/view/level/BulletSprite.h"
#include "Classes/view/level/LevelHud.h"
#include "Classes/view/level/NetLayer.h"
#include "Classes/view/level/NetSprite.h"
#include "Classes/view/level/ReadRecord.h"
#include "Classes/view/level/UILayer.h"
#include "engine/platform/Log.h"

using FishSpace::FishSprite;

namespace {
constexpr int kLowestSpawnedId = 254;  // ids above belong to spawned (ordinary) fish
constexpr int kSoundNoCoins = 29;
}  // namespace

ShotFlow::ShotFlow(FishSpace::FishLayer& fish, BulletLayer& bullets, NetLayer& nets, UILayer& ui,
                   LevelHud& hud, DataSink& requests, LevelStats& stats)
    : m_fish(fish),
      m_bullets(bullets),
      m_nets(nets),
      m_ui(ui),
      m_hud(hud),
      m_requests(requests),
      m_stats(stats) {
    // Starting capacity only; a longer list still grows.
    m_vcHitFish.reserve(64);
    m_vcBombFish.reserve(64);
    m_vcBullets.reserve(64);
}

// --- the shot ---------------------------------------------------------------------

bool ShotFlow::fire(FishPoint start, float fAngle) {
    const long long coins = GameViewLayer::getScore();
    const uint16_t cannon = GameViewLayer::getCannon();
    // With 5 coins and a multiple of 10 the shot is refused. Past this test, 0 coins can only mean
    // a multiple of 0, which the next test ends without a request but still reports as true.
    if (coins < cannon) {
        SoundUtil::sharedEngine()->playEffect(kSoundNoCoins);
        return false;
    }
    if (coins == 0) return true;
    CMD_C_Shot shot{};
    // The shot number is what ties bullet, nets and catch together later. No bullet is made and no
    // coins are taken here; both wait for onShot().
    shot.wBulletID = GameViewLayer::m_wMaxShotID++;
    shot.wShotMulity = cannon;
    shot.fAngle = fAngle;
    shot.fPosX = start.x;
    shot.fPosY = start.y;
    m_requests.sendData(SUB_C_SHOT, &shot, sizeof shot);
    return true;
}

void ShotFlow::onShot(const void* pData, unsigned short wSize) {
    const auto shot = readRecord<CMD_C_Shot>(pData, wSize);
    ++m_stats.shotsAccepted;
    m_bullets.fire(engine::Vec2{shot.fPosX, shot.fPosY}, shot.fAngle, shot.wBulletID,
                   shot.wShotMulity, shot.cbDouble);
    m_hud.updateExpression(0);
    // The cost is the multiple in the server's record, not the current cannon, which may have
    // changed since the request.
    m_hud.addScore(-static_cast<long long>(shot.wShotMulity));
}

void ShotFlow::onFishDead(const void* pData, unsigned short wSize) {
    // Without a full header neither the shot number nor the fish count can be read.
    if (!pData || wSize < CMD_S_FishDead::kHeaderSize) return;
    CMD_S_FishDead head{};
    std::memcpy(&head, pData, CMD_S_FishDead::kHeaderSize);
    NetSprite* net = m_nets.findNet(head.wBulletID);
    if (!net) return;  // the net has gone: the catch is not shown
    // The payout below uses the multiple and double flag the net was opened with, not the current
    // cannon.
    const int netMulity = net->m_iMulity;
    const bool bDouble = net->m_bDouble;
    // Never list more fish than the bytes received hold.
    const unsigned maxCount = (wSize - CMD_S_FishDead::kHeaderSize) / sizeof(CMD_FishKey);
    // If wDeadCount says 3 but the bytes hold only 2 whole keys, 2 are shown.
    const unsigned count = std::min<unsigned>(head.wDeadCount, maxCount);
    FISH_CHECK(count == head.wDeadCount);
    const auto* keys = reinterpret_cast<const unsigned char*>(pData) + CMD_S_FishDead::kHeaderSize;
    // What remains of the win once each fish found has been paid. For a win of 600, a fish of life
    // 20 under a double net of multiple 10 pays 20 * 10 * 2 = 400 and leaves 200. The share of a
    // fish that is not found stays in this rest, which goes to catchShown().
    long long left = head.lWinScore;
    for (unsigned k = 0; k < count; ++k) {
        CMD_FishKey key{};
        // Copied out byte by byte, since a key inside the message need not be aligned for direct
        // access.
        std::memcpy(&key, keys + k * sizeof(CMD_FishKey), sizeof key);
        FishSprite* fish = m_fish.findFish(key.iFishID, key.iMemberIndex);
        if (!fish) {
            engine::log("not find[%d][%d]", key.iFishID, key.iMemberIndex);
            continue;
        }
        ++m_stats.kills;
        const long long payout =
            static_cast<long long>(fish->m_iLife) * netMulity * (bDouble ? 2 : 1);
        m_hud.fishCaught(*fish, netMulity, bDouble, payout);
        left -= payout;
    }
    m_stats.won += head.lWinScore;
    m_hud.catchShown(head.lWinScore, netMulity, left);
}

// --- hit tests ---------------------------------------------------------------------

void ShotFlow::collision() {
    // A hit frees the bullet, so the pass walks a copy of the active list.
    m_vcBullets.assign(m_bullets.getActiveList().begin(), m_bullets.getActiveList().end());
    m_inPass = m_useGrid;
    // The fish may have moved since the last pass, so the first probe that needs the grid builds
    // it anew.
    m_gridStale = true;
    // Bullets go before nets, so a group opened by a hit can be tested in this same pass.
    for (engine::Sprite* s : m_vcBullets) checkBullet(static_cast<BulletSprite*>(s));
    const auto& groups = m_nets.getGroups();
    // Walks by index and reads size() each time, so the loop stays valid if the list grows during
    // checkNet().
    for (std::size_t i = 0; i < groups.size(); ++i) checkNet(groups[i]);
    m_inPass = false;
}

bool ShotFlow::checkBullet(BulletSprite* bullet) {
    if (!bullet || !bullet->checkValid()) return false;
    if (!checkFish(bullet, nullptr, false)) return false;
    // The nets are opened from the bullet's own data, so this must come before the bullet is
    // freed.
    m_nets.bulletHit(bullet);
    m_bullets.freeBullet(bullet);
    return true;
}

void ShotFlow::checkNet(NetGroup* group) {
    if (!group || group->m_bChecked) return;
    // One list serves the whole group. A fish under two nets is listed twice here, and
    // sendGameMsgImpact() drops the repeat.
    m_vcHitFish.clear();
    for (NetSprite* net : group->m_vcNet) {
        if (net->checkValid()) checkFish(net, &m_vcHitFish, false);
    }
    // Nothing under the nets yet: the group is tested again next frame, so a
    // fish swimming into an open net is still caught.
    if (m_vcHitFish.empty()) return;
    // Marked before the request goes out, so the group is reported once only.
    group->m_bChecked = true;
    for (NetSprite* net : group->m_vcNet) net->m_iStatus = FishSpace::NET_CHECKED;
    for (FishSprite* fish : m_vcHitFish) m_fish.bulletHit(fish);
    sendGameMsgImpact(m_vcHitFish, group->m_iMainID, 0);
}

bool ShotFlow::checkFish(engine::Sprite* probe, std::vector<FishSprite*>* list, bool all) {
    if (!probe) return false;
    // A probe without a width has no radius to test with.
    if (probe->getContentSize().width <= 0.f) return false;
    const auto& fishes = m_fish.getActiveFish();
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
    // With all set the lock is ignored. The cast gives null when nothing is locked or the target
    // is not a fish, and the test then covers every fish.
    if (!all) locked = dynamic_cast<FishSprite*>(m_ui.getLockFish());
    if (locked) {
        // Lock-on: bullets and nets pass through every other fish.
        if (!test(locked)) return false;
        if (list) list->push_back(locked);
        return true;
    }
    bool hit = false;
    // The return value means "stop here", not "hit": with a list the walk goes on after a hit, and
    // the result is kept in hit.
    auto visit = [&](FishSprite* fish) {
        if (!test(fish)) return false;
        hit = true;
        if (!list) return true;  // the first hit ends the test
        list->push_back(fish);
        return false;
    };
    if (m_inPass) {
        // The grid hands back positions in the fish list, so one built from an older list could
        // point at the wrong fish. It is rebuilt at most once between requests as long as the list
        // stays the same.
        if (m_gridStale || !m_grid.builtFrom(fishes)) {
            m_grid.build(fishes);
            m_gridStale = false;
        }
        for (std::uint32_t i : m_grid.near(at, r))
            if (visit(fishes[i].get())) break;
        return hit;
    }
    // Outside collision() nothing tells whether the grid still matches the fish, so all of them
    // are walked.
    for (const auto& ref : fishes)
        if (visit(ref.get())) break;
    return hit;
}

bool ShotFlow::fishDisTest(FishSprite* fish, const engine::Vec2& point, int radius) {
    return fish != nullptr && FishSpace::ProbeTouches(fish->GetCurrentPoints(), point, radius);
}

// A fish is known by both numbers: (300, 1) and (300, 2) are two different fish.
bool ShotFlow::checkContain(const CMD_FishKey* entries, int count, int id, int member) {
    for (int i = 0; i < count; ++i)
        if (entries[i].iFishID == id && entries[i].iMemberIndex == member) return true;
    return false;
}

void ShotFlow::sendGameMsgImpact(const std::vector<FishSprite*>& list, int netId, uint8_t scope) {
    // Only the header is cleared. Old keys may remain behind the first count entries, but the size
    // sent ends before them.
    std::memset(&m_impact, 0, CMD_C_Impact::kHeaderSize);
    m_impact.wBulletID = static_cast<uint16_t>(netId);
    m_impact.cbScopeBomb = scope;
    int count = 0;
    FishSprite* bomb = nullptr;
    bool dropped = false;
    for (FishSprite* fish : list) {
        // The bomb is picked before the repeat and limit tests, so its blast report follows even
        // when the record is already full.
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
    m_gridStale = true;  // the answers may change the fish
    m_requests.sendData(SUB_C_IMPACT, &m_impact,
                        static_cast<unsigned short>(CMD_C_Impact::sizeFor(count)));
    // Only a report of scope 0 starts a blast. The blast report itself lists the bomb too, and
    // without this test it would call itself without end. It also refills m_impact, so it has to
    // wait until the first report was handed over.
    if (bomb && scope == 0) SendScopeBombFish(netId, bomb);
}

void ShotFlow::SendScopeBombFish(int netId, FishSprite* bomb) {
    if (!bomb) return;
    m_vcBombFish.clear();
    // The bomb leads its own list. The loop below cannot add it again, because its id 0 is not
    // above kLowestSpawnedId.
    m_vcBombFish.push_back(bomb);
    const engine::Vec2 at = bomb->getPosition();
    for (const auto& ref : m_fish.getActiveFish()) {
        FishSprite* fish = ref.get();
        if (fish->m_iFishID <= kLowestSpawnedId || fish->checkShadow() || !fish->checkValid())
            continue;
        // Measured from the bomb's position, not from the net; the cast drops any fraction of the
        // radius.
        if (fishDisTest(fish, at, static_cast<int>(kBombRadius))) m_vcBombFish.push_back(fish);
    }
    sendGameMsgImpact(m_vcBombFish, netId, 1);
}

FishSprite* ShotFlow::fishAt(const engine::Vec2& point) const {
    for (const auto& fish : m_fish.getActiveFish()) {
        if (fish->checkShadow() || !fish->checkValid()) continue;
        // Radius 0 asks whether the point itself lies on the fish. Where fish overlap, the
        // earliest in the active list wins.
        if (fishDisTest(fish.get(), point, 0)) return fish.get();
    }
    return nullptr;
}
