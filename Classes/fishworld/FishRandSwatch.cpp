#include "Classes/fishworld/FishRandSwatch.h"

#include <cstdlib>
#include <iterator>

#include "Classes/core/ServerRand.h"

namespace FishSpace {

FishRandSwatch::SwatchTable FishRandSwatch::m_mapVCFishInSwatch;

int FishRandSwatch::GetOneRandSwatchID() {
    if (m_mapVCFishInSwatch.empty()) return 0;
    const long r = ServerLrand48();
    auto it = m_mapVCFishInSwatch.begin();
    std::advance(it, r % static_cast<long>(m_mapVCFishInSwatch.size()));
    return it->first;
}

void FishRandSwatch::ClearAllSwatchData() {
    m_mapVCFishInSwatch.clear();
}

void FishRandSwatch::Reset(int id, int startFrame) {
    m_iSwatchID = id;
    m_iNowFrame = startFrame;
    m_iNextIndex = 0;
}

void FishRandSwatch::update(bool active, std::vector<FishInSwatch>& out) {
    ++m_iNowFrame;
    if (!active) return;
    auto it = m_mapVCFishInSwatch.find(m_iSwatchID);
    if (it == m_mapVCFishInSwatch.end()) return;
    const std::vector<FishInSwatch>& entries = it->second;
    // The cursor only moves forward: entries at or before the clock are
    // consumed, those exactly on it fire, and the first future one stops it.
    while (m_iNextIndex >= 0 && static_cast<std::size_t>(m_iNextIndex) < entries.size()) {
        const FishInSwatch& e = entries[static_cast<std::size_t>(m_iNextIndex)];
        if (e.m_iFrame > m_iNowFrame) break;
        if (e.m_iFrame == m_iNowFrame) out.push_back(e);
        ++m_iNextIndex;
    }
}

}  // namespace FishSpace
