/*
 * Attaches a panel to its owner during init(), unless it already has a parent, and passes its
 * messages on to AlertMessageLayer.
 */
#include "Classes/shell/popup/SubLayer.h"

#include "Classes/shell/popup/AlertMessageLayer.h"

SubLayer::SubLayer(engine::Node* owner, int z) : m_pOwner(owner), m_iZ(z) {}

bool SubLayer::init() {
    if (!GameViewLayer::init()) return false;
    if (m_pOwner != nullptr && getParent() == nullptr) m_pOwner->addChild(this, m_iZ);
    return true;
}

void SubLayer::alertMessage(const std::string& text) {
    AlertMessageLayer::createSimpleMsg(text, 0.f);
}
