/*
 * Steps the running actions of each node once per frame and removes them without disturbing loops
 * already under way. Every target has one Element, kept in order in m_elements and looked up by
 * pointer in m_byTarget. Removal only empties a slot and moves the action to m_graveyard;
 * collect() later releases those actions, compacts the lists and lets go of targets left without
 * actions. m_locked holds collect() back while update() or removeAllActions() walks the lists, and
 * m_dirty tells update() whether there is anything to collect.
 */
#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"

namespace engine {

ActionManager::ActionManager() {
    m_elements.reserve(64);
    m_graveyard.reserve(64);
}

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!FISH_CHECK(action != nullptr && target != nullptr)) return;
    Element* e = find(target);
    if (e && e->dead) {
        // Emptied during this frame but not collected yet: revive it.
        e->dead = false;
        e->paused = paused;
    }
    if (!e) {
        std::unique_ptr<Element> owned;
        if (m_spareElements.empty()) {
            owned = std::make_unique<Element>();
            owned->actions.reserve(4);  // kept when the element is reused
        } else {
            owned = std::move(m_spareElements.back());
            m_spareElements.pop_back();
        }
        // A spare Element still carries the values of its last target, so all three fields are set
        // again; its action list is already empty.
        owned->target = target;
        owned->paused = paused;
        owned->dead = false;
        // One retain per Element, however many actions the target gets; collect() gives it back
        // when the last slot is gone.
        target->retain();
        e = owned.get();
        m_elements.push_back(std::move(owned));
        if (m_spareEntries.empty()) {
            m_byTarget.emplace(target, e);
        } else {
            // A node handle allows its key to be changed, so the map entry is reused without
            // allocating a new one.
            TargetMap::node_type entry = std::move(m_spareEntries.back());
            m_spareEntries.pop_back();
            entry.key() = target;
            entry.mapped() = e;
            m_byTarget.insert(std::move(entry));
        }
    }
    // Listed twice, an action would step twice per frame and be retained twice.
    if (!FISH_CHECK(std::find(e->actions.begin(), e->actions.end(), action) == e->actions.end()))
        return;
    // Retained and listed before it starts, so lookups made from startWithTarget() already find
    // it.
    action->retain();
    e->actions.push_back(action);
    action->startWithTarget(target);
}

// Passes the manager's reference from the slot to the graveyard without releasing it. The slot is
// nulled, not erased, so indexes held by loops further up the call stack stay right; a slot
// already empty is left alone.
void ActionManager::discard(Element& e, std::size_t index) {
    Action* a = e.actions[index];
    if (!a) return;
    e.actions[index] = nullptr;
    m_graveyard.push_back(a);
    m_dirty = true;
}

void ActionManager::removeAllActions() {
    const bool wasLocked = m_locked;
    // The lock keeps the nested calls from compacting m_elements under this loop. The old state is
    // put back afterwards, so a call made from within update() leaves the collecting to update().
    m_locked = true;
    for (std::size_t k = 0; k < m_elements.size(); ++k)
        removeAllActionsFromTarget(m_elements[k]->target);
    m_locked = wasLocked;
    if (!m_locked) collect();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        // stop() may itself remove actions, so discard() reads the slot again and accepts null.
        if (e->actions[i]) e->actions[i]->stop();
        discard(*e, i);
    }
    // Makes update() leave this target at its next check, and lets addAction() revive the Element
    // with a new pause state.
    e->dead = true;
    m_dirty = true;
    if (!m_locked) collect();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i] == action) {
            action->stop();
            discard(*e, i);
            // addAction() refuses duplicates, so there is no second slot to look for.
            break;
        }
    if (!m_locked) collect();
}

void ActionManager::removeByTag(int tag, Node* target, bool all) {
    Element* e = find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            e->actions[i]->stop();
            discard(*e, i);
            if (!all) break;
        }
    if (!m_locked) collect();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    removeByTag(tag, target, false);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    removeByTag(tag, target, true);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    return static_cast<std::size_t>(
        std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a; }));
}

// Only a target that has an Element can be marked; for others nothing is remembered, and
// addAction() takes the pause state as an argument.
void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    m_locked = true;
    // Only the elements and actions present at the start of the frame step;
    // slots emptied meanwhile are skipped and compacted afterwards.
    const std::size_t elementCount = m_elements.size();
    for (std::size_t k = 0; k < elementCount; ++k) {
        // The Element stays at its address even if a step adds targets and m_elements reallocates.
        Element* e = m_elements[k].get();
        // Taken when the loop reaches this target, so actions appended by its own steps wait for
        // the next frame.
        const std::size_t actionCount = e->actions.size();
        for (std::size_t i = 0; i < actionCount; ++i) {
            if (e->dead || e->paused) break;
            Action* a = e->actions[i];
            if (!a || a->isPaused()) continue;
            a->step(dt);
            // Still valid if the step removed it, because the graveyard holds the reference until
            // collect(). The slot check keeps such an action from being stopped a second time.
            if (e->actions[i] == a && a->isDone()) {
                a->stop();
                // stop() may have removed it already.
                if (e->actions[i] == a) discard(*e, i);
            }
        }
    }
    m_locked = false;
    if (m_dirty) collect();
}

void ActionManager::collect() {
    m_dirty = false;
    // Releasing may destroy objects whose destructors call back in here, so
    // take one action at a time off the list.
    while (!m_graveyard.empty()) {
        Action* a = m_graveyard.back();
        m_graveyard.pop_back();
        a->release();
    }
    // Compact the slots; elements left empty let go of their targets. The
    // targets are released last, when the lists are consistent again, since a
    // release may destroy nodes whose destructors call in here.
    m_releasing.clear();
    // Order is kept: slots A, null, B become A, B.
    for (auto& e : m_elements) {
        e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr),
                         e->actions.end());
        if (e->actions.empty()) {
            if (auto entry = m_byTarget.extract(e->target))
                m_spareEntries.push_back(std::move(entry));
            m_releasing.push_back(e->target);
        }
    }
    if (m_releasing.empty()) return;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < m_elements.size(); ++k) {
        if (m_elements[k]->actions.empty()) {
            m_spareElements.push_back(std::move(m_elements[k]));
            continue;
        }
        // Slides survivors down over the gaps: with the second of three Elements empty, the third
        // moves to index 1 and kept ends at 2.
        if (kept != k) m_elements[kept] = std::move(m_elements[k]);
        ++kept;
    }
    m_elements.resize(kept);
    // A release can lead to a nested collect(), which clears and refills m_releasing, so the loop
    // runs over a local list.
    std::vector<Node*> releasing;
    releasing.swap(m_releasing);
    for (Node* target : releasing) target->release();
    releasing.clear();
    if (m_releasing.empty()) m_releasing.swap(releasing);  // keep the buffer warm
}

}  // namespace engine
