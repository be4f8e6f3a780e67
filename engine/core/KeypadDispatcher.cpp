/*
 * Keeps a list of key handlers and calls them in order of registration. A delivery walks a copy of
 * the list, while removals made during it go into a second list that the walk consults before each
 * call. The pointers are not owned, so a handler must be removed before it is destroyed.
 */
#include "engine/core/KeypadDispatcher.h"

#include <algorithm>

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate || isRegistered(delegate)) return;
    m_delegates.push_back(delegate);
    // A handler that leaves and returns within one delivery is no longer marked as removed, so it
    // still gets the key if its turn in the snapshot is yet to come.
    m_removedWhileDispatching.erase(
        std::remove(m_removedWhileDispatching.begin(), m_removedWhileDispatching.end(), delegate),
        m_removedWhileDispatching.end());
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    auto it = std::find(m_delegates.begin(), m_delegates.end(), delegate);
    if (it == m_delegates.end()) return;
    m_delegates.erase(it);
    if (m_dispatching > 0) m_removedWhileDispatching.push_back(delegate);
}

void KeypadDispatcher::removeAllDelegates() {
    if (m_dispatching > 0)
        m_removedWhileDispatching.insert(m_removedWhileDispatching.end(), m_delegates.begin(),
                                         m_delegates.end());
    m_delegates.clear();
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

int KeypadDispatcher::dispatchBackClicked() {
    return dispatch(true);
}
int KeypadDispatcher::dispatchMenuClicked() {
    return dispatch(false);
}

int KeypadDispatcher::dispatch(bool back) {
    // Snapshot: handlers may register or leave while handling the key.
    const std::vector<KeypadDelegate*> snapshot = m_delegates;
    // A depth, not a flag: a handler may dispatch another key, and the marks must last until the
    // outermost delivery ends.
    ++m_dispatching;
    int delivered = 0;
    for (KeypadDelegate* d : snapshot) {
        if (std::find(m_removedWhileDispatching.begin(), m_removedWhileDispatching.end(), d) !=
            m_removedWhileDispatching.end())
            continue;
        if (!isRegistered(d)) continue;
        if (back)
            d->keyBackClicked();
        else
            d->keyMenuClicked();
        ++delivered;
    }
    if (--m_dispatching == 0) m_removedWhileDispatching.clear();
    return delivered;
}

}  // namespace engine
