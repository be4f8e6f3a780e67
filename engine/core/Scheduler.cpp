/*
 * Keeps one Record per target, found through m_byTarget, and on each update() runs the per-frame
 * updates, then the interval timers. While a frame runs m_locked is set: new entries wait in the
 * pending lists and removed ones are only marked dead, so callbacks can schedule and unschedule
 * without moving the storage being walked. collectGarbage then erases the dead entries, merges the
 * pending ones and drops records left with nothing scheduled.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// In seconds: a timer whose summed time rounds to just under its interval still fires on this
// frame, not one frame late.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::Scheduler() {
    m_updates.reserve(64);
    m_records.reserve(64);
}

Scheduler::~Scheduler() = default;

Scheduler::Record* Scheduler::findRecord(const void* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

// The paused argument counts only when the record is created; an existing one keeps its state.
// Records are held by unique_ptr, so the raw pointers in the map and in the entries survive growth
// of m_records.
Scheduler::Record* Scheduler::recordFor(void* target, bool paused) {
    if (Record* rec = findRecord(target)) return rec;
    auto rec = std::make_unique<Record>();
    rec->target = target;
    rec->paused = paused;
    Record* raw = rec.get();
    m_records.push_back(std::move(rec));
    m_byTarget.emplace(target, raw);
    return raw;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc fn) {
    if (hasUpdate(target)) return;
    Record* rec = recordFor(target, paused);
    // Set even if the entry has to wait, so a second call in the same frame is ignored too.
    rec->hasUpdate = true;
    UpdateEntry entry{rec, priority, std::move(fn), false};
    if (m_locked) {
        m_pendingUpdates.push_back(std::move(entry));
        m_dirty = true;
        return;
    }
    // upper_bound lands behind equal priorities, which keeps scheduling order: into 0, 0, 5 a new
    // 0 goes at index 2.
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                [](int p, const UpdateEntry& e) { return p < e.priority; });
    m_updates.insert(pos, std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
    Record* rec = findRecord(target);
    if (!rec || !rec->hasUpdate) return;
    // Cleared at once, so the target can schedule a new update before the dead entry is collected.
    rec->hasUpdate = false;
    for (auto& u : m_updates)
        if (u.record->target == target && !u.dead) {
            u.dead = true;
            m_dirty = true;
        }
    for (auto& u : m_pendingUpdates)
        if (u.record->target == target) u.dead = true;
}

bool Scheduler::hasUpdate(void* target) const {
    const Record* rec = findRecord(target);
    return rec && rec->hasUpdate;
}

void Scheduler::schedule(SchedulerFunc fn, void* target, const std::string& key, float interval,
                         unsigned int repeat, float delay, bool paused) {
    Record* rec = recordFor(target, paused);
    Timer timer;
    timer.key = key;
    timer.fn = std::move(fn);
    // A negative interval becomes 0, which fires every frame.
    timer.interval = std::max(interval, 0.f);
    timer.delay = std::max(delay, 0.f);
    timer.useDelay = delay > 0.f;
    timer.repeat = repeat;

    // A pending timer of the same key is simply replaced.
    for (auto& p : m_pendingTimers)
        if (p.record == rec && !p.timer.dead && p.timer.key == key) {
            p.timer = std::move(timer);
            return;
        }
    for (auto& t : rec->timers) {
        if (t.dead || t.key != key) continue;
        if (!m_locked) {
            // Between frames the timer is overwritten in place: it keeps its turn among the
            // target's timers, but its time and firing count restart.
            t = std::move(timer);
            return;
        }
        // Its callback may be running right now: retire it instead.
        t.dead = true;
        break;
    }
    if (m_locked) {
        m_pendingTimers.push_back(PendingTimer{rec, std::move(timer)});
        m_dirty = true;
    } else {
        rec->timers.push_back(std::move(timer));
    }
}

void Scheduler::unschedule(const std::string& key, void* target) {
    Record* rec = findRecord(target);
    if (!rec) return;
    for (auto& t : rec->timers)
        if (!t.dead && t.key == key) {
            t.dead = true;
            m_dirty = true;
        }
    for (auto& p : m_pendingTimers)
        if (p.record == rec && p.timer.key == key) p.timer.dead = true;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    Record* rec = findRecord(target);
    if (!rec) return false;
    for (const auto& t : rec->timers)
        if (!t.dead && t.key == key) return true;
    for (const auto& p : m_pendingTimers)
        if (p.record == rec && !p.timer.dead && p.timer.key == key) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    Record* rec = findRecord(target);
    if (!rec) return;
    for (auto& t : rec->timers) t.dead = true;
    for (auto& p : m_pendingTimers)
        if (p.record == rec) p.timer.dead = true;
    // Must come before the collection, which may delete rec.
    unscheduleUpdate(target);
    m_dirty = true;
    // During a frame the cleanup is left to update(), which still holds pointers to records and
    // timers.
    if (!m_locked) collectGarbage();
}

void Scheduler::unscheduleAll() {
    for (auto& rec : m_records) {
        rec->hasUpdate = false;
        for (auto& t : rec->timers) t.dead = true;
    }
    for (auto& p : m_pendingTimers) p.timer.dead = true;
    for (auto& u : m_updates) u.dead = true;
    for (auto& u : m_pendingUpdates) u.dead = true;
    m_dirty = true;
    if (!m_locked) collectGarbage();
}

// A target without a record is not remembered as paused; the paused argument decides when it is
// first scheduled.
void Scheduler::pauseTarget(void* target) {
    if (Record* rec = findRecord(target)) rec->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    if (Record* rec = findRecord(target)) rec->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    Record* rec = findRecord(target);
    return rec && rec->paused;
}

std::size_t Scheduler::timerCount() const {
    std::size_t n = 0;
    for (const auto& rec : m_records)
        for (const auto& t : rec->timers)
            if (!t.dead) ++n;
    for (const auto& p : m_pendingTimers)
        if (!p.timer.dead) ++n;
    return n;
}

void Scheduler::update(float dt) {
    m_locked = true;

    // Per-frame updates. The vector does not change while locked (new entries
    // wait in m_pendingUpdates), so the references stay valid.
    const std::size_t updateCount = m_updates.size();
    // u.dead is read just before each call, so an update removed by an earlier callback of this
    // frame does not run.
    for (std::size_t i = 0; i < updateCount; ++i) {
        UpdateEntry& u = m_updates[i];
        if (!u.dead && !u.record->paused) u.fn(dt);
    }

    // Interval timers: each keeps the time since its last firing in `elapsed`
    // and fires once it reaches the interval (or the first delay), passing
    // that time and starting again from zero.
    const std::size_t recordCount = m_records.size();
    for (std::size_t r = 0; r < recordCount; ++r) {
        Record* rec = m_records[r].get();
        const std::size_t timerCount = rec->timers.size();
        // The pause flag is checked before each timer, so a callback that pauses its own target
        // holds back the timers after it.
        for (std::size_t i = 0; i < timerCount && !rec->paused; ++i) {
            Timer& t = rec->timers[i];
            if (t.dead) continue;
            t.elapsed += dt;
            const double due = t.useDelay ? t.delay : t.interval;
            if (t.elapsed + kTimeEpsilon < due) continue;
            const float passed = static_cast<float>(t.elapsed);
            t.elapsed = 0.0;
            t.useDelay = false;
            // The old count is compared, giving repeat + 1 firings: repeat 0 dies on its first,
            // repeat 2 on its third, when fired was 2.
            if (t.repeat != kRepeatForever && t.fired++ >= t.repeat) t.dead = true;
            if (t.dead) m_dirty = true;
            // Called last, with the timer's state settled: a finished timer already counts as
            // unscheduled, and its callback may schedule the same key again.
            t.fn(passed);
        }
    }

    m_locked = false;
    if (m_dirty || !m_pendingTimers.empty() || !m_pendingUpdates.empty()) collectGarbage();
}

void Scheduler::collectGarbage() {
    m_dirty = false;
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(),
                                   [](const UpdateEntry& u) { return u.dead; }),
                    m_updates.end());
    for (auto& u : m_pendingUpdates) {
        if (u.dead) continue;
        // Merged in the order they were scheduled, so equal priorities keep that order here too.
        auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), u.priority,
                                    [](int p, const UpdateEntry& e) { return p < e.priority; });
        m_updates.insert(pos, std::move(u));
    }
    m_pendingUpdates.clear();
    for (auto& rec : m_records)
        rec->timers.erase(std::remove_if(rec->timers.begin(), rec->timers.end(),
                                         [](const Timer& t) { return t.dead; }),
                          rec->timers.end());
    // Pending timers join before unused records are dropped, so a record whose only timer is new
    // survives.
    for (auto& p : m_pendingTimers)
        if (!p.timer.dead) p.record->timers.push_back(std::move(p.timer));
    m_pendingTimers.clear();

    // Drop records with nothing scheduled.
    auto unused = [](const std::unique_ptr<Record>& rec) {
        return rec->timers.empty() && !rec->hasUpdate;
    };
    // The map entries go first, while the records still exist to name their targets; left behind,
    // they would point at deleted records.
    for (const auto& rec : m_records)
        if (unused(rec)) m_byTarget.erase(rec->target);
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(), unused), m_records.end());
}

}  // namespace engine
