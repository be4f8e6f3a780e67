/*
 * Builds actions out of other actions: members in turn, members side by side, and one action
 * repeated a set number of times or without end. Sequence, Spawn and Repeat get one fraction t of
 * their whole duration and convert it to a member's own fraction, driving members through update()
 * and not step(). RepeatForever steps its inner action instead. A member's call may stop the
 * composite, which clears m_target, so the loops test it before going on.
 */
#include "engine/core/ActionComposite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// Seconds of tolerance when deciding that a member has reached its end.
constexpr double kTimeEpsilon = 1e-6;

// True when progress t of a composite of `duration` seconds has reached the
// fraction `end`.
bool reached(float t, float end, float duration) {
    // The gap is turned into seconds, so the tolerance is the same for short and long composites.
    // With 10 s, end 0.5 and t 0.49999995 the gap is 0.5 µs, which counts as reached.
    return t >= 1.f || (static_cast<double>(t) - end) * duration + kTimeEpsilon >= 0.0;
}
}  // namespace

// --- Sequence --------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithArray(actions.begin(), actions.size());
}

Sequence* Sequence::createWithArray(const std::vector<FiniteTimeAction*>& actions) {
    return createWithArray(actions.data(), actions.size());
}

Sequence* Sequence::createWithArray(FiniteTimeAction* const* actions, std::size_t count) {
    return createWithInit<Sequence>(actions, count);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    return init(actions.data(), actions.size());
}

bool Sequence::init(FiniteTimeAction* const* actions, std::size_t count) {
    m_members.clear();
    m_members.reserve(count);
    double total = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        // Null entries are skipped, so a list may have gaps, but one with no action at all fails
        // below.
        if (!actions[i]) continue;
        m_members.push_back({RefPtr<FiniteTimeAction>(actions[i]), 1.f});
        total += actions[i]->getDuration();
    }
    if (!FISH_CHECK(!m_members.empty())) return false;
    double sum = 0.0;
    for (auto& m : m_members) {
        sum += m.action->getDuration();
        // Ends are running sums over the total: members of 1 s and 3 s end at 0.25 and 1. If all
        // are instant the total is 0 and each end is 1, so a single update(1) runs them all in
        // order.
        m.end = total > 0.0 ? static_cast<float>(sum / total) : 1.f;
    }
    m_members.back().end = 1.f;
    return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::update(float t) {
    // Runs the member whose turn it is; members whose end has been reached
    // finish (update(1), stop) and hand over to the next in the same call.
    while (m_target && m_current < m_members.size()) {
        FiniteTimeAction* a = m_members[m_current].action.get();
        const float start = m_current == 0 ? 0.f : m_members[m_current - 1].end;
        const float end = m_members[m_current].end;
        if (!m_currentStarted) {
            // Set before the start call, so that a stop() arriving from inside it also stops this
            // member.
            m_currentStarted = true;
            a->startWithTarget(m_target);
            if (!m_target) return;
        }
        if (reached(t, end, m_duration)) {
            a->update(1.f);
            // If that last update stopped the sequence, stop() has already stopped this member and
            // reset the state, so nothing more may be touched.
            if (!m_target) return;
            a->stop();
            ++m_current;
            m_currentStarted = false;
            continue;
        }
        // Rescales t to the member's own span: with ends 0.25 and 1, t = 0.5 gives the second
        // member 0.25 / 0.75, about 0.33.
        const float local = end > start ? (t - start) / (end - start) : 1.f;
        a->update(std::clamp(local, 0.f, 1.f));
        return;
    }
}

void Sequence::stop() {
    // Only the current member can be running: earlier ones were stopped when they ended, and later
    // ones have not started.
    if (m_currentStarted && m_current < m_members.size()) m_members[m_current].action->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

// --- Spawn -----------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithArray(actions.begin(), actions.size());
}

Spawn* Spawn::createWithArray(const std::vector<FiniteTimeAction*>& actions) {
    return createWithArray(actions.data(), actions.size());
}

Spawn* Spawn::createWithArray(FiniteTimeAction* const* actions, std::size_t count) {
    return createWithInit<Spawn>(actions, count);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    return init(actions.data(), actions.size());
}

