// Scheduler: per-frame updates and interval / one-shot callbacks by key.
//
// Targets are plain pointers (nodes pass `this`; services may pass any
// object, which is how director-level timers run without a node). A target
// can be paused: its updates and timers then stand still and gain no time.
//
// One frame, update(dt):
//   1. per-frame updates in priority order (lower first; the action manager
//      is registered at the lowest priority, so actions step before any
//      node's update), equal priorities in order of scheduling;
//   2. interval timers, targets in order of first scheduling, timers of a
//      target in order of scheduling.
// Callbacks scheduled during a frame start on the next frame; callbacks
// unscheduled during a frame do not run again, even later in that frame.
//
// Interval rule: a timer counts the time since it last fired (or since it
// was scheduled). When that reaches its interval (its delay, for the first
// firing when a delay was given) it fires once, passing that whole time as
// dt, and starts again from 0: the remainder is not carried. A timer fires at
// most once per frame. So a 40 ms timer on 40 ms frames fires every frame
// with dt 0.04; at 60 fps it fires every third frame with dt 0.05. The dt a
// callback receives always adds up to the time that really passed. Interval
// 0 fires every frame with the frame's dt. A comparison tolerance of 1 µs
// absorbs float rounding of hand-stepped frames.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/SchedulerTypes.h"

namespace engine {

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Lowest priority: used for the action manager.
    static constexpr int kPrioritySystem = INT_MIN;

    // Per-frame callback of target at priority (one per target; a second
    // call changes nothing). `paused` applies when the target is new.
    void scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc fn);
    void unscheduleUpdate(void* target);
    bool hasUpdate(void* target) const;

    // Interval timer under (target, key); fires repeat + 1 times. Scheduling
    // an existing key replaces that timer (its time restarts).
    void schedule(SchedulerFunc fn, void* target, const std::string& key, float interval,
                  unsigned int repeat, float delay, bool paused);
    void schedule(SchedulerFunc fn, void* target, const std::string& key, float interval,
                  bool paused) {
        schedule(std::move(fn), target, key, interval, kRepeatForever, 0.f, paused);
    }
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    // Every timer and the update of target.
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Runs one frame (see the banner). dt is used as given, never clamped.
    void update(float dt);

    // Number of live timers (for tests and diagnostics).
    std::size_t timerCount() const;

private:
    struct Timer {
        std::string key;
        SchedulerFunc fn;
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        unsigned int repeat = kRepeatForever;
        unsigned int fired = 0;
        bool useDelay = false;
        bool dead = false;
    };
    struct Record {
        void* target = nullptr;
        bool paused = false;
        bool hasUpdate = false;  // a live per-frame update (or a pending one)
        std::vector<Timer> timers;
    };
    struct UpdateEntry {
        Record* record = nullptr;
        int priority = 0;
        SchedulerFunc fn;
        bool dead = false;
    };
    struct PendingTimer {
        Record* record = nullptr;
        Timer timer;
    };

    Record* findRecord(const void* target) const;
    Record* recordFor(void* target, bool paused);
    void collectGarbage();

    std::vector<std::unique_ptr<Record>> m_records;
    std::unordered_map<const void*, Record*> m_byTarget;
    std::vector<UpdateEntry> m_updates;
    std::vector<UpdateEntry> m_pendingUpdates;
    std::vector<PendingTimer> m_pendingTimers;
    bool m_locked = false;
    bool m_dirty = false;
};

}  // namespace engine
