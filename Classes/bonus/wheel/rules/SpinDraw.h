// SpinDraw: the lucky wheel's draw.
//
// r = int(float(x) x 2^-31 x 10001) in single precision, x a 31-bit draw of
// the 48-bit generator (0 <= r <= 10000, 10001 when the product rounds up).
// Over the running sums S0..S9 of the spin's column (free spins: freeRatio,
// paid: paidRatio), going from the last item down to item 1, item b wins when
// S(b-1) < r <= Sb; otherwise item 0 wins.
//
// The generator is the wheel's own, seeded with the game's fixed seed when
// one is given (a seeded run repeats its spins) or else from the clock.
#pragma once

#include <cstdint>
#include <vector>

#include "Classes/bonus/wheel/rules/SpinRatioManager.h"

class SpinDraw {
public:
    enum SpinType { FREE_SPIN = 1, PAID_SPIN = 2 };

    explicit SpinDraw(std::uint64_t seed);
    void seed(std::uint64_t seed);

    // r from a 31-bit value (the scaling above).
    static int ratioOf(long draw31);
    // The index of the winning item for r over the items' column.
    static int pickIndex(const std::vector<SpinItemInfo>& items, int spinType, int r);

    // One draw: the winner's id (0 without items). lastRatio() gives its r.
    int draw(const std::vector<SpinItemInfo>& items, int spinType);
    int lastRatio() const { return m_iLastRatio; }

private:
    unsigned short m_state[3] = {0, 0, 0};
    int m_iLastRatio = 0;
};