bool Spawn::init(FiniteTimeAction* const* actions, std::size_t count) {
    float longest = 0.f;
    for (std::size_t i = 0; i < count; ++i)
        if (actions[i]) longest = std::max(longest, actions[i]->getDuration());
    m_members.clear();
    m_members.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        FiniteTimeAction* a = actions[i];
        if (!a) continue;
        Member m;
        m.action = a;
        // The share is the point of the spawn's time at which the member ends: beside a 4 s
        // member, a 2 s one gets 0.5.
        m.share = longest > 0.f ? a->getDuration() / longest : 0.f;
        m_members.push_back(std::move(m));
    }
    if (!FISH_CHECK(!m_members.empty())) return false;
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& m : m_members) {
        m.done = false;
        m.action->startWithTarget(target);
        // A member's start may stop the spawn; the members after it are then not started.
        if (!m_target) return;
    }
}

void Spawn::update(float t) {
    for (auto& m : m_members) {
        if (!m_target) return;
        if (m.done) continue;
        if (reached(t, m.share, m_duration)) {
            // Marked before the last update, so a stop() set off by that update passes over this
            // member.
            m.done = true;
            m.action->update(1.f);
            if (!m_target) return;
            m.action->stop();
        } else {
            // With share 0.5, t = 0.25 shows the member half done. A share of 0 does not reach
            // this division, since reached() already holds for it at t = 0.
            m.action->update(std::clamp(t / m.share, 0.f, 1.f));
        }
    }
}

void Spawn::stop() {
    for (auto& m : m_members)
        if (!m.done) {
            // The mark keeps a second stop() from stopping the member again.
            m.done = true;
            m.action->stop();
        }
    ActionInterval::stop();
}

// --- Repeat ----------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return createWithInit<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    if (!FISH_CHECK(action != nullptr)) return false;
    m_inner = action;
    // A count of 0 is treated as 1, which also keeps the divisions by m_times valid.
    m_times = std::max(times, 1u);
    return initWithDuration(action->getDuration() * static_cast<float>(m_times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_done = 0;
    m_inner->startWithTarget(target);
}

void Repeat::update(float t) {
    // Finish every round whose end has been reached, restarting the inner
    // action for the next one, then show the current round's progress.
    while (m_target && m_done < m_times) {
        // With 3 rounds the ends lie at 1/3, 2/3 and 1. A long frame may pass several, and each
        // round passed still gets its update(1), stop() and restart.
        const float roundEnd = static_cast<float>(m_done + 1) / static_cast<float>(m_times);
        if (reached(t, roundEnd, m_duration)) {
            m_inner->update(1.f);
            if (!m_target) return;
            m_inner->stop();
            ++m_done;
            // After the last round the inner action stays stopped, and m_done equal to m_times
            // tells stop() so.
            if (m_done < m_times) {
                m_inner->startWithTarget(m_target);
                if (!m_target) return;
            }
            continue;
        }
        // The fraction within the current round: with 3 rounds and one done, t = 0.5 gives 1.5 - 1
        // = 0.5.
        const float local = t * static_cast<float>(m_times) - static_cast<float>(m_done);
        m_inner->update(std::clamp(local, 0.f, 1.f));
        return;
    }
}

void Repeat::stop() {
    if (m_done < m_times) m_inner->stop();
    // Counts the rounds as finished, so another stop() leaves the inner action alone.
    m_done = m_times;
    ActionInterval::stop();
}

// --- RepeatForever ---------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createWithInit<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!FISH_CHECK(action != nullptr)) return false;
    m_inner = action;
    return initWithDuration(action->getDuration());
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    m_elapsed += dt;
    // The inner action is stepped, so it keeps its own elapsed time, from which the overrun is
    // read below.
    m_inner->step(dt);
    // A finished round restarts at once; the time it overran runs into the
    // new round (at most one full round per frame is carried).
    if (m_target && m_inner->isDone()) {
        const double duration = m_inner->getDuration();
        // Read before the restart, which sets the inner elapsed time back to 0.
        double over = m_inner->getElapsed() - duration;
        // Drops whole rounds that a long frame skipped: for a 1 s action that overran by 2.3 s,
        // only 0.3 s goes into the new round.
        if (duration > 0.0 && over > duration) over = std::fmod(over, duration);
        m_inner->startWithTarget(m_target);
        // An inner action of zero duration carries nothing over and so runs once per frame.
        if (m_target && duration > 0.0 && over > 0.0) m_inner->step(static_cast<float>(over));
    }
}

void RepeatForever::stop() {
    // m_target is null once stopped, so a repeated stop() does not reach the inner action.
    if (m_target) m_inner->stop();
    ActionInterval::stop();
}

}  // namespace engine
