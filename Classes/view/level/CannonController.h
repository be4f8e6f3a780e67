// CannonController: the "locked" overlay shown while the chosen multiple is
// above the highest unlocked one. Owned by the UI layer; draws into it.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

class UILayer;

class CannonController : public engine::Ref {
public:
    explicit CannonController(UILayer* ui) : m_pUILayer(ui) {}

    // Updates the overlay for a change to `mulity` (hidden when `hide`).
    void changeCannon(bool up, bool hide, uint16_t mulity);
    // Shows or hides the overlay; `locked` builds it.
    void showMoreMulity(bool show, bool locked);
    bool checkShow() const { return m_bShowLock; }

private:
    UILayer* m_pUILayer;
    bool m_bShowLock = false;
};
