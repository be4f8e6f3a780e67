// Wall-clock service for the game's date rules.
//
// The rules read the time of day only through engine::clock(), so tests can
// install a TestClock set to any moment (midnight, a clock set back, ...).
// Frame timing uses a monotonic clock elsewhere; this one is wall time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the epoch.
    virtual std::int64_t nowSeconds() const = 0;
    // Milliseconds since the epoch.
    virtual std::int64_t nowMilliseconds() const = 0;
};

// The system clock.
class SystemClock final : public Clock {
public:
    std::int64_t nowSeconds() const override;
    std::int64_t nowMilliseconds() const override;
};

// A clock that only moves when told to.
class TestClock final : public Clock {
public:
    explicit TestClock(std::int64_t startMs = 0) : m_ms(startMs) {}
    std::int64_t nowSeconds() const override { return m_ms / 1000; }
    std::int64_t nowMilliseconds() const override { return m_ms; }
    void setSeconds(std::int64_t s) { m_ms = s * 1000; }
    void setMilliseconds(std::int64_t ms) { m_ms = ms; }
    void advanceSeconds(std::int64_t s) { m_ms += s * 1000; }
    void advanceMilliseconds(std::int64_t ms) { m_ms += ms; }

private:
    std::int64_t m_ms;
};

// The clock the game reads (the system clock unless one was installed).
const Clock& clock();
// Installs a clock; nullptr restores the system clock.
void setClock(std::shared_ptr<Clock> c);

// The seed the program's random generators start from each time they are
// (re)seeded: the fixed seed when one is set (a --seed option, a test), so a
// seeded run repeats draw for draw, else the clock's current second.
long randomSeed();
void setFixedRandomSeed(std::optional<long> seed);
std::optional<long> fixedRandomSeed();

// Installs a TestClock for the lifetime of the object.
class ScopedTestClock {
public:
    explicit ScopedTestClock(std::int64_t startSeconds = 0);
    ~ScopedTestClock();
    ScopedTestClock(const ScopedTestClock&) = delete;
    ScopedTestClock& operator=(const ScopedTestClock&) = delete;
    TestClock& operator*() { return *m_clock; }
    TestClock* operator->() { return m_clock.get(); }

private:
    std::shared_ptr<TestClock> m_clock;
};

}  // namespace engine
