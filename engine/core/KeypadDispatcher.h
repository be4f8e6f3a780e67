// Back key (and menu key) delivery to the handlers with key handling on.
//
// Only one screen layer lives at a time, so every registered handler gets
// the key, in order of registration. Changes during a delivery apply to the
// next key; a handler removed during a delivery is not called.
#pragma once

#include <vector>

namespace engine {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const KeypadDelegate* delegate) const;
    // Delivers the back key; returns how many handlers got it.
    int dispatchBackClicked();
    int dispatchMenuClicked();

private:
    int dispatch(bool back);
    std::vector<KeypadDelegate*> m_delegates;
    std::vector<KeypadDelegate*> m_removedWhileDispatching;
    int m_dispatching = 0;
};

}  // namespace engine
