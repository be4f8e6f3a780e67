// FishLayer: removal requests, the sweep, returning sprites to the pool and
// trimming it.
#include <algorithm>

#include "Classes/common/SoundUtil.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/fishworld/view/FishLayer.h"

namespace FishSpace {

namespace {
constexpr float kSwimOverFadeSeconds = 0.3f;
constexpr float kTideSecondsPerPoint = 0.005f;
constexpr int kLastTaskFishId = 254;
}  // namespace

// --- removal requests --------------------------------------------------------------

void FishLayer::freeFish(FishBase* fish) {
    if (fish == nullptr) return;
    FishSprite* s = findFish(fish->m_iFishID, fish->m_iMemberIndex);
    // A dying fish finishes its death sequence first.
    if (s != nullptr && s->m_iStatus != FISH_STATUS_DEAD) s->immediatelyFree();
}

void FishLayer::freeFish(int fishId, int member) {
    if (FishSprite* s = findFish(fishId, member)) s->immediatelyFree();
}

void FishLayer::freeAllFish() {
    for (std::size_t i = m_vcActive.size(); i-- > 0;) m_vcActive[i]->immediatelyFree();
}

void FishLayer::tideFreeAllFish() {
    for (std::size_t i = m_vcActive.size(); i-- > 0;) {
        m_vcActive[i]->slowSpeed(kTideSecondsPerPoint, 10.0f);
    }
}

void FishLayer::tideFreeFish(const engine::Vec2& p) {
    for (std::size_t i = m_vcActive.size(); i-- > 0;) {
        if (m_vcActive[i]->getPositionX() >= p.x) m_vcActive[i]->immediatelyFree();
    }
}

// --- the sweep -----------------------------------------------------------------------

void FishLayer::freeFish() {
    // Last to first, so freeing the sprite at i leaves the ones still to
    // visit in place. Freeing never removes more than that one sprite.
    for (std::size_t i = m_vcActive.size(); i-- > 0;) {
        if (i >= m_vcActive.size()) continue;
        FishSprite* s = m_vcActive[i].get();
        if (s->freeStatus()) freeObject(s);
    }
}

void FishLayer::freeObject(FishSprite* fish) {
    if (fish == nullptr) return;
    const engine::RefPtr<FishSprite> keep(fish);
    if (fish->m_iFishID > kLastTaskFishId) {
        if (fish->checkShadow()) return;
        if (fish->getTask() != nullptr) {
            // A fish that carried a task marker is not reused.
            releaseFish(fish);
        } else if (fish->checkImmFree()) {
            immFree(fish);
        } else if (fish->m_iStatus == FISH_STATUS_SWIM_OVER) {
            // Its path ended: fade out, then free at a later sweep.
            fish->waitFree();
            fish->fadeOutAndFree(kSwimOverFadeSeconds);
        }
        return;
    }
    const auto task = static_cast<std::uint8_t>(fish->m_iFishID);
    if (CheckManyFishCom(task)) {
        // The whole formation leaves together, one sprite per sweep visit.
        for (const auto& member : m_vcActive) {
            if (member->m_iFishID != fish->m_iFishID) continue;
            member->addLinked(nullptr, engine::Vec2{});
            member->immediatelyFree();
        }
    } else if (CheckBoss(task)) {
        if (!compareShowing()) SoundUtil::sharedEngine()->changeBackMusic(0);
    }
    releaseFish(fish);
}

void FishLayer::reportFreed(FishSprite* fish) {
    if (m_pFishCallback != nullptr) m_pFishCallback->freeFishCallback(fish);
}

void FishLayer::trimBatch(FishBatchNode* node) {
    if (node->getChildrenCount() == 0) {
        node->removeFromParentAndCleanup(true);
    } else {
        node->removeCapacity();
    }
}

void FishLayer::immFree(FishSprite* fish) {
    const engine::RefPtr<FishSprite> keep(fish);
    const engine::RefPtr<FishBatchNode> node(dynamic_cast<FishBatchNode*>(fish->getParent()));
    reportFreed(fish);
    const auto it = std::find(m_vcActive.begin(), m_vcActive.end(), fish);
    if (it != m_vcActive.end()) {
        m_vcFree.push_back(keep);
        m_vcActive.erase(it);
    }
    fish->free();
    fish->reset();
    if (node) {
        if (FishConfInfo::checkBigFish(fish->m_iFishType)) {
            trimBatch(node.get());
        } else if (fish->m_iFishType > 4) {
            node->removeCapacity();
        }
    }
    shiftFish(fish);
}

bool FishLayer::releaseFish(FishSprite* fish) {
    const auto it = std::find(m_vcActive.begin(), m_vcActive.end(), fish);
    if (it == m_vcActive.end()) return false;
    const engine::RefPtr<FishSprite> keep(fish);
    m_vcActive.erase(it);
    reportFreed(fish);
    const engine::RefPtr<FishBatchNode> node(dynamic_cast<FishBatchNode*>(fish->getParent()));
    fish->releaseSprite();
    if (node) trimBatch(node.get());
    return true;
}

void FishLayer::shiftFish(FishBase* fish) {
    if (fish == nullptr) return;
    const SingleFishInfo* info = FishConfInfo::GetFishInfo(fish->m_iFishType);
    if (info == nullptr) return;
    const int type = fish->m_iFishType;
    const auto idle = static_cast<int>(getFreeCount(type));
    if (idle <= info->m_iMaxFree) return;
    // Trim back to MIN_FREE, the most recently idled first, at least one.
    int toRelease = std::max(idle - info->m_iMinFree, 1);
    for (std::size_t i = m_vcFree.size(); i-- > 0 && toRelease > 0;) {
        if (m_vcFree[i]->m_iFishType != type) continue;
        const engine::RefPtr<FishSprite> s = m_vcFree[i];
        m_vcFree.erase(m_vcFree.begin() + static_cast<std::ptrdiff_t>(i));
        s->releaseSprite();
        --toRelease;
    }
}

void FishLayer::releaseAll() {
    // Moved out first: releasing may run the sprites' exit steps.
    FishList active;
    FishList idle;
    active.swap(m_vcActive);
    idle.swap(m_vcFree);
    for (const auto& s : active) s->releaseSprite();
    for (const auto& s : idle) s->releaseSprite();
    m_vcActive.reserve(active.capacity());
    m_vcFree.reserve(idle.capacity());
}

}  // namespace FishSpace
