// Actions made of actions.
//   Sequence       one after another; instant members run when their turn
//                  comes, in order (several in one frame when due together)
//   Spawn          all at once; lasts as long as the longest member
//   Repeat         the inner action n times
//   RepeatForever  the inner action until stopped; time left over at the end
//                  of a round runs into the next round
// Members keep their share of the total as a fraction, so re-initialising a
// composite's duration (initWithDuration) stretches every member alike and
// restarts the composite's elapsed time. Members are retained. A member that
// stops its own target (remove-self, stopAllActions) ends the composite's
// work for that frame at once. Making a composite allocates the object and
// one member list, nothing else.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Sequence::create({a, b, c}); null members are skipped.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* createWithArray(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithArray(FiniteTimeAction* const* actions, std::size_t count);
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        const std::array<FiniteTimeAction*, 1 + sizeof...(A)> list{first, rest...};
        return createWithArray(list.data(), list.size());
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    bool init(FiniteTimeAction* const* actions, std::size_t count);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    std::size_t size() const { return m_members.size(); }
    FiniteTimeAction* getAction(std::size_t i) const { return m_members[i].action.get(); }

private:
    struct Member {
        RefPtr<FiniteTimeAction> action;
        float end = 1.f;  // its end as a fraction of the whole
    };
    PooledVector<Member> m_members{pooledMemory()};
    std::size_t m_current = 0;
    bool m_currentStarted = false;
};

class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* createWithArray(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithArray(FiniteTimeAction* const* actions, std::size_t count);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        const std::array<FiniteTimeAction*, 1 + sizeof...(A)> list{first, rest...};
        return createWithArray(list.data(), list.size());
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    bool init(FiniteTimeAction* const* actions, std::size_t count);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    struct Member {
        RefPtr<FiniteTimeAction> action;
        float share = 0.f;  // its duration as a fraction of the whole
        bool done = false;
    };
    PooledVector<Member> m_members{pooledMemory()};
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool init(FiniteTimeAction* action, unsigned int times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }
    unsigned int getTimes() const { return m_times; }

private:
    RefPtr<FiniteTimeAction> m_inner;
    unsigned int m_times = 1;
    unsigned int m_done = 0;  // rounds completed
};

class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<ActionInterval> m_inner;
};

}  // namespace engine
