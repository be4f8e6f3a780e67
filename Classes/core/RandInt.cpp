/*
 * Folds two generator values into one inclusive range.
 */
#include "Classes/core/RandInt.h"

#include <cstdint>
#include <cstdlib>

#include "Classes/core/ServerRand.h"

int RandInt(int min, int max) {
    const int64_t span = static_cast<int64_t>(max) - min;
    // Returns before drawing, so an empty or reversed range leaves the ServerLrand48() sequence
    // where it was.
    if (span <= 0) return max;
    const int64_t a = ServerLrand48();
    const int64_t b = ServerLrand48();
    const int64_t r = (a % 65536) * 32768 + (b % 65536);
    return static_cast<int>(min + r % (span + 1));
}
