#include "Classes/core/ServerRand.h"

#include <cstdlib>

namespace {

// srand48's layout: the seed's 32 bits above the fixed low word 0x330E.
ServerRandState g_state = {0x330E, 0, 0};

}  // namespace

void ServerSrand48(long seed) {
    const auto bits = static_cast<uint32_t>(seed);
    g_state = {0x330E, static_cast<unsigned short>(bits & 0xFFFFu),
               static_cast<unsigned short>(bits >> 16)};
}

long ServerLrand48() {
    return nrand48(g_state.data());
}

ServerRandState ServerRandSave() {
    return g_state;
}

void ServerRandRestore(const ServerRandState& state) {
    g_state = state;
}
