// SubLayer: a small layer that adds itself to its owner (a screen or
// another layer) when it is made; tip boxes and small panels use it.
#pragma once

#include <string>

#include "Classes/screenbase/GameViewLayer.h"

class SubLayer : public GameViewLayer {
public:
    // Keeps owner; init() adds the layer to it (when not null) at z-order z.
    explicit SubLayer(engine::Node* owner, int z = 0);
    using GameViewLayer::init;
    bool init() override;
    engine::Node* getOwner() const { return m_pOwner; }
    // A simple message on the running scene (AlertMessageLayer::createSimpleMsg(text, 0)).
    void alertMessage(const std::string& text);

private:
    engine::Node* m_pOwner = nullptr;  // the owner holds this layer
    int m_iZ = 0;
};
