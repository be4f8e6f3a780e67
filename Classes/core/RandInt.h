// RandInt: the uniform integer draw of the server (accounts, tasks, shots), the
// fish world and the bonus games.
#pragma once

// max when max - min <= 0; otherwise min + r mod (max - min + 1) with
// r = (a mod 65536) * 32768 + (b mod 65536), a and b two successive ServerLrand48()
// values. Computed in 64 bits, so wide ranges neither overflow nor leave
// [min, max].
int RandInt(int min, int max);
