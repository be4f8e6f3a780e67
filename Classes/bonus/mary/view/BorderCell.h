// BorderCell: one of the 20 cells of the slot ring: its fish picture on a
// plate, a glow while the running light is on it, and the win and exit
// animations that report back through MaryCallback.
#pragma once

#include <cstdint>

#include "engine/core/Node.h"

namespace engine {
class Sprite;
}

class MaryCallback;

class BorderCell : public engine::Node {
public:
    enum Status : uint8_t { kIdle = 0, kLit = 1, kWin = 2, kExit = 3 };
    static constexpr float kBigSize = 132.f;
    static constexpr float kSmallSize = 80.f;

    // The cell with ring index 0..19 showing fish type `type`.
    static BorderCell* create(int index, uint8_t type, MaryCallback* callback);
    bool init(int index, uint8_t type, MaryCallback* callback);
    // Cells 0, 3, 6, 10 and 16 are the big ones.
    static bool isBig(int index);

    int getIndex() const { return m_iIndex; }
    uint8_t getType() const { return m_cbType; }
    uint8_t getStatus() const { return m_cbStatus; }
    float getCellSize() const { return m_fSize; }

    // kIdle / kLit: the glow off or on. kWin: glow out while doubling, a
    // rotating light, the fish grows, drawUpdateScore, the fish animation 18
    // times at four times speed, then idle and winFinish. kExit: after 0.2 s
    // the cell grows by 1.2 and moves to `centre` (parent space) in 0.4 s,
    // then showBomb.
    void setStatus(uint8_t status);
    void setCentre(const engine::Vec2& centre) { m_centre = centre; }

private:
    void winStep();
    void winEnd();

    int m_iIndex = 0;
    uint8_t m_cbType = 0;
    uint8_t m_cbStatus = kIdle;
    float m_fSize = kSmallSize;
    float m_fFishScale = 1.f;
    engine::Vec2 m_home;
    engine::Vec2 m_centre;
    MaryCallback* m_pCallback = nullptr;
    engine::Sprite* m_pGlow = nullptr;
    engine::Sprite* m_pFish = nullptr;
    engine::Sprite* m_pLight = nullptr;
};
