/*
 * Applies a one-off effect to the target or calls a stored function. The effect sits in update,
 * which ignores its fraction and keeps no record of having run, so each further call repeats it.
 */
#include "engine/core/ActionInstant.h"

#include "engine/core/Node.h"

namespace engine {

Show* Show::create() {
    return createWithInit<Show>();
}
void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() {
    return createWithInit<Hide>();
}
void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return createWithInit<ToggleVisibility>();
}
void ToggleVisibility::update(float) {
    if (m_target) m_target->setVisible(!m_target->isVisible());
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    return createWithInit<CallFunc>(std::move(fn));
}

bool CallFunc::init(std::function<void()> fn) {
    m_fn = std::move(fn);
    return true;
}

void CallFunc::update(float) {
    // An empty function is skipped, so the action then does nothing.
    if (m_fn) m_fn();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return createWithInit<CallFuncN>(std::move(fn));
}

bool CallFuncN::init(std::function<void(Node*)> fn) {
    m_fn = std::move(fn);
    return true;
}

void CallFuncN::update(float) {
    if (m_fn) m_fn(m_target);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createWithInit<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup) {
    m_cleanup = cleanup;
    return true;
}

void RemoveSelf::update(float) {
    // Kept as the last statement: with cleanup the removal stops the target's actions, this one
    // among them, so no member is touched afterwards.
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}

}  // namespace engine
