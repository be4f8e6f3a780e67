// The shot list of the fish world: shots in flight, recycled through a free list.
#include "Classes/fishworld/FishesManage.h"

namespace FishSpace {

// The pair of chair and bullet id is the key: a pair already in flight gets nullptr, so RemoveShot
// and GetShotInfo can stop at their first match.
ShotDef* FishesManage::AddShot(unsigned short wChairID, unsigned short wBulletID,
                               unsigned short wShotMulity, unsigned char cbDouble) {
    if (GetShotInfo(wChairID, wBulletID) != nullptr) return nullptr;
    ShotDef* shot = nullptr;
    if (!m_vcFreeShot.empty()) {
        shot = m_vcFreeShot.back();
        m_vcFreeShot.pop_back();
    } else {
        // The store owns every record while both lists hold raw pointers; growing the store moves
        // the unique_ptrs, not the records they point to.
        m_shotStore.push_back(std::make_unique<ShotDef>());
        shot = m_shotStore.back().get();
    }
    *shot = ShotDef{};
    shot->wChairID = wChairID;
    shot->wBulletID = wBulletID;
    shot->wShotMulity = wShotMulity;
    shot->cbDouble = cbDouble;
    m_vcShot.push_back(shot);
    return shot;
}

ShotDef* FishesManage::GetShotInfo(unsigned short wChairID, unsigned short wBulletID) {
    for (ShotDef* shot : m_vcShot) {
        if (shot->wChairID == wChairID && shot->wBulletID == wBulletID) return shot;
    }
    return nullptr;
}

void FishesManage::RemoveShot(unsigned short wChairID, unsigned short wBulletID, bool all) {
    for (size_t i = 0; i < m_vcShot.size();) {
        ShotDef* shot = m_vcShot[i];
        const bool match = shot->wChairID == wChairID && (all || shot->wBulletID == wBulletID);
        if (!match) {
            ++i;
            continue;
        }
        // Erasing shifts the next shot into slot i, so i must not advance here or that shot would
        // be skipped.
        m_vcShot.erase(m_vcShot.begin() + static_cast<std::ptrdiff_t>(i));
        m_vcFreeShot.push_back(shot);
        if (!all) return;
    }
}

}  // namespace FishSpace
