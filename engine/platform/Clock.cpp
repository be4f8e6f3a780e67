/*
 * Holds the process-wide clock and optional fixed seed, with the system clock answering whenever
 * none is installed; nothing here locks, so changes must not race with reads.
 */
#include "engine/platform/Clock.h"

#include <chrono>

namespace engine {
namespace {
std::shared_ptr<Clock> g_clock;
const SystemClock g_system;
std::optional<long> g_fixedSeed;
}  // namespace

std::int64_t SystemClock::nowSeconds() const {
    return nowMilliseconds() / 1000;
}

std::int64_t SystemClock::nowMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

const Clock& clock() {
    if (g_clock) return *g_clock;
    return g_system;
}

void setClock(std::shared_ptr<Clock> c) {
    g_clock = std::move(c);
}

long randomSeed() {
    // Without a fixed seed, two calls within the same clock second return the same value.
    return g_fixedSeed ? *g_fixedSeed : static_cast<long>(clock().nowSeconds());
}

void setFixedRandomSeed(std::optional<long> seed) {
    g_fixedSeed = seed;
}

std::optional<long> fixedRandomSeed() {
    return g_fixedSeed;
}

ScopedTestClock::ScopedTestClock(std::int64_t startSeconds)
    : m_clock(std::make_shared<TestClock>(startSeconds * 1000)) {
    setClock(m_clock);
}

ScopedTestClock::~ScopedTestClock() {
    // Restores the system clock, not whichever clock was installed before, so nested scopes do not
    // unwind to the outer one.
    setClock(nullptr);
}

}  // namespace engine
