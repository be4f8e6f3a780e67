// The bytes of an impact request (102) for the fish (id, member index) pairs.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "Classes/core/CMD_Fish.h"

namespace fishtest {

// Bytes 0 and 1 hold the bullet, 2 and 3 the count, 4 the bomb flag, and 5 to 7 stay zero. Pairs
// of eight bytes follow from offset 8, all in host byte order.
inline std::vector<unsigned char> impactBytes(uint16_t bullet,
                                              const std::vector<std::pair<int, int>>& fish,
                                              uint8_t scopeBomb = 0) {
    std::vector<unsigned char> bytes(CMD_C_Impact::sizeFor(fish.size()), 0);
    const uint16_t count = static_cast<uint16_t>(fish.size());
    std::memcpy(&bytes[0], &bullet, 2);
    std::memcpy(&bytes[2], &count, 2);
    bytes[4] = scopeBomb;
    for (size_t k = 0; k < fish.size(); ++k) {
        const int32_t id = fish[k].first;
        const int32_t member = fish[k].second;
        // The second fish (k = 1) has its id at 16 and its member at 20.
        std::memcpy(&bytes[8 + 8 * k], &id, 4);
        std::memcpy(&bytes[12 + 8 * k], &member, 4);
    }
    return bytes;
}

}  // namespace fishtest
