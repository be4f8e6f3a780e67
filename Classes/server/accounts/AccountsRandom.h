// The server's uniform integer draw, both ends included, on the 48-bit
// generator: 31 bits from two lrand48() values. Same rule as the fish world's
// RandInt; kept here so the accounts do not link the fish world.
#pragma once

#include <cstdlib>

inline int AccountsRandInt(int iMin, int iMax) {
    // The span in 64 bits: configured bounds far apart do not overflow it.
    const long long span = static_cast<long long>(iMax) - iMin;
    if (span <= 0) return iMax;
    const long a = lrand48();
    const long b = lrand48();
    const long r = ((a % 65536) * 32768) + (b % 65536);
    return static_cast<int>(iMin + r % (span + 1));
}
