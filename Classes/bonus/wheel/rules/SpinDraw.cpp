/*
 * Each draw advances m_state once, scales the value with ratioOf() and lets pickIndex() find its
 * item, so equal seeds and tables give equal sequences.
 */
#include "Classes/bonus/wheel/rules/SpinDraw.h"

#include <cstdlib>

SpinDraw::SpinDraw(std::uint64_t s) {
    seed(s);
}

void SpinDraw::seed(std::uint64_t s) {
    // The layout srand48 uses: the seed's 32 bits above the fixed 0x330E.
    m_state[0] = 0x330E;
    m_state[1] = static_cast<unsigned short>(s & 0xFFFF);
    m_state[2] = static_cast<unsigned short>((s >> 16) & 0xFFFF);
}

int SpinDraw::ratioOf(long draw31) {
    const float scaled = static_cast<float>(draw31) * (1.0f / 2147483648.0f) * 10001.0f;
    return static_cast<int>(scaled);
}

int SpinDraw::pickIndex(const std::vector<SpinItemInfo>& items, int spinType, int r) {
    auto sum = [&](std::size_t i) {
        return spinType == FREE_SPIN ? items[i].freeRatio : items[i].paidRatio;
    };
    // With sums 5000, 8000 and 10000, r = 8000 picks item 1 and r = 8001 item 2. No range holds 0
    // or 10001, so these fall to item 0.
    for (std::size_t b = items.size(); b-- > 1;) {
        if (sum(b - 1) < r && r <= sum(b)) return static_cast<int>(b);
    }
    return 0;
}

int SpinDraw::draw(const std::vector<SpinItemInfo>& items, int spinType) {
    m_iLastRatio = ratioOf(nrand48(m_state));
    if (items.empty()) return 0;
    return items[static_cast<std::size_t>(pickIndex(items, spinType, m_iLastRatio))].id;
}
