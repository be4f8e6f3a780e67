// Action: a timed change of a node, run by the action manager.
//
// Life of an action: runAction() -> startWithTarget(node) -> step(dt) each
// frame until isDone() -> stop(). Interval actions turn elapsed time into a
// fraction t in [0, 1] passed to update(t); instant actions do their work in
// update(1) on their first step.
//
// Timing rules of this engine:
// - The first step after starting already advances by that frame's dt (an
//   action started during frame N shows progress at frame N + 1).
// - Elapsed time accumulates in double precision; an action is done when
//   elapsed reaches the duration within 1 µs, so 25 steps of 40 ms finish a
//   1-second action on the 25th step.
// - An action's own pause switch (setPaused) freezes it: it is not stepped
//   and gains no elapsed time; other actions of the node go on. This is apart
//   from pausing the node, which freezes all its actions.
// - initWithDuration(d) on a running interval action sets a new duration and
//   restarts its elapsed time at 0.
#pragma once

#include "engine/core/PooledMemory.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace engine {

class Node;

class Action : public Ref, public PoolAllocated {
public:
    ~Action() override;

    // Called by the action manager when the action starts on target.
    virtual void startWithTarget(Node* target);
    // Called when the action finishes or is stopped; forgets the target.
    virtual void stop();
    // One frame of dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t in [0, 1].
    virtual void update(float t) { (void)t; }
    virtual bool isDone() const = 0;

    Node* getTarget() const { return m_target; }
    // The node the action was started on (kept after stop for bookkeeping).
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

    // This action's own pause switch (see the banner).
    void setPaused(bool paused) { m_paused = paused; }
    bool isPaused() const { return m_paused; }

protected:
    Action() = default;
    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;

private:
    int m_tag = -1;
    bool m_paused = false;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float d) { m_duration = d; }

protected:
    float m_duration = 0.f;
};

// Base of every timed action (move, fade, sequences, animations, paths...).
class ActionInterval : public FiniteTimeAction {
public:
    // Sets the duration (negative counts as 0) and restarts elapsed time.
    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Seconds elapsed since the start (or the last initWithDuration).
    double getElapsed() const { return m_elapsed; }

protected:
    double m_elapsed = 0.0;
};

// Base of instant actions (show, hide, call-backs, remove-self).
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }

private:
    bool m_done = false;
};

// Runs a kept action again instead of making a new one: returns the action in
// `kept`, autoreleased like a fresh create() and with its tag and pause switch
// as new, when the keeper holds its only reference (it is not running, in no
// composite and not waiting in the release pool); nullptr when it is busy or
// nothing is kept. The caller sets it up again as it would a new one.
template <class T>
T* reuseIdle(const RefPtr<T>& kept) {
    T* action = kept.get();
    if (action == nullptr || action->getReferenceCount() != 1) return nullptr;
    action->retain();
    action->autorelease();
    action->setTag(-1);
    action->setPaused(false);
    return action;
}

}  // namespace engine
