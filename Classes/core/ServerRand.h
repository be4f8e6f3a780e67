// ServerRand: the rules' own 48-bit random stream.
//
// The server, the fish world and the bonus games draw from this state only;
// the screens, effects and sounds keep the process-wide ServerLrand48 stream. So a
// sparkle drawn by a screen between two requests never moves the rules'
// outcomes, and a seed plus the recorded requests reproduce a game exactly.
//
// The generator is the C library's: ServerSrand48(s) sets the state as
// ServerSrand48(s) would (the seed's low 32 bits above 0x330E) and ServerLrand48()
// is nrand48 on that state, so the draws equal those ServerLrand48 gives after
// ServerSrand48 with the same seed. Main thread only.
#pragma once

#include <array>
#include <cstdint>

// Seeds the rules' stream like ServerSrand48(seed).
void ServerSrand48(long seed);
// The next non-negative 31-bit draw of the rules' stream (nrand48).
long ServerLrand48();

// The whole state, for tests and tools that must put a stream back.
using ServerRandState = std::array<unsigned short, 3>;
ServerRandState ServerRandSave();
void ServerRandRestore(const ServerRandState& state);
