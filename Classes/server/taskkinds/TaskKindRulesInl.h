// Template helpers of TaskKindRules.h.
#pragma once

#include "Classes/fishworld/FishBase.h"

namespace FishSpace {

template <typename Take>
long CollectLiveFish(const std::vector<FishBase*>& live, std::vector<FishBase*>& out, Take take) {
    long sum = 0;
    for (FishBase* f : live) {
        // Fish killed earlier in this frame stay listed until the next frame;
        // they must not die or pay a second time.
        if (f->m_iStatus != FISH_STATUS_SWIM || !take(f)) continue;
        out.push_back(f);
        sum += f->m_iLife;
    }
    return sum;
}

}  // namespace FishSpace
