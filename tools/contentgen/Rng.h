// Deterministic random numbers for the content generators.
//
// SplitMix64 with our own range mapping, so the same seed gives the same
// content on every compiler and standard library (the <random> distributions
// are not portable bit for bit). Each generator step derives its own stream
// from a named seed, so adding a path family does not reshuffle the swatches.
#pragma once

#include <cstdint>
#include <string>

namespace contentgen {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}

    // A stream for one named purpose ("paths.fast", "swatch.3", ...).
    static Rng forName(std::uint64_t seed, const std::string& name) {
        std::uint64_t h = 1469598103934665603ULL;  // FNV-1a over the name
        for (unsigned char c : name) {
            h ^= c;
            h *= 1099511628211ULL;
        }
        return Rng(seed ^ h);
    }

    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

    // Uniform in [lo, hi).
    double real(double lo, double hi) { return lo + (hi - lo) * unit(); }

    // Uniform integer in [lo, hi], both ends included; lo when hi < lo.
    int range(int lo, int hi) {
        if (hi <= lo) return lo;
        std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
        return lo + static_cast<int>(next() % span);
    }

    bool chance(double p) { return unit() < p; }

private:
    std::uint64_t m_state;
};

}  // namespace contentgen
